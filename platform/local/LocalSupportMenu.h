#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ZbSupportMenu.h"

// Has no device or store to ask: the data folder is the engine's persistentDataPath, the network
// state is a setting, and a rating, like or bug-report request is recorded and written to the debug
// log ("show rate", "show like", "submit bug report"); no page opens and no like is ever reported.
class LocalSupportMenu : public ZbSupportMenu {
 public:
  std::string GetInternalPath() override;
  // The state set here, else the option --network-connected (or TT_NETWORK_CONNECTED,
  // "1"/"true"), else not connected.
  bool isNetworkConnected() const override;
  // None goes back to the option.
  void SetNetworkConnected(std::optional<bool> connected) { networkConnected_ = connected; }
  void showRateApp(const std::string& rateProvider) override;
  void showFacebookLike() override;
  int likeRequests() const { return likeRequests_; }
  void SubmitBugReport(const std::string& playerName, const std::string& appName, const std::string& pid) override;
  struct BugReport {
    std::string playerName, appName, pid;
  };
  // Every bug-report request, oldest first.
  const std::vector<BugReport>& bugReports() const { return bugReports_; }

  // The providers of every rating request, oldest first.
  const std::vector<std::string>& rateRequests() const { return rateRequests_; }

 private:
  std::optional<bool> networkConnected_;
  std::vector<std::string> rateRequests_;
  int likeRequests_ = 0;
  std::vector<BugReport> bugReports_;
};
