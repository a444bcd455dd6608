/*
 * Runs the game from its splash scene, through the scenes it registers, and checks which scene it
 * reaches and what it logs. The first test starts twice on one data folder: the autopilot finishes
 * the tutorial, the save is flushed, and the second start has to read that save to choose the
 * menu. The other test loads the splash scene once per platform and counts sign-in calls on a
 * scripted bridge. Engine, player and parameter state is global, so it is reset before each start
 * and again at teardown.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "core/testing/ScriptedAndroid.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "matchscene/MatchEndServices.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "save/store/ZbFileIO.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/MenuScene.h"

namespace {

// Two starts of the game on one data folder, through the scenes the game registers.
class GameStartTest : public ::testing::Test {
 protected:
  // A start: a fresh engine and player accessor, then the splash scene and frames until `scene`.
  void Start(const char* scene) {
    // The resets come before the scenes are registered and the splash scene is loaded, so nothing
    // from an earlier start decides where this one goes.
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
    engine::SceneManager::LoadSceneNow(GameScenes::kSplashScene);
    // Stops at the wanted scene or after 120 frames. A failed ASSERT below leaves this helper but
    // not the calling test, whose later checks still run.
    for (int i = 0; i < 120 && engine::SceneManager::activeSceneName() != scene; ++i) engine::Runtime::Step();
    ASSERT_EQ(engine::SceneManager::activeSceneName(), scene);
  }
  void TearDown() override {
    ZbPlayerSettings::ResetInstance();
    engine::Runtime::Reset();
    MatchParameters::InitParameters(nullptr);
    MenuParameters::InitParameters(nullptr);
  }

  // Lives as long as the fixture object, so both starts in one test share its saves, while another
  // test gets a new folder.
  TempDataDir dir;
};

TEST_F(GameStartTest, TheFirstStartPlaysTheTutorialAndTheSecondOpensTheMenusScreens) {
  {
    // Scoped to the first start, so the second start's capture and its error count begin empty.
    engine::LogCapture log;
    engine::CommandLine::Set("autopilot", std::string("1"));
    Start(ScreenNavigation::kMatchScene);
    EXPECT_TRUE(log.Has("First start: loading the tutorial match"));
    EXPECT_FALSE(ZbPlayerSettings::instance().Model().shownTutorial);
    // The autopilot plays the tutorial to its end; its end marks it shown and goes to the menu.
    for (int i = 0; i < 60 * 1800 && engine::SceneManager::activeSceneName() != ScreenNavigation::kMenuScene; ++i) {
      // The cap is 60 * 1800 = 108000 steps, half an hour of play at 60 steps a second; a tutorial
      // that hangs then fails the scene check below instead of blocking the run.
      engine::Runtime::Step();
    }
    // Removes the switch, which would otherwise still be set for the second start.
    engine::CommandLine::Set("autopilot", std::nullopt);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMenuScene);
    EXPECT_TRUE(log.Has("Tutorial done"));
    // The timing step rates the autopilot's swings by their own timing, not all of them late.
    EXPECT_TRUE(log.Has("Tutorial timing: Great Timing") || log.Has("Tutorial timing: Good Timing"));
    EXPECT_TRUE(ZbPlayerSettings::instance().Model().shownTutorial);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
  // The second start drops the player accessor, so the finished tutorial has to be on disk by now.
  EXPECT_TRUE(ZbFileIO::instance().Flush());

  engine::LogCapture log;
  Start(ScreenNavigation::kMenuScene);
  EXPECT_TRUE(log.Has("Tutorial already shown: loading the main menu"));
  EXPECT_TRUE(log.Has("Layer pushed MainMenu"));
  EXPECT_TRUE(log.Has("Layer pushed IntroScreen"));
  EXPECT_TRUE(log.Has("Intro screen"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The sign-in is counted straight after the scene load with no frame stepped, so it has to happen
// during the load itself.
TEST_F(GameStartTest, OnlyTheIPhoneSignsInToTheGamesPlatformAtStart) {
  for (const engine::RuntimePlatform platform :
       {engine::RuntimePlatform::IPhonePlayer, engine::RuntimePlatform::Android,
        engine::RuntimePlatform::LinuxPlayer}) {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
    // Set after the reset and before the load, so the splash scene already sees this platform when
    // it starts.
    engine::Application::SetPlatform(platform);
    auto android = ScriptedAndroid::Install();
    ConfigBase::instance().leaderboardId = "board";
    engine::SceneManager::LoadSceneNow(GameScenes::kSplashScene);
    EXPECT_EQ(android->CallsOf("MotorBeginUserInitiatedSignIn").size(),
              platform == engine::RuntimePlatform::IPhonePlayer ? 1u : 0u)
        << static_cast<int>(platform);
  }
}

}  // namespace
