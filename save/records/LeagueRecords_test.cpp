#include "save/records/LeagueRecords.h"

#include <gtest/gtest.h>

#include "save/records/CareerDAO.h"
#include "save/records/ProtoSerializer.h"
#include "save/records/proto/older_career_records.pb.h"
#include "save/records/testing/RecordCrossCheck.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::Row;

class OlderCareerRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(OlderCareerRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Records, OlderCareerRecordsTest,
    ::testing::Values(Row<CareerDAO, wirecheck::CareerDAO>(), Row<CareerGroupDAO, wirecheck::CareerGroupDAO>(),
                      Row<CareerGroupStageDAO, wirecheck::CareerGroupStageDAO>(),
                      Row<GameScoreDAO, wirecheck::GameScoreDAO>(), Row<CarrerDAO, wirecheck::CarrerDAO>(),
                      Row<CarrerStageDAO, wirecheck::CarrerStageDAO>(), Row<LeagueDAO, wirecheck::LeagueDAO>(),
                      Row<LeagueMemberDAO, wirecheck::LeagueMemberDAO>(),
                      Row<TournamentDAO, wirecheck::TournamentDAO>(),
                      Row<TournamentScoreDAO, wirecheck::TournamentScoreDAO>(), Row<ScoreDAO, wirecheck::ScoreDAO>()),
    record_check::CaseName);

TEST(OlderCareerRecordsBytes, TournamentNamesAreWrittenWhenSetEvenEmpty) {
  TournamentDAO none;
  EXPECT_TRUE(Encoded(none).empty());

  TournamentDAO empty;
  empty.stage = empty.semiName = empty.quarterName = empty.tirdPlaceName = empty.finalsName = empty.buttonName = "";
  const Bytes bytes = Encoded(empty);
  EXPECT_EQ(bytes, (Bytes{0x22, 0x00, 0x2A, 0x00, 0x32, 0x00, 0x3A, 0x00, 0x42, 0x00, 0x4A, 0x00}));
  const auto back = Decoded<TournamentDAO>(bytes);
  EXPECT_EQ(back, empty);
  EXPECT_EQ(back.finalsName, std::optional<std::string>(""));
}

TEST(OlderCareerRecordsBytes, ALeagueMemberWithOnlyANameIsTheNameAlone) {
  LeagueMemberDAO member;
  member.name = "Li";
  EXPECT_EQ(Encoded(member), (Bytes{0x0A, 0x02, 'L', 'i'}));
}

TEST(OlderCareerRecordsBytes, GroupsKeepOrderAndEmptyOpponentsAsPresentEntries) {
  CareerDAO career;
  CareerGroupDAO& first = career.groups.emplace_back();
  first.isActive = true;
  first.stages = {{}, {2, 3}};
  first.startWaitTime = -1;
  career.groups.emplace_back();
  const Bytes bytes = Encoded(career);
  const auto back = Decoded<CareerDAO>(bytes);
  EXPECT_EQ(back, career);
  ASSERT_EQ(back.groups.size(), 2u);
  ASSERT_EQ(back.groups[0].stages.size(), 2u);
  EXPECT_EQ(back.groups[0].stages[1].stars, 3);
  // The second group is an empty field: 0A 00 at the end.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(Bytes(bytes.end() - 2, bytes.end()), (Bytes{0x0A, 0x00}));
}

}  // namespace
