#pragma once

#include <functional>
#include <string>

#include "core/Seam.h"
#include "services/backend/ServerRequest.h"
#include "services/backend/ZbServerRequestsBackend.h"

// The common ending of the account login buttons (FacebookLogin, ConnectToPlayerIdButton): on
// the back end's success the player counts as logged in and may sync to the cloud (saved at
// once), the friends' profiles are asked again and the initial cloud sync runs again; a failure
// goes to the menu's start-up panel.
class AccountLogin {
 public:
  using ServerRequest = ZbServerRequestsBackend::ServerRequest;

  // The seam of what the login needs of the menu's cloud-sync manager, filled by the shell; each
  // does nothing outside the main menu (or when empty).
  struct Menu {
    // A device login succeeded: the start-up panel shows its logging-in state.
    std::function<void()> deviceLoggedIn;
    // The back-end login failed with this text: the panel closes with the failure dialog; false
    // when no menu took it.
    std::function<bool(const std::string&)> loginFailed;
    // The initial cloud sync again unless one is running.
    std::function<void()> restartInitialSync;
    // The player's saves follow this social account (its id).
    std::function<void(const std::string&)> followSocialAccount;
  };

  static void DeviceLoggedIn();
  // The back end's answer to the login.
  static void AuthenticateToZbServer(ServerRequest& request);
  static void SyncWithCloudIfAvailable();
  static void FollowSocialAccount(const std::string& userId);
  // Logs and, in the menu, shows the back-end failure.
  static void Failed(const std::string& logLine, const std::string& message);
};
