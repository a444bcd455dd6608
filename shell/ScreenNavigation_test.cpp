/*
 * Drives scene changes frame by frame and checks both where they end and when the shared match and
 * menu parameters change. Tests load a starting scene at once, step past its opening fade where
 * that matters, call a loader, then step until the expected scene is active. Values read before
 * any frame is stepped show what a loader does immediately; values read after the change show what
 * its callback did.
 */
#include "shell/ScreenNavigation.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDataDir.h"
#include "matchscene/MatchEndServices.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/navigation/LoadingLayer.h"
#include "screens/navigation/NavigationManager.h"
#include "shell/GameScenes.h"
#include "shell/Module.h"

namespace {

using ShowScreen = MenuParameters::MenuParams::ShowScreen;

// The parameters and the player settings are static and outlive a test, so they are cleared on
// both sides of it. Scenes have to be registered after the engine's set-up and before a test loads
// one.
class ScreenNavigationTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MatchParameters::InitParameters(nullptr);
    MenuParameters::InitParameters(nullptr);
    ZbPlayerSettings::ResetInstance();
    GameScenes::Register();
  }
  void TearDown() override {
    EngineTest::TearDown();
    MatchParameters::InitParameters(nullptr);
    MenuParameters::InitParameters(nullptr);
    ZbPlayerSettings::ResetInstance();
  }

  TempDataDir dataDir;

  // Steps frames of `dt` until the scene changes; the real time that took.
  float StepUntilSceneIs(const std::string& scene, float dt = 0.01f) {
    float elapsed = 0.0f;
    // Stops after 200 frames, 2 s at the default step, and then returns that time as if the scene
    // had come, so tests check the scene name as well. The sum of the steps lets them measure a
    // fade.
    for (int i = 0; i < 200 && engine::SceneManager::activeSceneName() != scene; ++i) {
      engine::Runtime::Step(dt);
      elapsed += dt;
    }
    return elapsed;
  }
};

TEST_F(ScreenNavigationTest, FirstStartFadesFromTheSplashIntoTheTutorialMatch) {
  engine::SceneManager::LoadSceneNow(GameScenes::kSplashScene);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  auto manager = NavigationManager::instance();
  ASSERT_TRUE(manager);
  ASSERT_TRUE(manager->loading);
  const float took = StepUntilSceneIs(ScreenNavigation::kMatchScene);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMatchScene);
  // The fade lasts 0.1 s. In steps of 0.01 s that is 10 frames, and the tolerance allows one more
  // or less.
  EXPECT_NEAR(took, 0.1f, 0.015f);
  EXPECT_EQ(MatchParameters::InitParameters()->matchType, MatchType::Tutorial);
  // The match scene fades its own overlay out.
  auto matchManager = NavigationManager::instance();
  ASSERT_TRUE(matchManager);
  ASSERT_TRUE(matchManager->loading);
  EXPECT_TRUE(matchManager->loading->gameObject()->activeSelf());
  // One frame as long as the whole fade is enough to finish it and switch the overlay off.
  engine::Runtime::Step(0.1f);
  EXPECT_FALSE(matchManager->loading->gameObject()->activeSelf());
}

TEST_F(ScreenNavigationTest, FirstStartSavesANewPlayerAndALaterStartOpensTheMenu) {
  EXPECT_FALSE(std::filesystem::exists(dataDir.File("player.bytes")));
  engine::SceneManager::LoadSceneNow(GameScenes::kSplashScene);
  // No frame has been stepped yet, so the new player is written while the splash scene loads and
  // not when the fade ends.
  EXPECT_TRUE(std::filesystem::exists(dataDir.File("player.bytes")));
  StepUntilSceneIs(ScreenNavigation::kMatchScene);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMatchScene);

  // The tutorial was played; the next start reads the saved player again.
  ZbPlayerSettings::instance().Model().shownTutorial = true;
  ZbPlayerSettings::instance().Save();
  // Without dropping the instance the flag would be found in memory, and the test would pass even
  // if saving or reading the file failed.
  ZbPlayerSettings::ResetInstance();
  engine::Runtime::Reset();
  MatchParameters::InitParameters(nullptr);
  // Registered a second time because the runtime was reset just above, as on a new start.
  GameScenes::Register();
  engine::SceneManager::LoadSceneNow(GameScenes::kSplashScene);
  StepUntilSceneIs(ScreenNavigation::kMenuScene);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMenuScene);
  EXPECT_EQ(MenuParameters::InitParameters()->screenToShow, ShowScreen::None);
  EXPECT_EQ(MatchParameters::InitParameters()->matchType, MatchType::SinglePlayer);
}

TEST_F(ScreenNavigationTest, MatchParametersChangeOnlyWhenThePausedFadeEnds) {
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  // Lets the menu's own opening fade finish, so that the fade measured below is the one LoadMatch
  // starts.
  engine::Runtime::Step(0.2f);
  auto before = MatchParameters::InitParameters();
  auto params = MatchParameters::MatchParams::CreateDefault();
  params->matchType = MatchType::HitTargets;
  engine::Time::SetTimeScale(0.0f);
  ScreenNavigation::instance()->LoadMatch(params);
  // LoadMatch does not touch the time scale itself; starting the fade puts it back to 1. It is
  // then set to 0 again to show that the fade advances on unscaled time.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  engine::Time::SetTimeScale(0.0f);
  // Half of the 0.1 s fade: the old record and the old scene must still be in place.
  engine::Runtime::Step(0.05f);
  EXPECT_EQ(MatchParameters::InitParameters(), before);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMenuScene);
  // Adds the half already stepped, so the whole fade is measured: 0.05 + 0.05 = 0.1 s.
  const float took = 0.05f + StepUntilSceneIs(ScreenNavigation::kMatchScene);
  EXPECT_NEAR(took, 0.1f, 0.015f);
  // Compares pointers: the very record handed in becomes the current one, not a copy of it.
  EXPECT_EQ(MatchParameters::InitParameters(), params);
}

TEST_F(ScreenNavigationTest, ReturningToTheMenuResetsTheMatchAtOnce) {
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMatchScene);
  engine::Runtime::Step(0.2f);
  auto played = MatchParameters::MatchParams::CreateDefault();
  played->matchType = MatchType::ReturnBalls;
  MatchParameters::InitParameters(played);
  ScreenNavigation::instance()->LoadMain(ShowScreen::Career);
  // Read before any frame is stepped: LoadMain replaces the match ahead of the fade, unlike
  // LoadMatch, which waits for its end.
  EXPECT_NE(MatchParameters::InitParameters(), played);
  EXPECT_EQ(MatchParameters::InitParameters()->matchType, MatchType::SinglePlayer);
  EXPECT_EQ(MenuParameters::InitParameters()->screenToShow, ShowScreen::Career);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
  StepUntilSceneIs(ScreenNavigation::kMenuScene);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMenuScene);
  // The menu built its path to the career from the parameters and replaced them.
  EXPECT_EQ(MenuParameters::InitParameters()->screenToShow, ShowScreen::None);
}

TEST_F(ScreenNavigationTest, ASceneWithoutOverlayChangesWithoutAFade) {
  // The scene builds nothing, so it has no navigation manager and Load takes its direct path,
  // calling back before it returns.
  engine::SceneManager::RegisterScene("Bare", [] {});
  engine::SceneManager::LoadSceneNow("Bare");
  bool called = false;
  ScreenNavigation::instance()->Load([&] { called = true; });
  EXPECT_TRUE(called);
}

TEST_F(ScreenNavigationTest, ALaterLoadDuringAFadeWins) {
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  engine::Runtime::Step(0.2f);
  auto navigation = ScreenNavigation::instance();
  navigation->LoadMatch(MatchParameters::MatchParams::CreateTutorialParams());
  // Halfway through the first fade, so its callback is still waiting when the second load replaces
  // it.
  engine::Runtime::Step(0.05f);
  navigation->LoadMainMultiplayer(true);
  EXPECT_TRUE(MenuParameters::InitParameters()->multiplayerPush());
  StepUntilSceneIs(ScreenNavigation::kMultiplayerMenuScene);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMultiplayerMenuScene);
  // The dropped callback would have put the tutorial's record here; the default one shows that it
  // did not run.
  EXPECT_EQ(MatchParameters::InitParameters()->matchType, MatchType::SinglePlayer);
  // Time enough for another whole fade, in case the first load were still to come through late.
  engine::Runtime::Step(0.2f);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMultiplayerMenuScene);
}

TEST_F(ScreenNavigationTest, AnOnlineMatchIsBuiltFromTheRoomOnlyWhenTheFadeEnds) {
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  engine::Runtime::Step(0.2f);
  const auto before = MatchParameters::InitParameters();
  MatchParameters::MatchParams::MultiplayerParams mp;
  mp.opponentName = "Rival";
  mp.opponentFlag = 7;
  mp.arenaName = "Lobby arena";
  MultiplayerRooms::RoomInfo room;
  room.EloRatingK = 24;
  // Differs from the arena in the multiplayer parameters, so the check at the end shows that the
  // room's settings win.
  room.arenaName = "Room arena";
  {
    // The room may go away before the fade ends: the load keeps its own copy.
    const MultiplayerRooms::RoomInfo scoped = room;
    ScreenNavigation::instance()->LoadMultiplayerMatch(mp, &scoped);
  }
  // Started after the call and before any frame, so the message it finds can only come from the
  // callback.
  engine::LogCapture log;
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_EQ(MatchParameters::InitParameters(), before);
  StepUntilSceneIs(ScreenNavigation::kMatchScene);
  EXPECT_TRUE(log.Has("multiplayer match start"));
  const auto& params = *MatchParameters::InitParameters();
  EXPECT_EQ(params.matchType, MatchType::MultiPlayer);
  EXPECT_EQ(params.player2Name, "Rival");
  EXPECT_EQ(params.player2Flag, 7);
  EXPECT_EQ(params.EloRatingK, 24);
  EXPECT_EQ(params.arenaName, "Room arena");
  EXPECT_EQ(params.gamesToWinMatch, 1);
  EXPECT_EQ(params.eventsDelegate, std::shared_ptr<MatchEventsDelegate>(MultiplayerRooms::instance()));
}

}  // namespace

namespace {

// The shell's registration gives the end of a match its way back to the menu.
TEST_F(ScreenNavigationTest, TheEndOfAMatchGoesBackToTheMenuThroughTheShellsRegistration) {
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMatchScene);
  // Clears a loader that an earlier test in the same process may have registered; the fixture
  // itself registers only the scenes.
  Seam<MatchEndServices::SceneLoaders>::Reset();
  Seam<MatchEndServices>::Value().LoadMain();
  // The scene never comes, so this runs all 200 frames, 2 s against a fade of 0.1 s, before the
  // scene is checked.
  StepUntilSceneIs(ScreenNavigation::kMenuScene);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMatchScene) << "no loader: nothing happens";

  RegisterShellModule();
  Seam<MatchEndServices>::Value().LoadMain();
  StepUntilSceneIs(ScreenNavigation::kMenuScene);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMenuScene);
}

}  // namespace
