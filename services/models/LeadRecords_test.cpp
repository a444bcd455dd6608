#include "services/models/LeadRecords.h"

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/testing/RecordCrossCheck.h"
#include "services/models/proto/lead_records.pb.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::KeepingRow;

class LeadRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(LeadRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Records, LeadRecordsTest,
    ::testing::Values(
        KeepingRow<Lead, wirecheck::Lead>(), KeepingRow<Lead::Leaderboard, wirecheck::Lead_Leaderboard>(),
        KeepingRow<Lead::Leaderboard::Ranking, wirecheck::Lead_Leaderboard_Ranking>(),
        KeepingRow<Lead::Leaderboard::Prize, wirecheck::Lead_Leaderboard_Prize>(),
        KeepingRow<Lead::SegmentedLeaderboard, wirecheck::Lead_SegmentedLeaderboard>(),
        KeepingRow<Lead::SegmentedLeaderboard::RankRange, wirecheck::Lead_SegmentedLeaderboard_RankRange>(),
        KeepingRow<Lead::SegmentedLeaderboard::RankRange::Prizes,
                   wirecheck::Lead_SegmentedLeaderboard_RankRange_Prizes>(),
        KeepingRow<CombinationLeads, wirecheck::CombinationLeads>()),
    record_check::CaseName);

TEST(LeadRecordsBytes, EmptyTextsAreLeftOutAndReadBackEmpty) {
  Lead::Leaderboard::Ranking ranking;
  ranking.name = "";
  ranking.imageUrl = "";
  ranking.rank2 = "r";
  ranking.leaderboardIndex = -1;
  const Bytes bytes = Encoded(ranking);
  EXPECT_EQ(bytes, (Bytes{0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0xA2, 0x01, 0x01, 'r'}));
  EXPECT_EQ(Decoded<Lead::Leaderboard::Ranking>(bytes), ranking);
}

TEST(LeadRecordsBytes, UnknownFieldsOfNestedRepliesStayWithTheirRecord) {
  // A board whose player ranking carries field 15 (unknown), then board field 9 (unknown).
  const Bytes board = {0x1A, 0x05, 0x0A, 0x01, 'p', 0x78, 0x07, 0x48, 0x02, 0x30, 0x04};
  const auto read = Decoded<Lead::Leaderboard>(board);
  ASSERT_TRUE(read.player);
  EXPECT_EQ(read.player->name, "p");
  EXPECT_EQ(read.player->extensions, (Bytes{0x78, 0x07}));
  EXPECT_EQ(read.extensions, (Bytes{0x48, 0x02}));
  EXPECT_EQ(read.totalInLead, 4);
  // Known members in tag order, each record's kept fields after its own members.
  EXPECT_EQ(Encoded(read), (Bytes{0x1A, 0x05, 0x0A, 0x01, 'p', 0x78, 0x07, 0x30, 0x04, 0x48, 0x02}));
}

TEST(LeadRecordsBytes, SegmentedReplySurvivesARoundTripValueByValue) {
  CombinationLeads leads;
  leads.competitionIndex = 12;
  leads.compEndTimestamp = 86400;
  auto& board = leads.segmentedLeaderboards.emplace_back();
  board.name = "Weekly";
  auto& range = board.rankRange.emplace_back();
  range.name = "Top 5%";
  range.prizes.emplace().rewards = "coins=100,zbdollars=2";
  range.players.emplace_back().playerId = "p1";
  board.winnings.emplace().prize_cash = 5;
  leads.nonSegmentedLeaderboards.emplace_back().totalInLead = 30;

  const Bytes bytes = Encoded(leads);
  EXPECT_EQ(Decoded<CombinationLeads>(bytes), leads);

  wirecheck::CombinationLeads theirs;
  ASSERT_TRUE(theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_EQ(theirs.competitionindex(), 12);
  EXPECT_EQ(theirs.compendtimestamp(), 86400);
  ASSERT_EQ(theirs.segmentedleaderboards_size(), 1);
  const auto& b = theirs.segmentedleaderboards(0);
  EXPECT_EQ(b.name(), "Weekly");
  ASSERT_EQ(b.rankrange_size(), 1);
  EXPECT_EQ(b.rankrange(0).name(), "Top 5%");
  EXPECT_EQ(b.rankrange(0).prizes().rewards(), "coins=100,zbdollars=2");
  EXPECT_EQ(b.rankrange(0).players(0).playerid(), "p1");
  EXPECT_EQ(b.winnings().prize_cash(), 5);
  EXPECT_FALSE(b.has_player());
  EXPECT_EQ(theirs.nonsegmentedleaderboards(0).totalinlead(), 30);
}

}  // namespace
