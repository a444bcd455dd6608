/*
 * Puts the same series of social gaming calls through each platform class and compares the answers
 * and the Java calls that result. The provider in the config decides which class
 * ZbSocialGaming::instance() makes, and a scripted device decides whether Java is reached or the
 * fallbacks answer. Both must therefore be set before the instance is first asked for. The last
 * test covers the separate leaderboard facade, which goes through ZbGameCenter instead.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AndroidJava.h"
#include "core/config/ConfigBase.h"
#include "core/testing/ScriptedAndroid.h"
#include "engine/Log.h"
#include "engine/testing/EngineTest.h"
#include "platform/GameNetwork.h"
#include "platform/ZbSocialGaming.h"
#include "platform/ZbSocialGamingAndroid.h"
#include "platform/ZbSocialGamingGameCircle.h"
#include "platform/local/LocalGameCenter.h"
#include "platform/testing/LocalBackends.h"

namespace {

using Lines = std::vector<std::string>;

class GamesPlatformTest : public engine::testing::EngineTest {
 protected:
  // Call it before ZbSocialGaming::instance(): the provider is read when the instance is made, and
  // a kept instance does not follow a later change.
  void UseProvider(ConfigBase::SocialProvider provider) {
    auto config = std::make_shared<ConfigBase>();
    config->socialProvider = provider;
    config->gameCenterCategory = "tt.best";
    ConfigBase::SetInstance(config);
  }
  // Every operation once, in slot order, with what the flags answered.
  static Lines CallAll(ZbSocialGaming& gaming) {
    Lines answers;
    answers.push_back(gaming.isSignedIn() ? "signed in" : "signed out");
    gaming.unlockAchievement("ach-1");
    gaming.displayAchivements();
    gaming.signIn();
    gaming.signOut();
    answers.push_back(gaming.isAvailable() ? "available" : "unavailable");
    // Larger than 32 bits can hold: cut to that size, 5,000,000,000 would arrive as 705,032,704,
    // so the recorded call shows whether the full score got through.
    gaming.submitScore("board", 5'000'000'000LL);
    gaming.displayAllLeaderboards();
    gaming.displayLeaderboards("board");
    return answers;
  }
};

TEST_F(GamesPlatformTest, OnAndroidGooglePlayServicesCallsEveryOperationByName) {
  auto android = ScriptedAndroid::Install();
  // Only this answer is scripted. The availability call has no entry and comes back false, hence
  // "unavailable" below although the call was made.
  android->bools[{ZbSocialGamingAndroid::kJavaClass, "isSignedIn"}] = true;
  UseProvider(ConfigBase::SocialProvider::GooglePlayServices);
  ZbSocialGaming& gaming = ZbSocialGaming::instance();
  ASSERT_NE(dynamic_cast<ZbSocialGamingAndroid*>(&gaming), nullptr);
  // A second lookup must return the same object, and the single acquisition below confirms that
  // nothing was made twice.
  EXPECT_EQ(&gaming, &ZbSocialGaming::instance());
  EXPECT_EQ(android->acquired,
            (std::vector<std::pair<std::string, std::string>>{{ZbSocialGamingAndroid::kJavaClass, "instance"}}));
  EXPECT_EQ(CallAll(gaming), (Lines{"signed in", "unavailable"}));
  EXPECT_EQ(android->Lines(), (Lines{
                                  "ZbGooglePlayServices.isSignedIn()",
                                  "ZbGooglePlayServices.MotorUnlockAchievement(\"ach-1\")",
                                  "ZbGooglePlayServices.MotorDisplayAchivements()",
                                  "ZbGooglePlayServices.MotorBeginUserInitiatedSignIn()",
                                  "ZbGooglePlayServices.MotorSignOut()",
                                  "ZbGooglePlayServices.MotorIsGooglePlayServicesAvailable()",
                                  "ZbGooglePlayServices.MotorSubmitScore(\"board\", 5000000000L)",
                                  "ZbGooglePlayServices.MotorDisplayAllLeaderboards()",
                                  "ZbGooglePlayServices.MotorDisplayLeaderboard(\"board\")",
                              }));
}

// Nine operations go in but only six Java calls come out: isSignedIn() answers true by itself, and
// signIn() and signOut() do nothing on this platform.
TEST_F(GamesPlatformTest, OnAndroidGameCircleIsSignedInWithoutAskingAndHasNoSignIn) {
  auto android = ScriptedAndroid::Install();
  android->bools[{ZbSocialGamingGameCircle::kJavaClass, "isGameCircleAvailable"}] = true;
  UseProvider(ConfigBase::SocialProvider::AmazonGameCircle);
  ZbSocialGaming& gaming = ZbSocialGaming::instance();
  ASSERT_NE(dynamic_cast<ZbSocialGamingGameCircle*>(&gaming), nullptr);
  EXPECT_EQ(CallAll(gaming), (Lines{"signed in", "available"}));
  EXPECT_EQ(android->Lines(), (Lines{
                                  "ZbAmazonGameCircle.MotorUnlockAchievement(\"ach-1\")",
                                  "ZbAmazonGameCircle.MotorDisplayAchivements()",
                                  "ZbAmazonGameCircle.isGameCircleAvailable()",
                                  "ZbAmazonGameCircle.MotorSubmitScore(\"board\", 5000000000L)",
                                  "ZbAmazonGameCircle.MotorDisplayAllLeaderboards()",
                                  "ZbAmazonGameCircle.MotorDisplayLeaderboard(\"board\")",
                              }));
}

TEST_F(GamesPlatformTest, OffAndroidBothPlatformsTakeTheirFallbacksAndCallNothing) {
  // The fallbacks differ in one point: without a device both are signed out, but GameCircle still
  // reports itself available while Google Play Services does not.
  const struct {
    ConfigBase::SocialProvider provider;
    Lines answers;
  } cases[] = {
      {ConfigBase::SocialProvider::GooglePlayServices, {"signed out", "unavailable"}},
      {ConfigBase::SocialProvider::AmazonGameCircle, {"signed out", "available"}},
  };
  for (const auto& c : cases) {
    // Drops the instance of the previous case, which would otherwise go on answering for the old
    // provider.
    ZbSocialGaming::ResetInstance();
    UseProvider(c.provider);
    EXPECT_EQ(CallAll(ZbSocialGaming::instance()), c.answers);
  }
  // The base answers as a platform that is always there.
  ZbSocialGaming base;
  // The opposite of the fallbacks on sign-in: the base class says "signed in" with no device
  // present.
  EXPECT_EQ(CallAll(base), (Lines{"signed in", "available"}));
}

TEST_F(GamesPlatformTest, ThePlainLeaderboardFacadePassesTheConfiguredCategoryOn) {
  // Needed here for the category it sets, "tt.best", which both log lines below must name.
  UseProvider(ConfigBase::SocialProvider::GooglePlayServices);
  engine::LogCapture log;
  GameNetwork::instance().authenticate();
  GameNetwork::instance().reportScore(321);
  GameNetwork::instance().showLeaderboard();
  // Fetched after the calls, to read the score and the view count from the backend that served
  // them.
  LocalGameCenter* center = LocalGameCenterInUse();
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(center->lastReportedScore(), 321);
  EXPECT_EQ(center->leaderboardViews(), 1);
  EXPECT_TRUE(log.Has("Score 321 reported to leaderboard 'tt.best'"));
  EXPECT_TRUE(log.Has("Leaderboard 'tt.best' shown"));
  // The platform's own service does nothing at all.
  ZbGameCenter plain;
  plain.authenticate();
  plain.reportScore(1, "c");
  plain.showLeaderboard("c");
}

}  // namespace
