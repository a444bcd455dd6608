#include "save/records/LootCratesModel.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/proto/loot_crate_records.pb.h"
#include "save/records/testing/RecordCrossCheck.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::Row;
using Speed = LootCratesModel::LootboxSpeedType;

class LootCrateRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(LootCrateRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Records, LootCrateRecordsTest,
    ::testing::Values(Row<LootCratesModel, wirecheck::LootCratesModel>(),
                      Row<LootCratesModel::LootSpace, wirecheck::LootCratesModel_LootSpace>(),
                      Row<LootCratesModel::LootBoxProgress, wirecheck::LootCratesModel_LootBoxProgress>()),
    record_check::CaseName);

TEST(LootCrateRecordsBytes, SpeedIsWrittenOnlyWhenNotDefault) {
  struct Case {
    Speed speed;
    Bytes expected;
  };
  const Case cases[] = {
      {Speed::def, {}},
      {Speed::times2, {0x48, 0x01}},
      {Speed::times4, {0x48, 0x02}},
  };
  for (const auto& c : cases) {
    LootCratesModel crates;
    crates.speedType = c.speed;
    EXPECT_EQ(Encoded(crates), c.expected) << static_cast<int>(c.speed);
    EXPECT_EQ(Decoded<LootCratesModel>(c.expected).speedType, c.speed);
  }
}

TEST(LootCrateRecordsBytes, UndeclaredSpeedFailsTheReadAndTheWrite) {
  const Bytes undeclared[] = {
      {0x48, 0x03}, {0x48, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},  // -1
  };
  for (const auto& bytes : undeclared) {
    EXPECT_FALSE(ProtoSerializer::Decode<LootCratesModel>(bytes).has_value());
  }
  LootCratesModel crates;
  crates.speedType = static_cast<Speed>(3);
  EXPECT_FALSE(ProtoSerializer::Encode(crates).has_value());
}

TEST(LootCrateRecordsBytes, SpeedTypeHasItsStandAloneForm) {
  EXPECT_EQ(Encoded(Speed::def), (Bytes{0x08, 0x00}));
  EXPECT_EQ(Encoded(Speed::times4), (Bytes{0x08, 0x02}));
  EXPECT_EQ(Decoded<Speed>(Bytes{0x08, 0x01}), Speed::times2);
  EXPECT_FALSE(ProtoSerializer::Decode<Speed>(Bytes{0x08, 0x05}).has_value());
}

TEST(LootCrateRecordsBytes, TheTwoProgressListsStaySeparate) {
  LootCratesModel crates;
  crates.progressList.emplace_back().boxType = 1;
  crates.boxTypeProgressList.emplace_back().numTimesGiven = 2;
  const Bytes bytes = Encoded(crates);
  EXPECT_EQ(bytes, (Bytes{0x52, 0x02, 0x08, 0x01, 0x5A, 0x02, 0x38, 0x02}));
  const auto back = Decoded<LootCratesModel>(bytes);
  ASSERT_EQ(back.progressList.size(), 1u);
  ASSERT_EQ(back.boxTypeProgressList.size(), 1u);
  EXPECT_EQ(back.progressList[0].boxType, 1);
  EXPECT_EQ(back.boxTypeProgressList[0].numTimesGiven, 2);
}

TEST(LootCrateRecordsBytes, EmptyMessageGivesEmptyListsAndDefaultSpeed) {
  const auto crates = Decoded<LootCratesModel>(Bytes{});
  EXPECT_TRUE(crates.lootSpaces.empty());
  EXPECT_TRUE(crates.progressList.empty());
  EXPECT_TRUE(crates.boxTypeProgressList.empty());
  EXPECT_EQ(crates.speedType, Speed::def);
}

TEST(LootCrateRecordsBytes, NegativeZeroIsLeftOutAndNaNIsWritten) {
  LootCratesModel::LootBoxProgress progress;
  progress.cumulativeNewChance = -0.0f;
  EXPECT_TRUE(Encoded(progress).empty());
  progress.rareCardsSubcount = std::numeric_limits<float>::quiet_NaN();
  const Bytes bytes = Encoded(progress);
  ASSERT_EQ(bytes.size(), 5u);
  EXPECT_EQ(bytes[0], 0x25);
  EXPECT_TRUE(std::isnan(Decoded<LootCratesModel::LootBoxProgress>(bytes).rareCardsSubcount));
}

}  // namespace
