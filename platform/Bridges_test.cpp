/*
 * Runs the bridges to Java against a scripted device that gives preset answers and records the
 * calls, and checks the fallbacks used when no device is installed. A test installs the device and
 * the config first and only then asks for a bridge, because the bridge settles on Android or
 * fallback behaviour when it is made. Answers travel the other way as platform messages to a named
 * scene object. For logins that object is PluginCallbackManager, which finds the waiting callback
 * by the id inside the answer.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AndroidJava.h"
#include "core/config/ConfigBase.h"
#include "core/testing/ScriptedAndroid.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/testing/EngineTest.h"
#include "platform/PluginCallbackManager.h"
#include "platform/ZbFacebook.h"
#include "platform/ZbScreenMetrics.h"
#include "platform/ZbSupportMenu.h"
#include "platform/ZbSupportMenuAndroid.h"

namespace {

using Lines = std::vector<std::string>;

class BridgesTest : public engine::testing::EngineTest {
 protected:
  // Exit() leaves a quit request in Application. It is withdrawn here so that a later test which
  // expects no request does not find this one.
  void TearDown() override {
    engine::Application::CancelQuit();
    EngineTest::TearDown();
  }
};

TEST_F(BridgesTest, OnAndroidTheSupportMenuCallsItsJavaObjectByName) {
  auto android = ScriptedAndroid::Install();
  android->bools[{ZbSupportMenuAndroid::kJavaClass, "isNetworkConnected"}] = true;
  android->texts[{ZbSupportMenuAndroid::kJavaClass, "getInternalPath"}] = "/data/app/files";
  auto config = std::make_shared<ConfigBase>();
  config->suggestionUrl = "https://support.example/suggest";
  config->bugReportUrl = "https://support.example/bug";
  ConfigBase::SetInstance(config);
  ZbSupportMenu& menu = ZbSupportMenu::instance();
  ASSERT_NE(dynamic_cast<ZbSupportMenuAndroid*>(&menu), nullptr);
  // Making the bridge acquires its Java object a single time; the calls that follow all go through
  // that object.
  EXPECT_EQ(android->acquired,
            (std::vector<std::pair<std::string, std::string>>{{ZbSupportMenuAndroid::kJavaClass, "instance"}}));

  EXPECT_TRUE(menu.isNetworkConnected());
  EXPECT_EQ(menu.GetInternalPath(), "/data/app/files");
  menu.showRateApp("google");
  menu.OpenStoreUrl("com.zarbogames.other", "google");
  menu.OpenPublisherStoreUrl("Zarbo Games", "amazon");
  engine::LogCapture log;
  // Values are percent-encoded before they join the query: "Ann & Bob?" becomes
  // Ann%20%26%20Bob%3F, so its & and ? cannot be taken for separators.
  menu.SubmitFeedback("Ann & Bob?", "tabletennis", "p7");
  // The ë is two bytes in UTF-8 and each is escaped by itself, giving %C3%AB. The empty player id
  // leaves the player_id parameter out altogether instead of sending it blank.
  menu.SubmitBugReport("Zoë", "table tennis", "");
  // Goes to engine::Application and not to Java, which is why the list below has no line for it.
  menu.Exit();
  EXPECT_EQ(android->Lines(), (Lines{
                                  "SupportMenu.isNetworkConnected()",
                                  "SupportMenu.getInternalPath()",
                                  "SupportMenu.showRateApp(\"google\")",
                                  "SupportMenu.openStoreUrl(\"com.zarbogames.other\", \"google\")",
                                  "SupportMenu.openPublisherStoreUrl(\"Zarbo Games\", \"amazon\")",
                                  "SupportMenu.showFeedbackWebPage(\"https://support.example/"
                                  "suggest?player_name=Ann%20%26%20Bob%3F&game=tabletennis&player_id=p7\")",
                                  "SupportMenu.showFeedbackWebPage(\"https://support.example/"
                                  "bug?player_name=Zo%C3%AB&game=table%20tennis\")",
                              }));
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(BridgesTest, OffAndroidTheSupportMenuTakesItsFallbacks) {
  ZbSupportMenu& menu = ZbSupportMenu::instance();
  EXPECT_EQ(menu.GetInternalPath(), engine::Application::persistentDataPath());
  menu.OpenStoreUrl("com.zarbogames.other", "google");
  menu.OpenPublisherStoreUrl("Zarbo Games", "google");
  menu.SubmitBugReport("Ann", "tabletennis", "p7");
  // Asked before Exit(), so the request found afterwards can only come from that call.
  EXPECT_FALSE(engine::Application::quitRequested());
  menu.Exit();
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(BridgesTest, AJavaErrorWhileAcquiringReachesWhoeverAskedFirst) {
  auto android = ScriptedAndroid::Install();
  android->failingClasses.insert(ZbSupportMenuAndroid::kJavaClass);
  // The constructor itself acquires the Java object, so the error leaves through whichever
  // expression makes the bridge. A temporary is built here to meet it directly.
  EXPECT_THROW(ZbSupportMenuAndroid(), AndroidJava::Error);
}

TEST_F(BridgesTest, TheScreenDensityIsReadOnceOnAndroidAndEightyElsewhere) {
  EXPECT_EQ(ZbScreenMetrics::instance().XDPI(), 80.0f);
  EXPECT_EQ(ZbScreenMetrics::instance().YDPI(), 80.0f);
  // The instance keeps the densities it was made with. It has to be dropped, or the scripted
  // device installed next would go unnoticed and 80 would be returned again.
  ZbScreenMetrics::ResetInstance();

  auto android = ScriptedAndroid::Install();
  android->floats[{"android.util.DisplayMetrics", "xdpi"}] = 403.4f;
  android->floats[{"android.util.DisplayMetrics", "ydpi"}] = 401.0f;
  EXPECT_EQ(ZbScreenMetrics::instance().XDPI(), 403.4f);
  EXPECT_EQ(ZbScreenMetrics::instance().YDPI(), 401.0f);
  // The order matters: getMetrics fills the DisplayMetrics object made at the start, so the two
  // fields mean something only after it has run.
  EXPECT_EQ(android->Lines(),
            (Lines{"DisplayMetrics.<init>()", "MotorPlayer.getWindowManager()", "getWindowManager.getDefaultDisplay()",
                   "getDefaultDisplay.getMetrics(DisplayMetrics)", "DisplayMetrics.field xdpi()",
                   "DisplayMetrics.field ydpi()"}));
  // Each Java object taken on the way is released: the metrics, the object that gave the window
  // manager, the window manager and the display.
  EXPECT_EQ(android->released.size(), 4u);

  // A failing step still lets go of what was taken.
  android->released.clear();
  android->failingMethods.insert("getDefaultDisplay");
  EXPECT_THROW(DisplayMetricsAndroid(), AndroidJava::Error);
  // One fewer than before, because the display was never obtained; the three objects taken before
  // the failing call are still released.
  EXPECT_EQ(android->released.size(), 3u);
}

// Fetches the manager in SetUp, so its scene object already exists when a test sends a message to
// it by name.
class CallbacksTest : public BridgesTest {
 protected:
  void SetUp() override {
    BridgesTest::SetUp();
    manager = PluginCallbackManager::instance();
    ASSERT_TRUE(manager);
  }
  engine::Ref<PluginCallbackManager> manager;
};

TEST_F(CallbacksTest, AnswersRunTheirCallbackOnceByIdAndBadOnesAreDropped) {
  std::vector<std::string> ran;
  const std::string first = manager->RegisterCallback([&](const auto& r) { ran.push_back("a " + r.jsonResponse); });
  const std::string second = manager->RegisterCallback([&](const auto&) { ran.push_back("b"); });
  const std::string third = manager->RegisterCallback([](const auto&) { throw std::runtime_error("boom"); });
  // Ids are decimal texts from a running counter. Only the distance between them is checked, so
  // the test does not depend on where the counter starts.
  EXPECT_EQ(std::stoi(second), std::stoi(first) + 1);
  EXPECT_EQ(std::stoi(third), std::stoi(first) + 2);

  engine::LogCapture log;
  const std::string answer = R"({"callback_id": ")" + second + R"(", "x": 1})";
  // Five answers that must run nothing: text that is not JSON, an object without an id, an array,
  // an id given as a number instead of text, and an id nobody waits for. Sending still returns
  // true, which tells that the message reached its receiver and not that a callback ran.
  for (const std::string& text : {std::string("not json"), std::string(R"({"x": 1})"), std::string(R"([1, 2])"),
                                  std::string(R"({"callback_id": 7})"), std::string(R"({"callback_id": "999"})")}) {
    EXPECT_TRUE(AndroidJava::SendPlatformMessage(PluginCallbackManager::kTypeName, "OnCallCallback", text)) << text;
  }
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(manager->waitingCount(), 3u);
  EXPECT_TRUE(AndroidJava::SendPlatformMessage(PluginCallbackManager::kTypeName, "OnCallCallback", answer));
  // The same answer a second time: the first one removed the callback, so "b" is recorded only
  // once. It also ran ahead of the callback registered before it, since the id decides and not the
  // order.
  EXPECT_TRUE(AndroidJava::SendPlatformMessage(PluginCallbackManager::kTypeName, "OnCallCallback", answer));
  EXPECT_EQ(ran, (std::vector<std::string>{"b"}));
  // The exception stays inside the manager and ends up in the log. The callback still counts as
  // answered, or the final waiting count could not be 0.
  manager->OnCallCallback(R"({"callback_id": ")" + third + R"("})");
  EXPECT_TRUE(log.Contains("boom"));
  // The callback needs the real token and receives the answer unchanged, while the log gets a copy
  // with the token's value replaced. Text that cannot be parsed is logged only as "(not JSON)", as
  // there is no field to redact in it.
  manager->OnCallCallback(R"({"callback_id": ")" + first + R"(", "access_token": "EAAB-secret"})");
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_NE(ran[1].find("EAAB-secret"), std::string::npos);
  EXPECT_EQ(manager->waitingCount(), 0u);
  EXPECT_TRUE(log.Contains("RECEIEVED: \"(not JSON)\""));
  EXPECT_TRUE(log.Contains(R"x("access_token":"(redacted)")x"));
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("EAAB-secret"), std::string::npos) << line.text;
}

TEST_F(BridgesTest, OnAndroidTheSocialBridgeLogsInThroughItsCallback) {
  auto android = ScriptedAndroid::Install();
  auto facebook = ZbFacebook::instance();
  ASSERT_TRUE(facebook);
  // One Java object each for the main class, the login and the friend requests, as the call lines
  // at the end of this test show.
  EXPECT_EQ(android->acquired.size(), 3u);
  EXPECT_TRUE(facebook->IsAvailable());
  // A token made only of spaces counts as no token, so the bridge reports that it is not
  // connected.
  android->texts[{ZbFacebookAndroid::kFacebookClass, "getCurrentAccessToken"}] = "   ";
  EXPECT_FALSE(facebook->IsConnected());
  std::vector<bool> states;
  // Declared after states, and so destroyed before it: the listener writes to that vector and must
  // not outlive it.
  const engine::ScopedConnection listening =
      facebook->onStatusChanged().Connect([&](bool connected) { states.push_back(connected); });

  struct Case {
    const char* error;
    bool connects;
  };
  // Only an error with visible text stops the login; "   " and "" both count as success. A failed
  // login tells the listeners nothing at all, not even false.
  for (const Case& c : {Case{"x", false}, Case{"   ", true}, Case{"", true}}) {
    android->calls.clear();
    states.clear();
    facebook->OnTryConnect();
    const auto login = android->CallsOf("login");
    ASSERT_EQ(login.size(), 1u);
    ASSERT_EQ(login[0].args.size(), 3u);
    EXPECT_EQ(std::get<std::string>(login[0].args[0]), ConfigBase::instance().facebookLoginPermissions);
    EXPECT_EQ(std::get<bool>(login[0].args[2]), false);
    // The id handed to Java with the login must come back in the answer, as it is the only link to
    // the waiting callback.
    const std::string id = std::get<std::string>(login[0].args[1]);
    nlohmann::json answer = {{"callback_id", id}, {"error", c.error}, {"access_token", "tok"}};
    AndroidJava::SendPlatformMessage("PluginCallbackManager", "OnCallCallback", answer.dump());
    EXPECT_EQ(states, c.connects ? std::vector<bool>{true} : std::vector<bool>{}) << c.error;
  }
  states.clear();
  // The second way a status change arrives: messages straight to the bridge's own object, with no
  // callback id involved.
  EXPECT_TRUE(AndroidJava::SendPlatformMessage("ZbFacebook", "OnPlayerDisconnectSuccess", ""));
  EXPECT_TRUE(AndroidJava::SendPlatformMessage("ZbFacebook", "OnPlayerConnectSuccess", ""));
  EXPECT_EQ(states, (std::vector<bool>{false, true}));

  android->calls.clear();
  facebook->OnTryDisconnect();
  facebook->OnClickRequestButton({"Hi", "1,2", "send", "gift"});
  facebook->showShareDialog("TT", "t", "s", "d", "https://l");
  EXPECT_EQ(android->Lines(),
            (Lines{"ZbFacebookAuthentication.onClickLogout()",
                   "ZbFacebookFriendsRequest.onClickRequestButton(\"Hi\", \"1,2\", \"send\", \"gift\")",
                   "ZbFacebook.showShareDialog(\"TT\", \"t\", \"s\", \"d\", \"https://l\")"}));
}

TEST_F(BridgesTest, OffAndroidTheSocialBridgeUsesTheTestTokenAndCallsNothing) {
  auto config = std::make_shared<ConfigBase>();
  config->facebookTestAccessToken = "test-token";
  ConfigBase::SetInstance(config);
  auto facebook = ZbFacebook::instance();
  ASSERT_TRUE(facebook);
  EXPECT_FALSE(facebook->IsAvailable());
  EXPECT_FALSE(facebook->IsConnected());
  // The configured test token is handed out although IsConnected() is false, so a token alone does
  // not mean a connection here.
  EXPECT_EQ(facebook->GetAccessToken(), "test-token");
  facebook->OnTryConnect();
  // With no Java side to answer, a registered callback would wait forever, so OnTryConnect() must
  // not leave one behind.
  EXPECT_EQ(PluginCallbackManager::instance()->waitingCount(), 0u);
  EXPECT_FALSE(FBLoginResponse{}.isError());
}

}  // namespace
