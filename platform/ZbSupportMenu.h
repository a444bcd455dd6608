#pragma once

#include <optional>
#include <string>
#include <vector>

// Bridge to the platform's support services.
class ZbSupportMenu {
 public:
  static ZbSupportMenu& instance();

  virtual ~ZbSupportMenu() = default;

  // The folder for the app's private files (the engine's persistentDataPath).
  virtual std::string GetInternalPath();

  // Whether the device has a network connection. This build has no device to ask: the state is
  // the option --network-connected (or TT_NETWORK_CONNECTED, "1"/"true"), else not connected,
  // until the platform layer sets it (none goes back to the option).
  virtual bool isNetworkConnected() const;
  void SetNetworkConnected(std::optional<bool> connected) { networkConnected_ = connected; }

  // Opens the store's rating page of the app. This build has no store: the request is recorded
  // and "show rate" written to the debug log.
  virtual void showRateApp(const std::string& rateProvider);
  // The providers of every rating request, oldest first.
  const std::vector<std::string>& rateRequests() const { return rateRequests_; }

 private:
  std::optional<bool> networkConnected_;
  std::vector<std::string> rateRequests_;
};
