#include "platform/local/LocalSupportMenu.h"

#include "core/ZbDebug.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"

std::string LocalSupportMenu::GetInternalPath() { return engine::Application::persistentDataPath(); }

bool LocalSupportMenu::isNetworkConnected() const {
  if (networkConnected_) return *networkConnected_;
  if (auto option = engine::CommandLine::Option("network-connected", "TT_NETWORK_CONNECTED")) {
    // The switch without a value is on, as every 0|1 switch.
    return *option == "1" || *option == "true" || option->empty();
  }
  return false;
}

void LocalSupportMenu::showRateApp(const std::string& rateProvider) {
  rateRequests_.push_back(rateProvider);
  ZbDebug::DebugLog("show rate");
}

void LocalSupportMenu::showFacebookLike() {
  ++likeRequests_;
  ZbDebug::DebugLog("show like");
}

void LocalSupportMenu::SubmitBugReport(const std::string& playerName, const std::string& appName,
                                       const std::string& pid) {
  bugReports_.push_back({playerName, appName, pid});
  ZbDebug::DebugLog("submit bug report");
}
