// The racket demonstration scene as the game builds it: opened from the profile screen's button,
// it holds the role picker, the server list, both calibration screens, the dialog, the two
// cameras and the racket; the back key on the role picker returns to the menu scene.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDataDir.h"
#include "multiplayer/local/CallibrationControllerLayer.h"
#include "multiplayer/local/CallibrationGameLayer.h"
#include "multiplayer/local/ConnectionHandler.h"
#include "multiplayer/local/DiscoveryHandler.h"
#include "multiplayer/local/EnableButton.h"
#include "multiplayer/local/RacketControlDataReceiver.h"
#include "multiplayer/local/ServerDetectionLayer.h"
#include "multiplayer/local/ServerDetectionNavigation.h"
#include "multiplayer/local/ServerDisplayButton.h"
#include "multiplayer/local/ServerRolePicker.h"
#include "multiplayer/local/ZbUDPNetworkServer.h"
#include "multiplayer/local/testing/LanTestKit.h"
#include "progression/ZbPlayerSettings.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "shell/GameScenes.h"
#include "shell/Module.h"
#include "shell/ScreenNavigation.h"
#include "social/profile/ProfileLayer.h"
#include "ui/Button.h"
#include "ui/Label.h"

namespace {

// Gives each test a fresh player and a link confined to this machine. The options and the settings
// singleton are process-wide, so TearDown takes back what SetUp put in; the settings go last,
// after the engine's own teardown.
class RacketLinkSceneTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ZbPlayerSettings::ResetInstance();
    // Neither test registers scenes itself, so this must run before one is opened by name.
    RegisterShellModule();
    // The link listens on loopback only, beside the loopback broadcast address.
    engine::CommandLine::Set("lan-address", std::string("127.0.0.1"));
    engine::CommandLine::Set("lan-broadcast", std::string("127.255.255.255"));
  }
  void TearDown() override {
    engine::CommandLine::Set("lan-address", std::nullopt);
    engine::CommandLine::Set("lan-broadcast", std::nullopt);
    EngineTest::TearDown();
    ZbPlayerSettings::ResetInstance();
  }
  // Gives up after 300 frames, 6 s of engine time, without reporting it, so callers check the
  // active scene afterwards.
  void StepUntilSceneIs(const std::string& scene) {
    for (int i = 0; i < 300 && engine::SceneManager::activeSceneName() != scene; ++i) engine::Runtime::Step(0.02f);
  }
  // As a member it is built before SetUp and destroyed after TearDown, so the directory is there
  // whenever the fixture's code runs.
  TempDataDir dataDir;
};

TEST_F(RacketLinkSceneTest, TheProfilesButtonOpensTheDemonstrationAndTheBackKeyLeavesIt) {
  auto profile = ProfileLayer::Build(engine::GameObject::Create("Root"), "Profile");
  engine::Ref<ui::Button> racketLink;
  // Found by object name: a rename leaves the reference null, and the assertion below ends the
  // test before onClick is used.
  for (const auto& b : profile->gameObject()->GetComponentsInChildren<ui::Button>(true)) {
    if (b->gameObject()->name() == "SeeDetectedServers") racketLink = b;
  }
  ASSERT_TRUE(racketLink);
  // Calls the listeners directly, with no touch or pointer event, so this covers what the button
  // is wired to and not how a press reaches it.
  for (const auto& click : racketLink->onClick) click();
  StepUntilSceneIs(ScreenNavigation::kServerDetectionScene);
  ASSERT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kServerDetectionScene);
  // The scene is already the active one here; these frames, 0.1 s in all, let its objects run
  // before they are inspected.
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.02f);

  const auto nav = ServerDetectionNavigation::Current();
  ASSERT_TRUE(nav);
  ASSERT_TRUE(nav->startLayer);
  EXPECT_EQ(nav->TopLayer(), nav->startLayer);
  EXPECT_TRUE(nav->startLayer->GetComponent<ServerRolePicker>());
  EXPECT_TRUE(nav->startLayer->GetComponentInChildren<EnableButton>(true));
  EXPECT_TRUE(nav->startLayer->GetComponentInChildren<ServerDetectionLayer>(true));
  ASSERT_TRUE(nav->gameCallibrationLayer && nav->controllerCallibrationLayer);
  const auto game = nav->gameCallibrationLayer->GetComponent<CallibrationGameLayer>();
  ASSERT_TRUE(game);
  // Has to stop the test on failure, as the next line indexes the first racket.
  ASSERT_EQ(game->rackets.size(), 1u);
  EXPECT_TRUE(game->rackets[0]->racketCallibrationWrapper);
  EXPECT_FALSE(game->callibrations.empty());
  EXPECT_TRUE(nav->controllerCallibrationLayer->GetComponent<CallibrationControllerLayer>());
  ASSERT_TRUE(TableTennisDialog::instance());
  EXPECT_FALSE(TableTennisDialog::instance()->dialogSceneObject->activeInHierarchy());
  EXPECT_TRUE(nav->backgroundCamera->activeSelf());
  EXPECT_FALSE(nav->racketCamera->activeSelf());

  // The game role turns the link on with its two handlers.
  nav->startLayer->GetComponent<ServerRolePicker>()->OnPickGameRole();
  const auto link = ZbUDPNetworkServer::keptInstance();
  ASSERT_TRUE(link && link->localEndPoint());
  EXPECT_EQ(link->localEndPoint()->Address, ZbIPAddress::Loopback());
  EXPECT_EQ(link->handlers.size(), 2u);
  // Ended by the test before the scene changes, so the link it opened does not outlast it.
  link->EndServer();

  // The frames stepped next are what let the scene react to the key.
  engine::InputInjector::PressKey(engine::KeyCode::Escape);
  StepUntilSceneIs(ScreenNavigation::kMenuScene);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMenuScene);
}

// A connect that no game answers gives up after its requests and closes the "Connecting" dialog.
TEST_F(RacketLinkSceneTest, AnUnansweredConnectClosesTheConnectingDialog) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ScreenNavigation::kServerDetectionScene));
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.02f);
  const auto nav = ServerDetectionNavigation::Current();
  ASSERT_TRUE(nav && nav->startLayer);
  const auto racketRole = nav->startLayer->GetComponentInChildren<EnableButton>(true);
  ASSERT_TRUE(racketRole);
  racketRole->EnableLayer2();
  engine::Runtime::Step(0.02f);
  const auto detection = nav->startLayer->GetComponentInChildren<ServerDetectionLayer>(true);
  ASSERT_TRUE(detection && detection->findServersHandler);
  const auto link = ZbUDPNetworkServer::keptInstance();
  ASSERT_TRUE(link && link->localEndPoint());
  EXPECT_EQ(link->localEndPoint()->Address, ZbIPAddress::Loopback());

  // A listed game that never answers: a socket of its own that reads nothing.
  const int port = lan_testing::FreePortRange();
  ASSERT_NE(port, 0);
  // Holding the port open matters: for a closed UDP port the system may report the destination
  // unreachable, which is a different case from silence. It stays bound until the test ends.
  lan_testing::TakenPort silent(lan_testing::kLoopback, port);
  ASSERT_TRUE(silent.bound());
  // Entered by hand with the current time, in place of an answer to discovery; the next frame
  // turns the entry into a button.
  detection->findServersHandler->servers.push_back({ZbIPAddress::Loopback(), port, engine::WallClock::UtcNowTicks()});
  engine::Runtime::Step(0.02f);
  ASSERT_FALSE(detection->buttons.empty());
  const auto button = detection->buttons.front();
  ASSERT_TRUE(button);
  button->OnClickConnect();
  const auto dialog = TableTennisDialog::instance();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->textLabel->text(), "Connecting");
  EXPECT_EQ(nav->TopLayer(), dialog->dialogSceneObject);

  // The time all the requests take, with a second to spare below, turned into frames. With 5
  // requests 1 s apart it would be (5 + 1) / 0.02 = 300 frames.
  const float requests =
      static_cast<float>(ConnectionHandler::kMaxConnectRequests) * ConnectionHandler::kHeartbeatSeconds;
  for (int i = 0; i < static_cast<int>((requests + 1.0f) / 0.02f); ++i) engine::Runtime::Step(0.02f);
  EXPECT_FALSE(button->connection);
  EXPECT_NE(nav->TopLayer(), dialog->dialogSceneObject);
  EXPECT_FALSE(dialog->dialogSceneObject->activeInHierarchy());
  // A cast that yields null means a handler of another kind, so this checks that the abandoned
  // connection was taken off the link, while other handlers may stay.
  for (const auto& handler : link->handlers) EXPECT_EQ(dynamic_cast<ConnectionHandler*>(handler.get()), nullptr);
  link->EndServer();
}

}  // namespace
