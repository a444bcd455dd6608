/*
 * Plays the --training command from the menu to its quit, twice on one data folder, and checks the
 * screens seen, the report, the exit code and the saved player. Play looks at the screen before it
 * steps the engine and leaves a flag set once it is true, so the flags tell what was seen at some
 * time in the run. The second run loads what the first one saved, which is how a training is
 * already running when another is asked for.
 */
#include "shell/HeadlessTraining.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/challenges/GameScreen.h"
#include "progression/character/SkillTrainingLayer.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"

namespace {

using engine::CommandLine;

class HeadlessTrainingTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    CommandLine::Clear();
  }
  // Drops the settings instance along with the runtime, so the next run has to take the player
  // from the saved file.
  static void Reset() {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
    MenuParameters::InitParameters(nullptr);
  }

  struct Run {
    int exitCode = -1;
    bool quit = false;
    std::vector<std::string> report;
    bool trainingScreenShown = false;
    bool gameScreenShown = false;
    bool hitTargetsPlayed = false;
    bool dialogShown = false;
  };

  // One game run of --training on the test's data folder, from the menu scene to its quit.
  Run Play(const std::string& training) {
    Reset();
    CommandLine::Clear();
    CommandLine::Set("data-dir", dir.path().string());
    CommandLine::Set("training", training);
    EXPECT_TRUE(HeadlessTraining::Prepare());
    engine::Random::InitState(3);
    GameScenes::Register();
    // Registered before the menu loads, as the loaded event is what creates the component.
    HeadlessTraining::Register();
    Run run;
    engine::LogCapture log;
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    // Ends after 60 * 600 = 36000 steps at the latest, so a run that hangs fails on quit being
    // false.
    for (int frame = 0; frame < 60 * 600 && !engine::Application::quitRequested(); ++frame) {
      if (const auto nav = TableTennisMainNavigation::instance()) {
        if (nav->trainingView.trainingLayer && nav->trainingView.trainingLayer->activeInHierarchy()) {
          run.trainingScreenShown = true;
        }
      }
      if (const auto screen = GameScreen::instance(); screen && screen->gameObject()->activeInHierarchy()) {
        run.gameScreenShown = true;
        // Called without an argument, this hands back the current match setup, which tells whether
        // the drill is a hit-targets one.
        const auto& params = MatchParameters::InitParameters();
        if (params && params->matchType == MatchType::HitTargets && params->hitTargetsDefinition) {
          run.hitTargetsPlayed = true;
        }
        if (screen->completeDialog && screen->completeDialog->gameObject()->activeInHierarchy()) run.dialogShown = true;
      }
      engine::Runtime::Step();
    }
    run.quit = engine::Application::quitRequested();
    run.exitCode = engine::Application::exitCode();
    for (const engine::LogLine& line : log.lines()) {
      // Keeps the result, "Training: ...", as well as a refusal, "Training <name> cannot start:
      // ...".
      if (line.text.rfind("Training", 0) == 0) run.report.push_back(line.text);
    }
    // The test reads player.bytes and the next run loads it, so pending writes have to reach the
    // disk first.
    engine::Application::FlushStorage();
    return run;
  }

  TempDataDir dir;
};

// The training tab's button, the game screen playing the drill in the menu scene, the
// training-complete dialog, and the charge saved once; a second start while it runs is refused.
TEST_F(HeadlessTrainingTest, ANewPlayerTrainsOnceAndASecondStartIsRefused) {
  const Run first = Play("Attack Basics");
  ASSERT_TRUE(first.quit);
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_TRUE(first.trainingScreenShown);
  EXPECT_TRUE(first.gameScreenShown);
  EXPECT_TRUE(first.hitTargetsPlayed);
  EXPECT_TRUE(first.dialogShown);
  ASSERT_FALSE(first.report.empty());
  // The comparison stops before the number of stars, so the test does not depend on how well the
  // autopilot plays.
  EXPECT_EQ(first.report.back().rfind("Training: Attack Basics stars ", 0), 0u) << first.report.back();

  std::optional<PlayerModel> player;
  ASSERT_TRUE(ProtoIO::LoadFromFile("player.bytes", player));
  EXPECT_EQ(player->coins, ZbPlayerSettings::kNewPlayerCoins - 20);
  ASSERT_EQ(player->activeTraining.size(), 1u);
  EXPECT_GT(player->timeToTrainingFinished, 0);
  // Taken before the second run, to show below that a refused start costs no energy.
  const float energy = player->energy;

  // A different training from the first: the running one blocks others too, not just a repeat of
  // itself.
  const Run second = Play("Defence Basics");
  ASSERT_TRUE(second.quit);
  EXPECT_EQ(second.exitCode, HeadlessTraining::kRefusedExitCode);
  ASSERT_FALSE(second.report.empty());
  EXPECT_EQ(second.report.back(),
            "Training Defence Basics cannot start: You're already training! wait for the current training to "
            "finish!");
  ASSERT_TRUE(ProtoIO::LoadFromFile("player.bytes", player));
  // Still 20 below the starting coins and not 40: the refused start is not charged.
  EXPECT_EQ(player->coins, ZbPlayerSettings::kNewPlayerCoins - 20);
  EXPECT_FLOAT_EQ(player->energy, energy);
  EXPECT_EQ(player->activeTraining.size(), 1u);
}

}  // namespace
