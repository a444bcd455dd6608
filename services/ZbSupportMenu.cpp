#include "services/ZbSupportMenu.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/ZbDebug.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"

ZbSupportMenu& ZbSupportMenu::instance() {
  static ZbSupportMenu menu;
  return menu;
}

std::string ZbSupportMenu::GetInternalPath() {
  std::string path;
  if (auto option = engine::CommandLine::Option("data-dir", "TT_DATA_DIR"); option && !option->empty()) {
    path = *option;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    path = std::string(xdg) + "/tabletennis";
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    path = std::string(home) + "/.local/share/tabletennis";
  } else {
    path = "tabletennis";
  }
  std::error_code error;
  if (!std::filesystem::is_directory(path, error)) {
    std::filesystem::create_directories(path, error);
    if (error) engine::Log::Error("Cannot create the data folder " + path + ": " + error.message());
  }
  return path;
}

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
