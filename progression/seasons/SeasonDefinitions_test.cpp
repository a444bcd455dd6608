/*
 * Tests stage tiers, the season calendar, the career progress built on it and the controller that
 * moves a finished interval on. The tier tests use plain objects, while the calendar tests share a
 * fixture that installs a small calendar and one tournament as the assets in force and then drives
 * progress through its public calls. Several tests construct a second TournamentCareerStats to see
 * what was really saved. The last test loads the shipped assets instead and checks that their ids
 * and indexes refer to each other correctly.
 */
#include "progression/seasons/SeasonDefinitions.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "progression/seasons/EventsDB.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/seasons/TournamentCareerStats.h"
#include "progression/seasons/TournamentController.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/store/ProtoIO.h"

namespace {

using Id = SeasonDefinitions::SeasonIntervalId;
using Named = SeasonDefinitions::NamedEventId;
using SeasonId = SeasonDefinitions::SeasonId;

// Tier i gets the i-th maximum and i + 1 coins, so {0, 2, 5} yields tiers paying 1, 2 and 3 coins,
// and the coins show which tier was chosen.
Events::EventStage StageWithMaxima(const std::vector<int>& maxima) {
  Events::EventStage stage;
  for (size_t i = 0; i < maxima.size(); ++i) {
    Events::EventStage::StageTier& tier = stage.tiers.emplace_back();
    tier.MaxWinsInclusive = maxima[i];
    tier.coinsForWin = static_cast<int>(i) + 1;  // tells the tiers apart
  }
  return stage;
}

TEST(StageTierTest, TheFirstTierWhoseMaximumCoversTheWinsElseTheLast) {
  const Events::EventStage stage = StageWithMaxima({0, 2, 5});
  struct Row {
    int wins;
    int coins;
  };
  // With maxima 0, 2 and 5, one win passes over the first tier and lands in the second, and three
  // wins land in the third. Six and nine wins exceed every maximum and stay in the last tier,
  // while -1 is already covered by the first.
  for (const Row& r : {Row{-1, 1}, Row{0, 1}, Row{1, 2}, Row{2, 2}, Row{3, 3}, Row{5, 3}, Row{6, 3}, Row{9, 3}}) {
    ASSERT_NE(stage.GetActiveTier(r.wins), nullptr);
    EXPECT_EQ(stage.GetActiveTier(r.wins)->coinsForWin, r.coins) << r.wins << " wins";
  }
  const Events::EventStage one = StageWithMaxima({0});
  // A lone tier serves any number of wins, even far above its maximum of 0. Comparing addresses
  // shows that the stage's own tier is returned, not a copy.
  for (int wins : {0, 1, 100}) EXPECT_EQ(one.GetActiveTier(wins), &one.tiers[0]) << wins;
  EXPECT_EQ(Events::EventStage().GetActiveTier(0), nullptr);
}

TEST(StageTierTest, StagesAreClampedToTheList) {
  Events::Tournament tournament;
  tournament.eventId = Events::EventDefinitionId::ThreeStarTournament;
  tournament.tournamentStages.resize(3);
  // Of three stages, index -4 is raised to 0 and index 7 lowered to 2. Only a tournament without
  // stages gives null, as the last check shows.
  EXPECT_EQ(tournament.GetStage(-4), &tournament.tournamentStages[0]);
  EXPECT_EQ(tournament.GetStage(1), &tournament.tournamentStages[1]);
  EXPECT_EQ(tournament.GetStage(7), &tournament.tournamentStages[2]);
  EXPECT_EQ(tournament.starCount(), 2);
  EXPECT_EQ(Events::Tournament().GetStage(0), nullptr);
}

// A calendar of two seasons of three intervals (ids 0, 1, 2), each with the two named events.
class CalendarTest : public SavedPlayerTest {
 protected:
  // The base class is set up first and torn down last, so the test assets are in force only while
  // the saved-player environment exists.
  void SetUp() override {
    SavedPlayerTest::SetUp();
    calendar = std::make_shared<SeasonDefinitions>();
    for (SeasonId season : {SeasonId::Season1, SeasonId::Season2}) {
      SeasonDefinitions::Season& s = calendar->seasons.emplace_back();
      s.seasonId = season;
      for (Id id : {Id::Interval1, Id::Interval2, Id::Interval3}) {
        SeasonDefinitions::SeasonInterval& interval = s.seasonIntervals.emplace_back();
        interval.intervalId = id;
        for (Named named : {Named::IrelandOpen, Named::GermanyOpen}) {
          // Only the name is set, so both events keep the default definition OneStarTournament.
          // They therefore share one event definition while having separate progress entries.
          interval.eventsForInterval.emplace_back().namedEventId = named;
        }
      }
    }
    SeasonDefinitions::SetInstance(calendar);
    auto events = std::make_shared<EventsDB>();
    // Two stages matter to the tests: winning the first one leaves an event started but not
    // finished, whereas a loss finishes it at any stage.
    events->tournaments.emplace_back().tournamentStages.resize(2);
    EventsDB::SetInstance(events);
  }
  void TearDown() override {
    EventsDB::ResetInstance();
    SeasonDefinitions::ResetInstance();
    SavedPlayerTest::TearDown();
  }

  TournamentCareerStats& Progress() { return *ZbPlayerSettings::instance().careerStatsManager(); }
  // Takes list positions, not ids. In this calendar the two agree, since the seasons and intervals
  // are added in id order.
  void Begin(int season, int interval) {
    const SeasonDefinitions::Season& s = calendar->seasons[static_cast<size_t>(season)];
    Progress().BeginSeasonInterval(s, s.seasonIntervals[static_cast<size_t>(interval)]);
  }
  std::pair<int, int> Active() { return {Progress().GetActiveSeasonId(), Progress().GetActiveIntervalId()}; }
  // Both events of the active interval played and lost.
  void FinishActiveInterval() {
    // The interval is looked up from the active ids, so the helper works after any Begin. A failed
    // ASSERT in here returns from the helper only, and the calling test goes on.
    const auto* interval = calendar->GetIntervalForIds(static_cast<SeasonId>(Progress().GetActiveSeasonId()),
                                                       static_cast<Id>(Progress().GetActiveIntervalId()));
    ASSERT_NE(interval, nullptr);
    for (const auto& event : interval->eventsForInterval) {
      ASSERT_TRUE(Progress().AdvanceActiveEvent(event, TournamentCareerStats::EventScore::NotRanked, false));
    }
  }

  std::shared_ptr<SeasonDefinitions> calendar;
};

TEST_F(CalendarTest, LookUpsFindTheFirstMatchOrNothing) {
  EXPECT_EQ(calendar->GetSeasonIndex(SeasonId::Season2), 1);
  EXPECT_EQ(calendar->GetSeason(SeasonId::Season2), &calendar->seasons[1]);
  EXPECT_EQ(calendar->GetSeason(static_cast<SeasonId>(5)), nullptr);
  EXPECT_EQ(SeasonDefinitions::GetIntervalIndex(calendar->seasons[0], Id::Interval3), 2);
  // Interval13 is a valid enumerator that this three-interval calendar lacks, so it stands for an
  // id that is not found.
  EXPECT_EQ(SeasonDefinitions::GetIntervalIndex(calendar->seasons[0], Id::Interval13), -1);
  EXPECT_EQ(calendar->GetIntervalForIds(SeasonId::Season2, Id::Interval2), &calendar->seasons[1].seasonIntervals[1]);
  EXPECT_EQ(calendar->GetIntervalForIds(SeasonId::Season2, Id::Interval13), nullptr);
  EXPECT_EQ(calendar->GetIntervalForIds(static_cast<SeasonId>(5), Id::Interval1), nullptr);
}

TEST_F(CalendarTest, TheNextIntervalMovesOnAndWrapsAfterTheLastSeason) {
  struct Row {
    SeasonId season;
    Id interval;
    int nextSeason;
    int nextInterval;
  };
  // The first two rows stay within Season1, the third crosses to Season2 and the fourth wraps to
  // the start. In the last row the id is not in Season2, so its index is -1 and the next position
  // is 0 of that same season.
  for (const Row& r : {Row{SeasonId::Season1, Id::Interval1, 0, 1}, Row{SeasonId::Season1, Id::Interval2, 0, 2},
                       Row{SeasonId::Season1, Id::Interval3, 1, 0}, Row{SeasonId::Season2, Id::Interval3, 0, 0},
                       Row{SeasonId::Season2, Id::Interval13, 1, 0}}) {
    const SeasonDefinitions::NextIntervalInfo next = calendar->GetInfoForNextInterval(r.season, r.interval);
    const auto& season = calendar->seasons[static_cast<size_t>(r.nextSeason)];
    EXPECT_EQ(next.season, &season) << static_cast<int>(r.season) << "/" << static_cast<int>(r.interval);
    EXPECT_EQ(next.seasonInterval, &season.seasonIntervals[static_cast<size_t>(r.nextInterval)])
        << static_cast<int>(r.season) << "/" << static_cast<int>(r.interval);
  }
  EXPECT_EQ(calendar->GetInfoForNextInterval(static_cast<SeasonId>(5), Id::Interval1).season, nullptr);
}

TEST_F(CalendarTest, TheNextIntervalOfARecordIsFoundByIdentity) {
  const auto& first = calendar->seasons[0];
  EXPECT_EQ(first.GetNextInterval(&first.seasonIntervals[0]), &first.seasonIntervals[1]);
  EXPECT_EQ(first.GetNextInterval(&first.seasonIntervals[2]), nullptr);
  // The same id in another season is another record.
  EXPECT_EQ(first.GetNextInterval(&calendar->seasons[1].seasonIntervals[0]), nullptr);
}

TEST_F(CalendarTest, AFreshStartOpensTheFirstIntervalWithAnEntryPerEvent) {
  const TournamentCareerDAO& record = Progress().TournamentCareer();
  ASSERT_TRUE(record.activeSeasonInterval);
  EXPECT_EQ(Active(), std::make_pair(0, 0));
  ASSERT_EQ(record.activeSeasonInterval->currentEvents.size(), 2u);
  for (const auto& entry : record.activeSeasonInterval->currentEvents) {
    EXPECT_EQ(entry.stageIndex, 0);
    EXPECT_FALSE(entry.isStarted);
    EXPECT_FALSE(entry.isFinished);
  }
  // Entries follow the order of the calendar's events, so the second one carries the id of
  // GermanyOpen, 1.
  EXPECT_EQ(record.activeSeasonInterval->currentEvents[1].eventInfo->namedEventId, 1);
  EXPECT_TRUE(record.genericTournamentStats.empty());
  EXPECT_TRUE(record.namedTournamentPerformances.empty());
  // Reads the file directly rather than through the statistics class, which proves that the fresh
  // record was written to storage and not just held in memory.
  std::optional<TournamentCareerDAO> saved;
  ASSERT_TRUE(ProtoIO::LoadFromFile(TournamentCareerStats::kFileName, saved));
  EXPECT_EQ(*saved, record);
}

TEST_F(CalendarTest, BeginningAnIntervalDropsTheEntriesOfThePreviousOneAndSaves) {
  // Finishing the events first makes the later check meaningful: entries that were started must be
  // replaced by new ones that are not.
  FinishActiveInterval();
  Begin(1, 2);
  EXPECT_EQ(Active(), std::make_pair(1, 2));
  for (const auto& entry : Progress().TournamentCareer().activeSeasonInterval->currentEvents) {
    EXPECT_FALSE(entry.isStarted);
  }
  // A new object reads the saved record, so equality here shows that beginning an interval saves
  // without a further call.
  TournamentCareerStats reloaded;
  EXPECT_EQ(reloaded.TournamentCareer(), Progress().TournamentCareer());
  // The statistics stay.
  EXPECT_EQ(reloaded.GetStatsForEvent(Events::EventDefinitionId::OneStarTournament)->timesPlayed, 0);
  EXPECT_NE(reloaded.GetNamedEventStats(Named::GermanyOpen), nullptr);
  // No event in the fixture uses TwoStarTournament, so no statistics exist for it and the look-up
  // gives null.
  EXPECT_EQ(reloaded.GetStatsForEvent(Events::EventDefinitionId::TwoStarTournament), nullptr);
}

TEST_F(CalendarTest, TheNextSeasonBeginsAtTheFirstIntervalOfTheSeasonAfterTheActiveInterval) {
  struct Row {
    int season, interval;
    std::pair<int, int> after;
  };
  // The target is the first interval of whichever season holds the next interval. From 0/1 the
  // next is 0/2, still season 0, so progress returns to 0/0. From 0/2 the next is 1/0, so season 1
  // begins, and from 1/2 the calendar wraps to season 0.
  for (const Row& r : {Row{0, 1, {0, 0}}, Row{0, 2, {1, 0}}, Row{1, 2, {0, 0}}, Row{1, 0, {1, 0}}}) {
    Begin(r.season, r.interval);
    FinishActiveInterval();
    ASSERT_TRUE(Progress().AdvanceToNextSeason());
    EXPECT_EQ(Active(), r.after) << r.season << "/" << r.interval;
    // The same named event is offered in every interval, so an entry that is not started shows the
    // old one was not carried over.
    EXPECT_FALSE(Progress().GetActiveEvent(Named::IrelandOpen)->isStarted);
  }
}

TEST_F(CalendarTest, IntervalPropertiesCompareTheIntervalIdAlone) {
  Begin(0, 1);
  struct Row {
    int season, interval;
    bool current, after, before;
  };
  // Interval 1 of season 0 is active, yet interval 1 of season 1 also counts as current and its
  // interval 2 as later, because the season plays no part in the comparison.
  for (const Row& r : {Row{0, 0, false, false, true}, Row{0, 1, true, false, false}, Row{0, 2, false, true, false},
                       Row{1, 1, true, false, false}, Row{1, 2, false, true, false}}) {
    const auto& interval =
        calendar->seasons[static_cast<size_t>(r.season)].seasonIntervals[static_cast<size_t>(r.interval)];
    EXPECT_EQ(interval.isCurrentInterval(), r.current) << r.season << "/" << r.interval;
    EXPECT_EQ(interval.isAfterCurrentInterval(), r.after) << r.season << "/" << r.interval;
    EXPECT_EQ(interval.isBeforeCurrentInterval(), r.before) << r.season << "/" << r.interval;
  }
}

TEST_F(CalendarTest, AllEventsArePlayedWhenEveryEntryIsStartedAndFinished) {
  const auto& interval = calendar->seasons[0].seasonIntervals[0];
  EXPECT_FALSE(interval.isPlayedAllEvents());
  EXPECT_FALSE(TournamentController::IsSeasonIntervalFinished());
  // Started and open again after a won first stage.
  ASSERT_TRUE(
      Progress().AdvanceActiveEvent(interval.eventsForInterval[0], TournamentCareerStats::EventScore::NotRanked, true));
  EXPECT_FALSE(interval.isPlayedAllEvents());
  // The first event now loses in its second stage and the other in its first. Both end up
  // finished, although they stopped at different stages.
  FinishActiveInterval();
  EXPECT_TRUE(interval.isPlayedAllEvents());
  EXPECT_TRUE(TournamentController::IsSeasonIntervalFinished());
  // An event added to the definition after the record was saved has no entry.
  calendar->seasons[0].seasonIntervals[0].eventsForInterval.emplace_back().namedEventId = static_cast<Named>(7);
  // The id 7 matches no saved entry, so the interval is open again. The reference stays valid
  // because only the event list inside the interval grew, not the list of intervals.
  EXPECT_FALSE(interval.isPlayedAllEvents());
  EXPECT_FALSE(TournamentController::IsSeasonIntervalFinished());
}

TEST_F(CalendarTest, AnIntervalWithFewerEntriesThanEventsIsNotFinished) {
  FinishActiveInterval();
  // Taken by reference, so removing an entry changes the live record: one entry remains for two
  // defined events.
  auto& events = Progress().TournamentCareer().activeSeasonInterval->currentEvents;
  events.pop_back();
  EXPECT_FALSE(TournamentController::IsSeasonIntervalFinished());
  // Without events and without entries the interval is over; it reads back without a list.
  calendar->seasons[0].seasonIntervals[0].eventsForInterval.clear();
  Begin(0, 0);
  TournamentCareerStats reloaded;
  EXPECT_TRUE(reloaded.TournamentCareer().activeSeasonInterval->currentEvents.empty());
  EXPECT_EQ(reloaded.GetActiveEvent(Named::IrelandOpen), nullptr);
  // The reloaded statistics are passed in explicitly, so this check uses the saved record, while
  // the controller below uses the player's own.
  EXPECT_TRUE(calendar->seasons[0].seasonIntervals[0].isPlayedAllEvents(&reloaded));
  EXPECT_TRUE(TournamentController::IsSeasonIntervalFinished());
}

TEST_F(CalendarTest, TheControllerAdvancesAFinishedIntervalWhenEnabled) {
  Begin(1, 2);
  auto go = engine::GameObject::Create("Controller");
  // The component is added while the object is inactive, so the first activation afterwards is the
  // enabling under test.
  go->SetActive(false);
  go->AddComponent<TournamentController>();
  go->SetActive(true);
  EXPECT_EQ(Active(), std::make_pair(1, 2)) << "an open interval stays";
  FinishActiveInterval();
  // Capture starts after the first activation, so the logged text can only come from finishing the
  // events or from the second activation. Switching the object off and on enables the controller
  // again.
  engine::LogCapture log;
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(log.Has("advancing"));
  EXPECT_EQ(Active(), std::make_pair(0, 0)) << "wrapped after the last season";
}

TEST_F(CalendarTest, AStageResultReportedByNameGoesToTheActiveIntervalsEvent) {
  TournamentController::ReportEventStageFinished(Named::GermanyOpen, TournamentCareerStats::EventScore::Finals, true);
  const auto* entry = Progress().GetActiveEvent(Named::GermanyOpen);
  ASSERT_NE(entry, nullptr);
  // The won stage moves the entry from stage 0 to stage 1 of 2, so the event remains open and
  // counts as active.
  EXPECT_EQ(entry->stageIndex, 1);
  EXPECT_TRUE(TournamentController::IsAnyEventActive());
  // A name the interval does not offer changes nothing.
  const TournamentCareerDAO before = Progress().TournamentCareer();
  TournamentController::ReportEventStageFinished(static_cast<Named>(7), TournamentCareerStats::EventScore::Won, true);
  EXPECT_EQ(Progress().TournamentCareer(), before);
}

// The shipped calendar and events keep the invariants the screens rely on.
TEST(ShippedSeasonsTest, TheCalendarEventsAndTiersResolve) {
  // These are loaded by asset name rather than taken from the singletons, so no test instance can
  // stand in for the shipped data.
  auto calendar = engine::Resources::Load<SeasonDefinitions>(SeasonDefinitions::kAssetName);
  auto events = engine::Resources::Load<EventsDB>(EventsDB::kAssetName);
  auto roster = engine::Resources::Load<PlayerDB>(PlayerDB::kAssetName);
  ASSERT_TRUE(calendar && events && roster);
  ASSERT_GE(calendar->seasons.size(), 2u);
  // One flag per event definition id, used as an index below. All three must be set at the end, so
  // a definition that no interval offers fails the test.
  std::vector<bool> tierUsed(3, false);
  for (const auto& season : calendar->seasons) {
    ASSERT_EQ(season.seasonIntervals.size(), 13u);
    for (size_t i = 0; i < season.seasonIntervals.size(); ++i) {
      const auto& interval = season.seasonIntervals[i];
      // The id of each interval must equal its position. Progress compares ids to tell earlier
      // from later, so a list out of order would show months on the wrong side of the current one.
      EXPECT_EQ(static_cast<size_t>(interval.intervalId), i);
      EXPECT_FALSE(interval.eventsForInterval.empty());
      for (const auto& event : interval.eventsForInterval) {
        const Events::EventDefinition* definition = events->GetEventById(event.eventDefinitionId);
        ASSERT_NE(definition, nullptr) << event.eventName;
        tierUsed[static_cast<size_t>(event.eventDefinitionId)] = true;
      }
    }
  }
  EXPECT_EQ(tierUsed, std::vector<bool>(3, true));
  for (const auto& tournament : events->tournaments) {
    ASSERT_FALSE(tournament.tournamentStages.empty());
    for (const auto& stage : tournament.tournamentStages) {
      ASSERT_FALSE(stage.tiers.empty()) << stage.stageName;
      for (const auto& tier : stage.tiers) {
        ASSERT_FALSE(tier.eligibleOpponents.empty()) << stage.stageName;
        const int index = tier.eligibleOpponents[0].playerDBIndex;
        // The opponent is stored as a position in the roster, so shortening the roster can break
        // an event that was not edited itself.
        EXPECT_TRUE(index >= 0 && index < static_cast<int>(roster->players.size())) << stage.stageName;
        EXPECT_GT(tier.coinsForWin, 0);
      }
      // The first tier is the roster's weakest player, the last a strong one.
      EXPECT_EQ(stage.tiers.front().eligibleOpponents[0].playerDBIndex, 0) << stage.stageName;
      EXPECT_GE(stage.tiers.back().eligibleOpponents[0].playerDBIndex, 3) << stage.stageName;
    }
  }
}

}  // namespace
