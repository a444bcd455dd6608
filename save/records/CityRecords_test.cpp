#include "save/records/CityRecords.h"

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/proto/city_records.pb.h"
#include "save/records/testing/RecordCrossCheck.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::Row;

class CityRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(CityRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Records, CityRecordsTest,
    ::testing::Values(Row<CitiesData, wirecheck::CitiesData>(),
                      Row<CitiesData::CityData, wirecheck::CitiesData_CityData>(),
                      Row<CitiesData::CityPlayerData, wirecheck::CitiesData_CityPlayerData>(),
                      Row<CityBossesData, wirecheck::CityBossesData>(),
                      Row<CityBossesData::CityBossData, wirecheck::CityBossesData_CityBossData>(),
                      Row<CityBossesData::CityBossPlayerData, wirecheck::CityBossesData_CityBossPlayerData>()),
    record_check::CaseName);

TEST(CityRecordsBytes, CityWithoutWinsWritesItsIdAndPlayersOnly) {
  CitiesData::CityData city;
  city.id = "c";
  city.numWon = 0;
  city.playersData.emplace_back();
  EXPECT_EQ(Encoded(city), (Bytes{0x0A, 0x01, 'c', 0x22, 0x00}));
}

TEST(CityRecordsBytes, AbsentListsReadBackEmpty) {
  EXPECT_TRUE(Decoded<CitiesData>(Bytes{}).cities.empty());
  const auto boss = Decoded<CityBossesData::CityBossData>(Bytes{0x0A, 0x02, 'b', '1'});
  EXPECT_EQ(boss.id, std::optional<std::string>("b1"));
  EXPECT_TRUE(boss.playersData.empty());
}

TEST(CityRecordsBytes, BossesSurviveARoundTripValueByValue) {
  CityBossesData bosses;
  auto& boss = bosses.bosses.emplace_back();
  boss.id = "boss";
  boss.timesPlayed = 7;
  boss.timesWon = 2;
  auto& player = boss.playersData.emplace_back();
  player.id = "";
  player.challengesWon = 1;

  const Bytes bytes = Encoded(bosses);
  EXPECT_EQ(Decoded<CityBossesData>(bytes), bosses);

  wirecheck::CityBossesData theirs;
  ASSERT_TRUE(theirs.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  ASSERT_EQ(theirs.bosses_size(), 1);
  EXPECT_EQ(theirs.bosses(0).id(), "boss");
  EXPECT_EQ(theirs.bosses(0).timesplayed(), 7);
  EXPECT_EQ(theirs.bosses(0).timeswon(), 2);
  ASSERT_EQ(theirs.bosses(0).playersdata_size(), 1);
  EXPECT_TRUE(theirs.bosses(0).playersdata(0).has_id());
  EXPECT_EQ(theirs.bosses(0).playersdata(0).challengeswon(), 1);
}

}  // namespace
