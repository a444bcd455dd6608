/*
 * Runs TournamentCareerStats against a data directory of its own and checks the record both in
 * memory and as it comes back from the file. The first tests cover the three ways a load can go:
 * no file, a readable file and an unreadable one. The later ones install a tiny calendar and
 * events asset as the shared instances, then feed match results through ReportGameStarted and
 * AdvanceActiveEvent. Those instances must be in place before a TournamentCareerStats is
 * constructed, because its start record is taken from the calendar.
 */
#include "progression/seasons/TournamentCareerStats.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/testing/TempDataDir.h"
#include "progression/seasons/EventsDB.h"
#include "progression/seasons/SeasonDefinitions.h"
#include "save/records/TournamentCareerDAO.h"
#include "save/store/ProtoIO.h"

namespace {

class TournamentCareerStatsTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture object for each test, so neither the directory nor the
  // captured log is shared between tests.
  TempDataDir dir;
  engine::LogCapture log;
};

TEST_F(TournamentCareerStatsTest, AMissingFileGivesTheStartRecordWrittenAtOnce) {
  TournamentCareerStats stats;
  EXPECT_TRUE(log.Has("creating TournamentCareerDAO"));
  EXPECT_TRUE(stats.TournamentCareer().activeSeasonInterval.has_value());
  EXPECT_TRUE(stats.TournamentCareer().genericTournamentStats.empty());
  // Reads the file through ProtoIO directly: a second TournamentCareerStats would create a missing
  // file itself and so hide that the first had not written it.
  std::optional<TournamentCareerDAO> saved;
  ASSERT_TRUE(ProtoIO::LoadFromFile(TournamentCareerStats::kFileName, saved));
  EXPECT_EQ(*saved, stats.TournamentCareer());
}

TEST_F(TournamentCareerStatsTest, ASavedRecordIsLoadedAndChangesAreSaved) {
  TournamentCareerDAO record;
  record.genericTournamentStats.push_back({3, 4, 1, 0});
  ASSERT_TRUE(ProtoIO::SaveToFile(TournamentCareerStats::kFileName, record));
  TournamentCareerStats stats;
  // The creation message is logged when a start record is made, so its absence shows that the
  // stored record was used.
  EXPECT_FALSE(log.Has("creating TournamentCareerDAO"));
  EXPECT_EQ(stats.TournamentCareer(), record);

  // The value 5 occurs nowhere in the stored row, so reading it back can only come from the Save
  // below.
  stats.TournamentCareer().genericTournamentStats[0].timesPlayed = 5;
  stats.Save();
  TournamentCareerStats again;
  EXPECT_EQ(again.TournamentCareer().genericTournamentStats[0].timesPlayed, 5);
}

TEST_F(TournamentCareerStatsTest, AnUnreadableFileIsKeptAside) {
  {
    // The inner block closes the stream, so both bytes are on disk before the constructor reads
    // the file.
    std::ofstream out(dir.File(TournamentCareerStats::kFileName), std::ios::binary);
    out << '\x0A' << '\x05';  // a list element longer than the file
  }
  TournamentCareerStats stats;
  // Both names must exist: the bad content under the longer one, and the newly written start
  // record under the usual one.
  EXPECT_TRUE(std::filesystem::exists(dir.File("tournamentCareerStats.bytes.unreadable")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("tournamentCareerStats.bytes")));
  EXPECT_TRUE(stats.TournamentCareer().activeSeasonInterval.has_value());
}

// Progress over season events whose definitions come from a small events asset.
class SeasonEventProgressTest : public TournamentCareerStatsTest {
 protected:
  using Score = TournamentCareerStats::EventScore;

  void SetUp() override {
    // A calendar whose first interval offers nothing: the entries come from the results alone.
    auto calendar = std::make_shared<SeasonDefinitions>();
    // One season with one interval and no events gives a start record with an interval but no
    // entries. The entry counts checked later therefore show only what AdvanceActiveEvent added.
    calendar->seasons.emplace_back().seasonIntervals.emplace_back();
    SeasonDefinitions::SetInstance(calendar);
    auto db = std::make_shared<EventsDB>();
    Events::Tournament threeStages;
    threeStages.eventId = Events::EventDefinitionId::TwoStarTournament;
    // With three stages, the win that takes stageIndex from 2 to 3 is the one that finishes the
    // event.
    threeStages.tournamentStages.resize(3);
    db->tournaments.push_back(threeStages);
    EventsDB::SetInstance(db);
    event.namedEventId = SeasonDefinitions::NamedEventId::GermanyOpen;
    event.eventDefinitionId = Events::EventDefinitionId::TwoStarTournament;
  }
  // The instances are shared by the whole process; left in place, they would reach tests that run
  // later.
  void TearDown() override {
    EventsDB::ResetInstance();
    SeasonDefinitions::ResetInstance();
  }

  // A match of the event starts: counted, and recorded as lost in advance.
  static void StartMatch(TournamentCareerStats& stats, const SeasonDefinitions::SeasonEvent& e) {
    // The advance loss finishes the entry without moving its stage, so a match that is abandoned
    // already counts as lost. A win reported afterwards clears the finished mark and moves the
    // stage on.
    stats.ReportGameStarted(e);
    stats.AdvanceActiveEvent(e, Score::NotRanked, false);
  }
  // The record as it was saved.
  static TournamentCareerDAO Saved() {
    // Constructing a second object loads the file, so this shows what was written and not what the
    // tested object holds.
    TournamentCareerStats reloaded;
    return reloaded.TournamentCareer();
  }

  SeasonDefinitions::SeasonEvent event;
};

TEST_F(SeasonEventProgressTest, EachStageIsOneMatchAndTheFirstLossEndsTheEvent) {
  enum class Step { Start, Win, Loss };
  struct Row {
    std::string what;
    std::vector<Step> steps;
    int stageIndex;
    bool finished;
    int timesPlayed;
    int wins;
  };
  // Traced for "lost in the second stage": Start gives stage 0, finished, played 1; Win gives
  // stage 1, not finished; Start gives played 2, finished again; Loss leaves stage 1, finished. In
  // the last row the fourth win finds stage 3 already reached, so the stage stays 3 while the wins
  // go from 1 to 2.
  const std::vector<Row> rows = {
      {"started only", {Step::Start}, 0, true, 1, 0},
      {"first stage won", {Step::Start, Step::Win}, 1, false, 1, 0},
      {"two stages won", {Step::Start, Step::Win, Step::Start, Step::Win}, 2, false, 2, 0},
      {"tournament won", {Step::Start, Step::Win, Step::Start, Step::Win, Step::Start, Step::Win}, 3, true, 3, 1},
      {"lost in the second stage", {Step::Start, Step::Win, Step::Start, Step::Loss}, 1, true, 2, 0},
      {"second stage left before its end", {Step::Start, Step::Win, Step::Start}, 1, true, 2, 0},
      {"a won tournament won again",
       {Step::Start, Step::Win, Step::Start, Step::Win, Step::Start, Step::Win, Step::Start, Step::Win},
       3,
       true,
       4,
       2},
  };
  for (const Row& r : rows) {
    // Without this, a row would load the record saved by the row before it and its counts would
    // add up.
    std::filesystem::remove(dir.File(TournamentCareerStats::kFileName));
    TournamentCareerStats stats;
    for (Step step : r.steps) {
      if (step == Step::Start) {
        StartMatch(stats, event);
      } else {
        ASSERT_TRUE(stats.AdvanceActiveEvent(event, Score::NotRanked, step == Step::Win)) << r.what;
      }
    }
    const TournamentCareerDAO saved = Saved();
    // No row calls Save, so equality shows that the reporting calls wrote their own changes.
    EXPECT_EQ(saved, stats.TournamentCareer()) << r.what;
    ASSERT_TRUE(saved.activeSeasonInterval) << r.what;
    ASSERT_EQ(saved.activeSeasonInterval->currentEvents.size(), 1u) << r.what;
    const auto& entry = saved.activeSeasonInterval->currentEvents[0];
    ASSERT_TRUE(entry.eventInfo);
    EXPECT_EQ(entry.eventInfo->namedEventId, 1) << r.what;
    EXPECT_EQ(entry.eventInfo->score, 6) << r.what;
    EXPECT_EQ(entry.stageIndex, r.stageIndex) << r.what;
    EXPECT_TRUE(entry.isStarted) << r.what;
    EXPECT_EQ(entry.isFinished, r.finished) << r.what;
    ASSERT_EQ(saved.genericTournamentStats.size(), 1u) << r.what;
    EXPECT_EQ(saved.genericTournamentStats[0].eventId, 1);
    EXPECT_EQ(saved.genericTournamentStats[0].timesPlayed, r.timesPlayed) << r.what;
    // Wins count whole tournaments, not matches: two stages won still gives 0.
    EXPECT_EQ(saved.genericTournamentStats[0].numberOfWins, r.wins) << r.what;
    // Every finished run leaves at least the not-ranked result as the event's best.
    ASSERT_EQ(saved.namedTournamentPerformances.size(), 1u) << r.what;
    EXPECT_EQ(saved.namedTournamentPerformances[0].score, 6) << r.what;
  }
}

// Semifinals (8) must survive the lower Quarterfinals (7) and yield to Won (10), in one entry
// throughout. The checks read memory because this update does not save.
TEST_F(SeasonEventProgressTest, BestResultOfANamedEventIsKept) {
  TournamentCareerStats stats;
  const auto id = SeasonDefinitions::NamedEventId::IrelandOpen;
  stats.UpdateStatsForNamedEventRecord(id, Score::Semifinals);
  stats.UpdateStatsForNamedEventRecord(id, Score::Quarterfinals);
  ASSERT_EQ(stats.TournamentCareer().namedTournamentPerformances.size(), 1u);
  EXPECT_EQ(stats.TournamentCareer().namedTournamentPerformances[0].score, 8);
  stats.UpdateStatsForNamedEventRecord(id, Score::Won);
  EXPECT_EQ(stats.TournamentCareer().namedTournamentPerformances[0].score, 10);
}

TEST_F(SeasonEventProgressTest, AnEventWithoutEntryOrIntervalGetsOne) {
  TournamentCareerStats stats;
  stats.TournamentCareer().activeSeasonInterval.reset();
  EXPECT_EQ(stats.GetActiveEvent(event.namedEventId), nullptr);
  // With the interval gone, the call has to create both an interval and the entry. The win takes
  // stage 0 to 1 of 3, so the event stays open, yet the score passed with it (9) is already
  // stored.
  ASSERT_TRUE(stats.AdvanceActiveEvent(event, Score::Finals, true));
  const TournamentCareerStats::ActiveEvent* entry = stats.GetActiveEvent(event.namedEventId);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->stageIndex, 1);
  EXPECT_FALSE(entry->isFinished);
  EXPECT_EQ(entry->eventInfo->score, 9);
  // An entry of another event is left alone.
  EXPECT_EQ(stats.GetActiveEvent(SeasonDefinitions::NamedEventId::IrelandOpen), nullptr);
  EXPECT_EQ(Saved(), stats.TournamentCareer());
}

TEST_F(SeasonEventProgressTest, AnEventWhoseDefinitionIsMissingIsNotRecorded) {
  TournamentCareerStats stats;
  const TournamentCareerDAO before = stats.TournamentCareer();
  SeasonDefinitions::SeasonEvent unknown = event;
  // The installed events asset holds only the two-star tournament, so this definition cannot be
  // found. The named event id stays 1, which is why the message names event 1 and definition 2.
  unknown.eventDefinitionId = Events::EventDefinitionId::ThreeStarTournament;
  EXPECT_FALSE(stats.AdvanceActiveEvent(unknown, Score::NotRanked, true));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Season event 1 not recorded: no event definition 2"));
  EXPECT_EQ(stats.TournamentCareer(), before);
  EXPECT_EQ(Saved(), before);
}

}  // namespace
