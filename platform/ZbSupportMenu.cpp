#include "platform/ZbSupportMenu.h"

#include "core/ZbDebug.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"

ZbSupportMenu& ZbSupportMenu::instance() {
  static ZbSupportMenu menu;
  return menu;
}

std::string ZbSupportMenu::GetInternalPath() { return engine::Application::persistentDataPath(); }

bool ZbSupportMenu::isNetworkConnected() const {
  if (networkConnected_) return *networkConnected_;
  if (auto option = engine::CommandLine::Option("network-connected", "TT_NETWORK_CONNECTED")) {
    return *option == "1" || *option == "true";
  }
  return false;
}

void ZbSupportMenu::showRateApp(const std::string& rateProvider) {
  rateRequests_.push_back(rateProvider);
  ZbDebug::DebugLog("show rate");
}
