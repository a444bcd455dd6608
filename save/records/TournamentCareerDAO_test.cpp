#include "save/records/TournamentCareerDAO.h"

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/proto/tournament_career.pb.h"
#include "save/records/testing/RecordCrossCheck.h"

namespace {

using Bytes = std::vector<uint8_t>;
using record_check::Row;

class TournamentCareerRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(TournamentCareerRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

using Career = TournamentCareerDAO;
INSTANTIATE_TEST_SUITE_P(
    Records, TournamentCareerRecordsTest,
    ::testing::Values(Row<Career, wirecheck::TournamentCareerDAO>(),
                      Row<Career::GenericEventStats, wirecheck::TournamentCareerDAO_GenericEventStats>(),
                      Row<Career::NamedEventPerformance, wirecheck::TournamentCareerDAO_NamedEventPerformance>(),
                      Row<Career::ActiveSeasonInterval, wirecheck::TournamentCareerDAO_ActiveSeasonInterval>(),
                      Row<Career::ActiveSeasonInterval::ActiveEvent,
                          wirecheck::TournamentCareerDAO_ActiveSeasonInterval_ActiveEvent>()),
    record_check::CaseName);

TournamentCareerDAO::ActiveSeasonInterval::ActiveEvent Event(int32_t id) {
  TournamentCareerDAO::ActiveSeasonInterval::ActiveEvent e;
  e.eventInfo.emplace().namedEventId = id;
  return e;
}

TEST(TournamentCareerRecord, AFreshRecordWritesOnlyTheIntervalWithItsEvents) {
  TournamentCareerDAO fresh;
  auto& interval = fresh.activeSeasonInterval.emplace();
  interval.seasonId = 1;
  interval.seasonIntervalId = 2;
  interval.currentEvents = {Event(7), Event(0)};
  const auto bytes = ProtoSerializer::Encode(fresh);
  ASSERT_TRUE(bytes.has_value());
  // 3: {1: 1, 2: 2, 3: {1: {1: 7}}, 3: {1: {}}}
  EXPECT_EQ(*bytes,
            Bytes({0x1A, 0x0E, 0x08, 0x01, 0x10, 0x02, 0x1A, 0x04, 0x0A, 0x02, 0x08, 0x07, 0x1A, 0x02, 0x0A, 0x00}));

  wirecheck::TournamentCareerDAO reference;
  ASSERT_TRUE(reference.ParseFromArray(bytes->data(), static_cast<int>(bytes->size())));
  EXPECT_EQ(reference.SerializeAsString(), std::string(bytes->begin(), bytes->end()));
  EXPECT_EQ(reference.activeseasoninterval().currentevents(0).eventinfo().namedeventid(), 7);
  EXPECT_TRUE(reference.activeseasoninterval().currentevents(1).has_eventinfo());

  auto back = ProtoSerializer::Decode<TournamentCareerDAO>(*bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, fresh);
  EXPECT_TRUE(back->activeSeasonInterval->currentEvents[1].eventInfo.has_value()) << "an empty nested record stays";
}

TEST(TournamentCareerRecord, EveryMemberRoundTrips) {
  TournamentCareerDAO full;
  full.genericTournamentStats = {{1, 2, 3, 4}, {}};
  full.namedTournamentPerformances = {{5, -6}};
  auto& interval = full.activeSeasonInterval.emplace();
  auto e = Event(9);
  e.isStarted = true;
  e.isFinished = true;
  e.stageIndex = 3;
  interval.currentEvents = {e};
  const auto bytes = ProtoSerializer::Encode(full);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(ProtoSerializer::Decode<TournamentCareerDAO>(*bytes), full);

  wirecheck::TournamentCareerDAO reference;
  ASSERT_TRUE(reference.ParseFromArray(bytes->data(), static_cast<int>(bytes->size())));
  EXPECT_EQ(reference.generictournamentstats(0).numberoflosses(), 4);
  EXPECT_EQ(reference.namedtournamentperformances(0).score(), -6);
  EXPECT_EQ(reference.activeseasoninterval().currentevents(0).stageindex(), 3);
  EXPECT_EQ(reference.SerializeAsString(), std::string(bytes->begin(), bytes->end()));
}

TEST(TournamentCareerRecord, ReopenedEventsFullIndexesAndEmptyIntervalsReadBackAsWritten) {
  struct Case {
    const char* what;
    TournamentCareerDAO::ActiveSeasonInterval::ActiveEvent event;
    Bytes bytes;
  };
  auto reopened = Event(4);
  reopened.isStarted = true;
  reopened.isFinished = false;
  auto full = Event(4);
  full.stageIndex = 5;
  const Case cases[] = {
      {"re-opened event: no isFinished", reopened, {0x0A, 0x02, 0x08, 0x04, 0x10, 0x01}},
      {"stage index at the event's count is not bounded", full, {0x0A, 0x02, 0x08, 0x04, 0x20, 0x05}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ProtoSerializer::Encode(c.event), c.bytes);
    EXPECT_EQ(ProtoSerializer::Decode<TournamentCareerDAO::ActiveSeasonInterval::ActiveEvent>(c.bytes), c.event);
  }
  // An interval without events: its list reads back empty (absent).
  TournamentCareerDAO career;
  career.activeSeasonInterval.emplace();
  EXPECT_EQ(ProtoSerializer::Encode(career), Bytes({0x1A, 0x00}));
  auto back = ProtoSerializer::Decode<TournamentCareerDAO>(Bytes{0x1A, 0x00});
  ASSERT_TRUE(back.has_value() && back->activeSeasonInterval.has_value());
  EXPECT_TRUE(back->activeSeasonInterval->currentEvents.empty());
}

}  // namespace
