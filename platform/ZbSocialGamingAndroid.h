#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/AndroidJava.h"
#include "platform/ZbSocialGaming.h"

// Google Play games services: the Java object of "com.zarbogames.motorutil.ZbGooglePlayServices"
// (acquired when made, on Android only) answers every call by method name. Off Android it is
// never signed in nor available and does nothing.
class ZbSocialGamingAndroid : public ZbSocialGaming {
 public:
  static constexpr const char* kJavaClass = "com.zarbogames.motorutil.ZbGooglePlayServices";

  ZbSocialGamingAndroid();

  bool isSignedIn() override;
  void unlockAchievement(const std::string& achivement) override;
  void displayAchivements() override;
  void signIn() override;
  void signOut() override;
  bool isAvailable() override;
  void submitScore(const std::string& leaderboard, int64_t score) override;
  void displayAllLeaderboards() override;
  void displayLeaderboards(const std::string& id) override;

  std::optional<AndroidJava::Object> javaInstance;

 private:
  // The Android side while the object is held, else null.
  AndroidJava* Java() const;
};
