/*
 * Runs the game's --season command inside the test process and checks what it leaves in the save
 * file. Play starts a run from a reset runtime, steps the engine until the command asks to quit,
 * and notes the scenes, screens and report lines met on the way; ReadSaved reads the event's entry
 * back from disk. The runs of a test share one data folder, so the second goes on from what the
 * first saved. Storage is flushed before a read, since the checks look at the file and not at the
 * game's memory.
 */
#include "shell/HeadlessSeason.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/seasons/CareerSeasonLayer.h"
#include "progression/seasons/SeasonTournamentLayer.h"
#include "save/records/TournamentCareerDAO.h"
#include "save/store/ProtoIO.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"

namespace {

using engine::CommandLine;

// The Ireland Open's entry as saved in "tournamentCareerStats.bytes".
struct Saved {
  bool found = false;
  int seasonId = -1;
  int intervalId = -1;
  // Stays -1 when no entry is found, which sets that case apart from stage 0, the event's first.
  int stageIndex = -1;
  bool started = false;
  bool finished = false;
  int timesPlayed = 0;
  int wins = 0;
};

Saved ReadSaved() {
  Saved saved;
  std::optional<TournamentCareerDAO> record;
  // Without a file or an active interval the defaults go back as they are, the played and won
  // counts included, even if the record holds statistics.
  if (!ProtoIO::LoadFromFile("tournamentCareerStats.bytes", record) || !record->activeSeasonInterval) return saved;
  saved.seasonId = record->activeSeasonInterval->seasonId;
  saved.intervalId = record->activeSeasonInterval->seasonIntervalId;
  for (const auto& entry : record->activeSeasonInterval->currentEvents) {
    if (!entry.eventInfo || entry.eventInfo->namedEventId != 0) continue;
    saved.found = true;
    saved.stageIndex = entry.stageIndex;
    saved.started = entry.isStarted;
    saved.finished = entry.isFinished;
  }
  for (const auto& stats : record->genericTournamentStats) {
    if (stats.eventId != 0) continue;
    saved.timesPlayed = stats.timesPlayed;
    saved.wins = stats.numberOfWins;
  }
  return saved;
}

class HeadlessSeasonTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    CommandLine::Clear();
  }
  // Play calls this too, so that a run starts from the saved files and not from settings a former
  // run left in memory.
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
    std::vector<std::string> scenes;
    std::optional<Saved> inMatch;  // read once the match scene plays
    bool calendarShown = false;
    bool eventScreenShown = false;
  };

  // One game run of --season on the test's data folder, from the menu scene to its quit.
  Run Play(int seed = 1) {
    Reset();
    CommandLine::Clear();
    CommandLine::Set("data-dir", dir.path().string());
    CommandLine::Set("season", std::string());
    EXPECT_TRUE(HeadlessSeason::Prepare());
    engine::Random::InitState(seed);
    GameScenes::Register();
    HeadlessSeason::Register();
    Run run;
    engine::LogCapture log;
    // Connected before the first load, so the menu counts as scenes[0]. The watcher writes into
    // run by reference, so run is declared ahead of it and outlives it.
    const engine::ScopedConnection watch =
        engine::SceneManager::sceneLoaded().Connect([&run](const std::string& scene) { run.scenes.push_back(scene); });
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    int matchFrames = 0;
    // At most 60 * 1800 = 108000 steps: a run that has not quit by then ends with quit false and
    // fails the test instead of hanging.
    for (int frame = 0; frame < 60 * 1800 && !engine::Application::quitRequested(); ++frame) {
      // Fetched again on each frame, because the menu scene is left for the match and loaded anew
      // afterwards.
      if (const auto nav = TableTennisMainNavigation::instance()) {
        if (nav->seasonLayer && nav->seasonLayer->activeInHierarchy()) run.calendarShown = true;
        const auto calendar =
            nav->seasonLayer ? nav->seasonLayer->GetComponent<CareerSeasonLayer>() : engine::Ref<CareerSeasonLayer>();
        if (calendar && calendar->tournamentLayer && calendar->tournamentLayer->gameObject()->activeInHierarchy()) {
          run.eventScreenShown = true;
        }
      }
      // The counter moves only while the match scene is active, and == 120 picks a single frame,
      // so the save is read once. A match that ends sooner leaves inMatch empty.
      if (engine::SceneManager::activeSceneName() == ScreenNavigation::kMatchScene && ++matchFrames == 120) {
        engine::Application::FlushStorage();
        run.inMatch = ReadSaved();
      }
      engine::Runtime::Step();
    }
    run.quit = engine::Application::quitRequested();
    run.exitCode = engine::Application::exitCode();
    for (const engine::LogLine& line : log.lines()) {
      // With position 0, rfind matches at the start of the line alone; both "Season result: ..."
      // and "Season: ..." pass.
      if (line.text.rfind("Season", 0) == 0) run.report.push_back(line.text);
    }
    engine::Application::FlushStorage();
    return run;
  }

  TempDataDir dir;
};

// The loop in the game's own scenes: the menu's Seasons entry, the calendar, the event screen's
// Play, the match scene (where the match is already booked as a loss), the win, and the calendar
// again with the event on its next stage; all read back from the saved season progress.
TEST_F(HeadlessSeasonTest, ASeasonMatchIsBookedAsALossAtItsStartAndAsAWinAtItsEnd) {
  const Run first = Play();
  ASSERT_TRUE(first.quit);
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_TRUE(first.calendarShown);
  EXPECT_TRUE(first.eventScreenShown);
  ASSERT_EQ(first.scenes.size(), 3u);
  EXPECT_EQ(first.scenes[0], ScreenNavigation::kMenuScene);
  EXPECT_EQ(first.scenes[1], ScreenNavigation::kMatchScene);
  EXPECT_EQ(first.scenes[2], ScreenNavigation::kMenuScene);
  ASSERT_TRUE(first.inMatch);
  EXPECT_TRUE(first.inMatch->found);
  EXPECT_TRUE(first.inMatch->started);
  EXPECT_TRUE(first.inMatch->finished) << "booked as a loss at the start";
  EXPECT_EQ(first.inMatch->stageIndex, 0);
  // The play is counted when the match starts, so the count is 1 before there is a result.
  EXPECT_EQ(first.inMatch->timesPlayed, 1);
  ASSERT_EQ(first.report.size(), 2u);
  EXPECT_EQ(first.report[0], "Season result: event 0 stage 0 won, wins 0, played 1");
  EXPECT_EQ(first.report[1], "Season: season 0 interval 0");
  const Saved afterWin = ReadSaved();
  EXPECT_EQ(afterWin.stageIndex, 1);
  EXPECT_TRUE(afterWin.started);
  EXPECT_FALSE(afterWin.finished) << "open again for its next stage";

  // The next run plays the next stage of the same event.
  const Run second = Play();
  ASSERT_TRUE(second.quit);
  EXPECT_EQ(second.exitCode, 0);
  ASSERT_EQ(second.report.size(), 2u);
  // Just the beginning is compared: the test accepts stage 1 won or lost.
  EXPECT_EQ(second.report[0].rfind("Season result: event 0 stage 1 ", 0), 0u) << second.report[0];
  EXPECT_EQ(ReadSaved().timesPlayed, 2);
}

}  // namespace
