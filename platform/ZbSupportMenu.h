#pragma once

#include <string>

#include "core/Bridge.h"

// The phone's support services: the app's data folder, the network state, the store's pages, the
// social network page's like and the feedback pages. The backend is chosen at start-up
// (RegisterPlatformModule). What this class does itself is the off-Android behaviour.
class ZbSupportMenu : public Bridge<ZbSupportMenu> {
 public:
  virtual ~ZbSupportMenu() = default;

  // The folder for the app's private files.
  virtual std::string GetInternalPath() = 0;
  // Whether the device has a network connection.
  virtual bool isNetworkConnected() const = 0;
  // Opens the store's rating page of the app.
  virtual void showRateApp(const std::string& rateProvider) = 0;
  // Open the store page of an app, or of a publisher's apps; nothing here.
  virtual void OpenStoreUrl(const std::string& packageName, const std::string& provider);
  virtual void OpenPublisherStoreUrl(const std::string& publisherName, const std::string& provider);
  // Quits the application.
  virtual void Exit();
  // Open the feedback and bug-report pages (ConfigBase::GetSuggestionUrl, GetBugReportUrl) with
  // the player's name, the app and the back-end id when known. Here feedback only logs
  // "submit feedback" and a bug report does nothing.
  virtual void SubmitFeedback(const std::string& playerName, const std::string& appName, const std::string& pid);
  virtual void SubmitBugReport(const std::string& playerName, const std::string& appName, const std::string& pid);

  // Opens the like of the game's page on the social network; the platform reports a like later
  // ("Like.Success"). Nothing here.
  virtual void showFacebookLike() {}

  static constexpr const char* RateSuccessNotification = "Rate.Success";
  static constexpr const char* LikeSuccessNotification = "Like.Success";
};
