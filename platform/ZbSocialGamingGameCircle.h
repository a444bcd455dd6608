#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/AndroidJava.h"
#include "platform/ZbSocialGaming.h"

// Amazon GameCircle: the Java object of "com.zarbogames.motorutil.ZbAmazonGameCircle" (acquired
// when made, on Android only). The player counts as signed in without asking, and sign-in and
// sign-out do nothing. Off Android it is not signed in, is available and does nothing.
class ZbSocialGamingGameCircle : public ZbSocialGaming {
 public:
  static constexpr const char* kJavaClass = "com.zarbogames.motorutil.ZbAmazonGameCircle";

  ZbSocialGamingGameCircle();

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
  AndroidJava* Java() const;
};
