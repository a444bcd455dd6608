#include "progression/Social.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "core/testing/ScriptedAndroid.h"
#include "platform/ZbNotificationCenter.h"
#include "platform/ZbSocialGaming.h"
#include "platform/ZbSocialGamingAndroid.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"

namespace {

using Lines = std::vector<std::string>;

class SocialTest : public SavedPlayerTest {
 protected:
  // On Android with Google Play games services, the board configured and the player's sign-in
  // as given.
  void SetUp() override {
    SavedPlayerTest::SetUp();
    ConfigBase::instance().leaderboardId = "board";
    android = ScriptedAndroid::Install();
    social = Social::instance();
    ASSERT_TRUE(social);
  }
  void SignedIn(bool in) { android->bools[{ZbSocialGamingAndroid::kJavaClass, "isSignedIn"}] = in; }
  int Stored() { return ZbPlayerSettings::instance().Model().score; }
  // The calls other than the sign-in question.
  Lines Submitted() {
    Lines lines;
    for (const std::string& line : android->Lines()) {
      if (line != "ZbGooglePlayServices.isSignedIn()") lines.push_back(line);
    }
    return lines;
  }

  std::shared_ptr<ScriptedAndroid> android;
  engine::Ref<Social> social;
};

TEST_F(SocialTest, TheStoredBestOnlyGrowsAndTheScorePassedInIsSubmittedWhenSignedIn) {
  EXPECT_EQ(social->gameObject()->name(), "Social");
  ZbPlayerSettings::instance().Model().score = 30;
  SignedIn(true);
  social->submitScore(25);
  EXPECT_EQ(Stored(), 30);
  EXPECT_EQ(Submitted(), (Lines{"ZbGooglePlayServices.MotorSubmitScore(\"board\", 25L)"}));

  android->calls.clear();
  SignedIn(false);
  social->submitScore(40);
  EXPECT_EQ(Stored(), 40);
  EXPECT_TRUE(Submitted().empty());
  std::optional<PlayerModel> saved;
  ASSERT_TRUE(ProtoIO::LoadFromFile(ZbPlayerSettings::PlayerFilename, saved));
  EXPECT_EQ(saved->score, 40);
}

TEST_F(SocialTest, WithoutABoardNothingIsStoredOrSubmittedButTheViewStillOpens) {
  ConfigBase::instance().leaderboardId.clear();
  SignedIn(true);
  ZbPlayerSettings::instance().Model().score = 3;
  EXPECT_FALSE(social->isPlatformSupported());
  EXPECT_FALSE(social->isSignedIn());
  social->submitScore(50);
  social->signIn();
  EXPECT_EQ(Stored(), 3);
  social->showLeaderboard();
  EXPECT_EQ(Submitted(), (Lines{"ZbGooglePlayServices.MotorDisplayLeaderboard(\"\")"}));
}

TEST_F(SocialTest, SignInAndAchievementsAskThePlatformOnlyWhenNeeded) {
  SignedIn(true);
  social->signIn();
  social->showAchivements();
  SignedIn(false);
  social->signIn();
  social->showAchivements();
  EXPECT_EQ(Submitted(), (Lines{"ZbGooglePlayServices.MotorDisplayAchivements()",
                                "ZbGooglePlayServices.MotorBeginUserInitiatedSignIn()",
                                "ZbGooglePlayServices.MotorBeginUserInitiatedSignIn()"}));
}

TEST_F(SocialTest, TheSignInMessagesSubmitTheStoredBestAndOpenTheBoardWhenAsked) {
  const auto center = ZbNotificationCenter::instance();
  ASSERT_TRUE(center);
  // A best of 0 is not submitted.
  center->Broadcast(ZbSocialGaming::ZbSocialGamingSignInSuccessNotification);
  EXPECT_TRUE(Submitted().empty());

  ZbPlayerSettings::instance().Model().score = 12;
  social->showLeaderboardAfterSignIn = true;
  center->Broadcast(ZbSocialGaming::ZbSocialGamingSignInSuccessNotification);
  EXPECT_FALSE(social->showLeaderboardAfterSignIn);
  EXPECT_EQ(Submitted(), (Lines{"ZbGooglePlayServices.MotorSubmitScore(\"board\", 12L)",
                                "ZbGooglePlayServices.MotorDisplayLeaderboard(\"board\")"}));

  android->calls.clear();
  social->showLeaderboardAfterSignIn = true;
  center->Broadcast(ZbSocialGaming::ZbSocialGamingSingInFailNotification);
  EXPECT_FALSE(social->showLeaderboardAfterSignIn);
  center->Broadcast("Rate.Success");
  EXPECT_TRUE(Submitted().empty());
}

TEST_F(SocialTest, WithGameCircleThePlayerIsSignedInWithoutAskingAndSignInDoesNothing) {
  ZbSocialGaming::ResetInstance();
  ConfigBase::instance().socialProvider = ConfigBase::SocialProvider::AmazonGameCircle;
  EXPECT_TRUE(social->isSignedIn());
  social->signIn();
  social->submitScore(7);
  EXPECT_EQ(android->Lines(), (Lines{"ZbAmazonGameCircle.MotorSubmitScore(\"board\", 7L)"}));
}

}  // namespace
