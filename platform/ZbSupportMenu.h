#pragma once

#include <string>

#include "core/Bridge.h"

// The phone's support services: the app's data folder, the network state, the store's rating
// page and the social network page's like. The backend is chosen at start-up (RegisterPlatformModule).
class ZbSupportMenu : public Bridge<ZbSupportMenu> {
 public:
  virtual ~ZbSupportMenu() = default;

  // The folder for the app's private files.
  virtual std::string GetInternalPath() = 0;
  // Whether the device has a network connection.
  virtual bool isNetworkConnected() const = 0;
  // Opens the store's rating page of the app.
  virtual void showRateApp(const std::string& rateProvider) = 0;
  // Opens the like of the game's page on the social network; the platform reports a like later
  // ("Like.Success").
  virtual void showFacebookLike() = 0;
};
