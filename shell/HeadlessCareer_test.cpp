#include "shell/HeadlessCareer.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/ZbFormat.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareerDialog.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/career/PlayerCareerStages.h"
#include "save/records/CareerProgressDAO.h"
#include "save/records/CareerScoreDAO.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "ui/EventSystem.h"

namespace {

using engine::CommandLine;

class HeadlessCareerTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    CommandLine::Clear();
  }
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
    std::vector<std::string> stops;  // what a control that could not be tapped stopped
    std::vector<std::string> scenes;
    size_t mapButtons = 0;
  };

  // One game run of --career (and --stage) on the data folder, from the menu scene to its quit.
  Run Play(std::optional<int> stage = std::nullopt, int seed = 3) {
    Reset();
    CommandLine::Clear();
    // Every run of a test on the test's own data folder.
    CommandLine::Set("data-dir", dir.path().string());
    CommandLine::Set("career", std::string());
    if (stage) CommandLine::Set("stage", std::to_string(*stage));
    EXPECT_TRUE(HeadlessCareer::Prepare());
    engine::Random::InitState(seed);
    GameScenes::Register();
    HeadlessCareer::Register();
    Run run;
    engine::LogCapture log;
    // Disconnected when the run ends, so no later scene load reaches this run.
    const engine::ScopedConnection watch =
        engine::SceneManager::sceneLoaded().Connect([&run](const std::string& scene) { run.scenes.push_back(scene); });
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    for (int frame = 0; frame < 60 * 1800 && !engine::Application::quitRequested(); ++frame) {
      if (const auto nav = TableTennisMainNavigation::instance()) {
        if (nav->careerLayer && nav->careerLayer->activeInHierarchy()) {
          run.mapButtons = nav->careerLayer->GetComponent<PlayerCareerLayer>()->buttons.size();
        }
      }
      engine::Runtime::Step();
    }
    run.quit = engine::Application::quitRequested();
    run.exitCode = engine::Application::exitCode();
    for (const engine::LogLine& line : log.lines()) {
      if (line.text.rfind("Career ", 0) == 0) run.report.push_back(line.text);
      if (line.text.rfind("Cannot tap ", 0) == 0) run.stops.push_back(line.text);
    }
    engine::Application::FlushStorage();
    return run;
  }

  TempDataDir dir;
};

// The loop in the game's own scenes: the menu's career tab, the map, the stage dialog's Play, the
// match scene on the autopilot, the result dialog's continue and back to the map; the progress is
// read back from the saved files, and a second run plays on from it.
TEST_F(HeadlessCareerTest, ANewPlayerPlaysTheTutorialStageThenTheNextStageOnTheNextRun) {
  const Run first = Play();
  ASSERT_TRUE(first.quit);
  EXPECT_EQ(first.exitCode, 0);
  ASSERT_EQ(first.report.size(), 2u);
  EXPECT_EQ(first.report[0], "Career result: stage 0 won, stars 3, new stars 3, coins +0");
  EXPECT_EQ(first.report[1], "Career map: current stage 1, total stars 3");
  ASSERT_GE(first.scenes.size(), 3u);
  EXPECT_EQ(first.scenes[0], ScreenNavigation::kMenuScene);
  EXPECT_EQ(first.scenes[1], ScreenNavigation::kMatchScene);
  EXPECT_EQ(first.scenes[2], ScreenNavigation::kMenuScene);
  const auto asset = PlayerCareerStages::instance();
  ASSERT_TRUE(asset);
  EXPECT_EQ(first.mapButtons, asset->stages.size() + asset->optionalStages.size());

  std::optional<CareerScoreDAO> scores;
  std::optional<PlayerModel> player;
  ASSERT_TRUE(ProtoIO::LoadFromFile("cs.bytes", scores));
  ASSERT_TRUE(ProtoIO::LoadFromFile("player.bytes", player));
  EXPECT_EQ(scores->maxStageReached, 1);
  ASSERT_FALSE(scores->stageScores.empty());
  EXPECT_EQ(scores->stageScores[0].stars, 3);
  // A new player's coins and the tutorial stage's prize, paid once.
  const int coinsAfterTutorial = ZbPlayerSettings::kNewPlayerCoins + asset->stages[0]->gameParams->coins1Star;
  EXPECT_EQ(player->coins, coinsAfterTutorial);

  // A seed the autopilot wins stage 1 on.
  const Run second = Play(std::nullopt, 1);
  ASSERT_TRUE(second.quit);
  EXPECT_EQ(second.exitCode, 0);
  ASSERT_EQ(second.report.size(), 2u);
  EXPECT_EQ(second.report[0].rfind("Career result: stage 1 won, stars ", 0), 0u) << second.report[0];
  EXPECT_EQ(second.report[1].rfind("Career map: current stage 2, total stars ", 0), 0u) << second.report[1];
  ASSERT_TRUE(ProtoIO::LoadFromFile("cs.bytes", scores));
  ASSERT_TRUE(ProtoIO::LoadFromFile("player.bytes", player));
  EXPECT_EQ(scores->maxStageReached, 2);
  EXPECT_GT(player->coins, coinsAfterTutorial);
}

// A tournament stage through its screen: the map's button opens the match list, the current match
// is tapped and played; the next run finds the second match waiting and stops at its offer.
TEST_F(HeadlessCareerTest, ATournamentIsPlayedFromItsScreenAndItsNextMatchWaits) {
  const auto asset = PlayerCareerStages::instance();
  ASSERT_TRUE(asset);
  int chain = -1;
  for (size_t i = 0; i < asset->stages.size() && chain < 0; ++i) {
    if (!asset->stages[i]->subStages.empty()) chain = static_cast<int>(i);
  }
  ASSERT_GE(chain, 0);
  const auto& cup = *asset->stages[static_cast<size_t>(chain)];
  ASSERT_GT(cup.subStages[1].gameParams->timeout().count(), 0);
  {
    CareerScoreDAO reached;
    reached.maxStageReached = chain;
    ASSERT_TRUE(ProtoIO::SaveToFile("cs.bytes", reached));
    engine::Application::FlushStorage();
  }
  const Run first = Play();
  ASSERT_TRUE(first.quit);
  EXPECT_EQ(first.exitCode, 0);
  ASSERT_EQ(first.report.size(), 2u);
  EXPECT_EQ(first.report[0].rfind("Career result: stage " + std::to_string(chain) + " won, stars ", 0), 0u)
      << first.report[0];
  EXPECT_EQ(first.report[1], "Career map: current stage " + std::to_string(chain) + ", total stars 0");
  std::optional<CareerProgressDAO> progress;
  ASSERT_TRUE(ProtoIO::LoadFromFile("pg.bytes", progress));
  const CareerProgressDAO::Stage* run = nullptr;
  for (const auto& s : progress->stageProgress) {
    if (s.name == cup.stageId) run = &s;
  }
  ASSERT_NE(run, nullptr);
  EXPECT_EQ(run->playedGames, 1);
  EXPECT_EQ(run->wonGames, 1);
  EXPECT_EQ(run->maxWonGames, 1);

  const Run second = Play();
  EXPECT_TRUE(second.quit);
  EXPECT_EQ(second.exitCode, HeadlessCareer::kGateExitCode);
  ASSERT_EQ(second.report.size(), 1u);
  EXPECT_EQ(second.report[0].rfind("Career stage " + std::to_string(chain) + " cannot start: " +
                                       ZbFormat::FirstLetterToUpper(cup.subStages[1].name) + " starts in ",
                                   0),
            0u)
      << second.report[0];
}

// The run taps what a player taps: a stage dialog whose Play takes no touches stops it, naming the
// control, with nothing played or saved.
TEST_F(HeadlessCareerTest, AStageDialogWhosePlayCannotBeTappedStopsTheRun) {
  bool spoiled = false;
  Seam<HeadlessCareer::BeforePlay>::Emplace([&spoiled] {
    const auto nav = TableTennisMainNavigation::instance();
    const auto layer = nav->careerLayer->GetComponent<PlayerCareerLayer>();
    const auto play = layer->dialog->transform()->Find("PlayButton");
    ASSERT_TRUE(play);
    engine::Object::DestroyImmediate(play->GetComponent<ui::Collider>());
    spoiled = true;
  });
  const Run run = Play();
  Seam<HeadlessCareer::BeforePlay>::Reset();
  EXPECT_TRUE(spoiled);
  EXPECT_TRUE(run.quit);
  EXPECT_EQ(run.exitCode, ControlTapper::kStopExitCode);
  EXPECT_TRUE(run.report.empty());
  // On the log as an error and on the report.
  ASSERT_EQ(run.stops.size(), 2u);
  EXPECT_NE(run.stops[0].find("PlayerCareerDialog/PlayButton on PlayerCareerDialog: it is not a control"),
            std::string::npos)
      << run.stops[0];
  EXPECT_EQ(run.scenes, std::vector<std::string>{ScreenNavigation::kMenuScene});
  std::optional<CareerScoreDAO> scores;
  EXPECT_FALSE(ProtoIO::LoadFromFile("cs.bytes", scores) && scores->maxStageReached > 0);
}

TEST_F(HeadlessCareerTest, ALockedOrUnknownStageIsRefusedWithAFailure) {
  const Run locked = Play(5);
  EXPECT_TRUE(locked.quit);
  EXPECT_EQ(locked.exitCode, 2);
  ASSERT_EQ(locked.report.size(), 1u);
  EXPECT_EQ(locked.report[0].rfind("Career stage 5 ", 0), 0u) << locked.report[0];
  EXPECT_NE(locked.report[0].find("is locked"), std::string::npos);
  const Run unknown = Play(999);
  EXPECT_EQ(unknown.exitCode, 2);
}

}  // namespace
