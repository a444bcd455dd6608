#pragma once

#include <cstdint>
#include <string>

#include "core/Singleton.h"

// The games platform's leaderboards and achievements. The shared instance is made on first use
// and kept: a ZbSocialGamingGameCircle when the configuration's socialProvider is
// AmazonGameCircle, else a ZbSocialGamingAndroid. This base answers as a platform that is always
// signed in and available and does nothing.
class ZbSocialGaming : public ServiceSlot<ZbSocialGaming> {
 public:
  // Broadcast on ZbNotificationCenter by the platform side.
  static constexpr const char* ZbSocialGamingSignInSuccessNotification = "ZbGooglePlayServices.onSignInSucceeded";
  static constexpr const char* ZbSocialGamingSingInFailNotification = "ZbGooglePlayServices.onSignInFail";

  virtual ~ZbSocialGaming() = default;

  // Made on first use; a Java error while acquiring the platform's object propagates from here.
  static ZbSocialGaming& instance();

  virtual bool isSignedIn() { return true; }
  virtual void unlockAchievement(const std::string& /*achivement*/) {}
  virtual void displayAchivements() {}
  virtual void signIn() {}
  virtual void signOut() {}
  virtual bool isAvailable() { return true; }
  virtual void submitScore(const std::string& /*leaderboard*/, int64_t /*score*/) {}
  virtual void displayAllLeaderboards() {}
  virtual void displayLeaderboards(const std::string& /*id*/) {}
};
