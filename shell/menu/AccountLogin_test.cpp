/*
 * Drives the profile screen's Facebook and Google Play logins from the button press to the saved
 * login flags, against a local back-end server. A test opens the profile, presses a button,
 * answers the platform call through AndroidJava::SendPlatformMessage and steps the runtime until
 * the back end's effect shows in the player model or the log. Log captures start just before the
 * step under test, so lines from opening the menu cannot satisfy a check. The player model is
 * shared state in ZbPlayerSettings, which set-up and tear-down reset.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/AndroidJava.h"
#include "core/ZbGPGamesServices.h"
#include "core/config/ConfigBase.h"
#include "core/testing/ScriptedAndroid.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "match/setup/MenuParameters.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "platform/ZbFacebook.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "services/backend/testing/StandInFixture.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "social/friends/FriendProfilesManager.h"
#include "social/login/ConnectToPlayerIdButton.h"
#include "social/login/FacebookLogin.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace {

using engine::GameObject;
using engine::Ref;
using services::testing::StandInTest;

constexpr const char* kToken = "login-token-1";

// The profile screen's login buttons in the menu, on a scripted Android side and the stand-in.
class AccountLoginTest : public StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    server->Stop();
    auto options = BackendStandIn::Options::WithKeys(kPrivateKey, kPublicKey);
    options.testAccessToken = kToken;
    server = std::make_unique<BackendStandIn>(std::move(options));
    std::string reason;
    ASSERT_TRUE(server->Start(&reason)) << reason;
    PointAt(server->baseUrl());
    ZbPlayerSettings::ResetInstance();
    auto config = std::make_shared<ConfigBase>();
    config->canUseFacebook = true;
    ConfigBase::SetInstance(config);
    MultiplayerRooms::SetInstance(std::make_shared<MultiplayerRooms>());
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
  }
  // The rooms and the config are reset after the base tear-down, so they still exist while it
  // runs.
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    engine::Application::CancelQuit();
    ZbPlayerSettings::ResetInstance();
    StandInTest::TearDown();
    MultiplayerRooms::ResetInstance();
    ConfigBase::ResetInstance();
  }

  // The menu past its first-run steps, on the profile screen.
  static void OpenProfile() {
    // The flags are set and saved before the scene loads, because the menu chooses its first-run
    // steps as it starts; with them unset the press on Profile could meet the tutorial instead.
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    model.shownMainMenuTutorial = true;
    model.version = 1;
    ZbPlayerSettings::instance().Save();
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    engine::Runtime::Step(0.016f);
    Press("MainMenu/Profile");
  }
  // The same on Android, the social network's token as given.
  void Open(const std::string& token) {
    // The scripted Java side has to be in place before the menu loads, so that start-up code
    // already finds it. The token is keyed by class and method name, as the answer to
    // getCurrentAccessToken.
    android = ScriptedAndroid::Install();
    android->texts[{ZbFacebookAndroid::kFacebookClass, "getCurrentAccessToken"}] = token;
    OpenProfile();
    navigation = TableTennisMainNavigation::instance();
    ASSERT_TRUE(navigation);
  }
  static Ref<GameObject> Find(const std::string& path) {
    // Paths are relative to the menu scene's UI root. A missing object is recorded as a failure,
    // yet the test goes on with an empty reference.
    auto found = GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + path);
    EXPECT_TRUE(found) << path;
    return found;
  }
  static void Press(const std::string& path) {
    auto button = Find(path)->GetComponent<ui::Button>();
    ASSERT_TRUE(button);
    // Runs the click handlers directly, without touch input, so layout and overlapping widgets
    // play no part. The step afterwards gives the menu one frame to react.
    for (const auto& click : button->onClick) click();
    engine::Runtime::Step(0.016f);
  }
  static std::string DialogHeader() {
    // The header of the dialog shown last.
    const auto dialog = TableTennisDialog::instance();
    return dialog && dialog->headerLabel ? dialog->headerLabel->text() : "";
  }
  // The social network's answer to the last login asked.
  void AnswerSocialLogin(const std::string& error) {
    // The second argument of the login call is the callback id, and the answer must carry it back
    // to reach its subscriber. After two presses the id of the second call is used. An empty error
    // stands for success.
    const auto logins = android->CallsOf("login");
    ASSERT_FALSE(logins.empty());
    const nlohmann::json answer = {{"callback_id", std::get<std::string>(logins.back().args[1])}, {"error", error}};
    AndroidJava::SendPlatformMessage("PluginCallbackManager", "OnCallCallback", answer.dump());
  }
  // Both flags must be set, so a login that stopped halfway counts as not logged in.
  static bool LoggedIn() {
    const PlayerModel& model = ZbPlayerSettings::instance().Model();
    return model.hasLoggedIntoFacebook && model.canCloudSync;
  }

  // Set by Open only; it stays null in a test that calls OpenProfile directly.
  std::shared_ptr<ScriptedAndroid> android;
  Ref<TableTennisMainNavigation> navigation;
};

TEST_F(AccountLoginTest, TheSocialLoginAsksThenLogsInAtTheBackEndOnceAndTheFlagsOutliveARestart) {
  Open(kToken);
  EXPECT_EQ(navigation->TopLayer()->name(), "Profile");
  const auto friends = FriendProfilesManager::instance();
  ASSERT_TRUE(friends);
  // Opening the menu may already have asked for profiles, so the later check compares with this
  // count instead of with zero.
  const int asked = friends->profileRequests();
  // Cancel starts nothing.
  Press("Profile/FacebookLogin");
  EXPECT_EQ(DialogHeader(), "Login to Facebook");
  TableTennisDialog::instance()->OnCancel();
  EXPECT_TRUE(android->CallsOf("login").empty());

  // Two presses, one subscription: one answer makes one back-end login.
  for (int i = 0; i < 2; ++i) {
    // Each confirmed press calls the platform's login, which makes two calls, but the single
    // answer below must lead to one login/fb request. A subscription added per press would make it
    // two.
    Press("Profile/FacebookLogin");
    TableTennisDialog::instance()->OnOk();
  }
  ASSERT_EQ(android->CallsOf("login").size(), 2u);
  engine::LogCapture log;
  AnswerSocialLogin("");
  ASSERT_TRUE(StepUntil([] { return LoggedIn(); }));
  EXPECT_TRUE(log.Has(" login test start "));
  EXPECT_TRUE(log.Has("AuthenticateToZbServer"));
  EXPECT_TRUE(log.Has("no sync available"));
  // The start-up panel shows the login, and the initial cloud sync runs again.
  EXPECT_TRUE(log.Has("SnapSyncManager - OnFacebookLogin"));
  EXPECT_TRUE(log.Has("DoInitialSync"));
  EXPECT_EQ(server->RequestCount("login/fb"), 1);
  EXPECT_GT(friends->profileRequests(), asked);
  // The access token is a credential, so no captured log line may contain it.
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(kToken), std::string::npos) << line.text;

  // The flags must be on disk before the restart. Dropping the settings instance afterwards makes
  // LoggedIn read a freshly loaded model instead of the one still in memory.
  ASSERT_TRUE(ZbPlayerSettings::instance().SaveAndFlush());
  Restart();
  ZbPlayerSettings::ResetInstance();
  EXPECT_TRUE(LoggedIn());
}

TEST_F(AccountLoginTest, SocialLoginFailuresShowTheirDialogsAndChangeNothing) {
  // A token the back end does not know: the menu's cloud-sync manager takes the failure.
  Open("other-token");
  Press("Profile/FacebookLogin");
  TableTennisDialog::instance()->OnOk();
  engine::LogCapture log;
  AnswerSocialLogin("");
  // The refusal comes back over the network, so the test steps until it is logged; checking the
  // flags sooner would pass without proving anything.
  ASSERT_TRUE(StepUntil([&] { return log.Has("Error! Error"); }));
  EXPECT_TRUE(log.Has("SnapSyncManager - OnFacebookLoginError"));
  EXPECT_FALSE(LoggedIn());

  // The network reports no login.
  AndroidJava::SendPlatformMessage("ZbFacebook", "OnPlayerDisconnectSuccess", "");
  EXPECT_EQ(DialogHeader(), "Couldn't connect to Facebook.");
  EXPECT_FALSE(LoggedIn());
}

TEST_F(AccountLoginTest, OffAndroidTheSocialLoginIsUnavailableAndNoPlatformFakesIt) {
  // Open is bypassed here, so no scripted Android side is installed and the button has to report
  // the login as unavailable.
  OpenProfile();
  Press("Profile/FacebookLogin");
  EXPECT_EQ(DialogHeader(), "Facebook Login Unavailable");
  EXPECT_FALSE(LoggedIn());
  // The editor's fake login needs platform value 0, which no platform of this build has.
  for (const auto platform : {engine::RuntimePlatform::LinuxPlayer, engine::RuntimePlatform::Android,
                              engine::RuntimePlatform::IPhonePlayer}) {
    EXPECT_NE(static_cast<int>(platform), 0);
  }
}

TEST_F(AccountLoginTest, TheGamesPlatformLoginSendsItsIdToTheBackEndAndSetsTheSameFlags) {
  Open(kToken);
  Press("Profile/GooglePlayLogin");
  EXPECT_EQ(DialogHeader(), "Login");
  TableTennisDialog::instance()->OnOk();
  // Confirming the dialog asks the platform for the player id exactly once; the login then waits
  // for the message sent below.
  ASSERT_EQ(android->CallsOf("Motor_GetPlayerId").size(), 1u);
  const int asked = FriendProfilesManager::instance()->profileRequests();
  engine::LogCapture log;
  AndroidJava::SendPlatformMessage(ZbGPGamesServices::kTypeName, "API_Callback_OnMessage",
                                   R"({"isSuccess": true, "playerId": "g-player-1"})");
  ASSERT_TRUE(StepUntil([] { return LoggedIn(); }));
  // The same ending as the social login: the friends asked again, the initial cloud sync again.
  EXPECT_GT(FriendProfilesManager::instance()->profileRequests(), asked);
  EXPECT_TRUE(log.Has("SnapSyncManager - OnFacebookLogin"));
  EXPECT_TRUE(log.Has("DoInitialSync"));
  // A lower bound, as other menu code may ask for the id too. The cached player id shows that the
  // back end's answer was kept.
  EXPECT_GE(server->RequestCount("users/getId"), 1);
  EXPECT_FALSE(ZbServerRequestsBackend::instance()->cachedPlayerId().empty());
}

TEST_F(AccountLoginTest, TheGamesPlatformsRefusalsAndAnUnreachableBackEndLogNobodyIn) {
  Open(kToken);
  const auto button = Find("Profile/GooglePlayLogin")->GetComponent<ConnectToPlayerIdButton>();
  ASSERT_TRUE(button);
  // Without the question the callback goes straight to the platform, so the next dialog header
  // belongs to the platform's answer.
  button->showYesNoDialogBeforeLoggingIn = false;
  // A refusal and an answer that does not parse both end the wait with the dialog.
  for (const char* answer : {R"({"isSuccess": false})", "{not json"}) {
    // Called anew for each answer: the first refusal must have ended the wait, or the second round
    // would not start cleanly.
    button->Callback_ConnectToGooglePlayGamesServices();
    AndroidJava::SendPlatformMessage(ZbGPGamesServices::kTypeName, "API_Callback_OnMessage", answer);
    EXPECT_EQ(DialogHeader(), "Did not login to google play") << answer;
    TableTennisDialog::instance()->OnOk();
  }
  // A stored id stands in for an unreachable back end: the login waits for the back end.
  ZbServerRequestsBackend::instance()->SetCachedPlayerId("42");
  server->Stop();
  engine::LogCapture log;
  button->Callback_ConnectToGooglePlayGamesServices();
  AndroidJava::SendPlatformMessage(ZbGPGamesServices::kTypeName, "API_Callback_OnMessage",
                                   R"({"isSuccess": true, "playerId": "g-player-1"})");
  ASSERT_TRUE(StepUntil([&] { return log.Has("The back end did not answer: the games-platform login waits for it"); }));
  // The player is told so.
  EXPECT_EQ(DialogHeader(), "Facebook login failed!");
  EXPECT_NE(TableTennisDialog::instance()->textLabel->text().find("The server could not be reached."),
            std::string::npos);
  EXPECT_FALSE(LoggedIn());
  // LoggedIn is also false when just one flag is missing: hasLoggedIntoFacebook true with
  // canCloudSync false would pass the line above. This check rules that out.
  EXPECT_FALSE(ZbPlayerSettings::instance().Model().hasLoggedIntoFacebook);
}

}  // namespace
