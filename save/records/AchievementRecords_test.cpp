#include "save/records/AchievementRecords.h"

#include <gtest/gtest.h>

#include "save/records/ItemRecords.h"
#include "save/records/ProtoSerializer.h"
#include "save/records/SmallProgressRecords.h"
#include "save/records/proto/achievement_item_records.pb.h"
#include "save/records/testing/RecordCrossCheck.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::Row;

class AchievementItemRecordsTest : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(AchievementItemRecordsTest, MatchesStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Records, AchievementItemRecordsTest,
    ::testing::Values(Row<AchivementDAO, wirecheck::AchivementDAO>(), Row<AchivementsDAO, wirecheck::AchivementsDAO>(),
                      Row<GameplayAchievementDAO, wirecheck::GameplayAchievementDAO>(),
                      Row<GameplayAchievementsDAO, wirecheck::GameplayAchievementsDAO>(),
                      Row<OwnedItemDAO, wirecheck::OwnedItemDAO>(), Row<UsedItemDAO, wirecheck::UsedItemDAO>(),
                      Row<OwnedItemsDAO, wirecheck::OwnedItemsDAO>(),
                      Row<PlayedGamesTracker, wirecheck::PlayedGamesTracker>(),
                      Row<PlayedGamesTracker::PlayedGame, wirecheck::PlayedGamesTracker_PlayedGame>(),
                      Row<AppRateDAO, wirecheck::AppRateDAO>(), Row<InAppPurchaseDAO, wirecheck::InAppPurchaseDAO>(),
                      Row<AnalyticsDAO, wirecheck::AnalyticsDAO>()),
    record_check::CaseName);

struct BytesCase {
  const char* what;
  Bytes actual;
  Bytes expected;
};

TEST(AchievementItemRecordsBytes, MembersByNameGiveTheseBytes) {
  GameplayAchievementDAO owned;
  owned.items = {"a", ""};

  AchivementDAO emptyName;
  emptyName.name = "";
  AchivementDAO counted;
  counted.numStepsReported = 3;
  counted.numTimesCompleted = -1;

  AppRateDAO rate;
  rate.userRatedApp = true;
  rate.isUserEnjoying = false;
  rate.multiplayerGamesSinceLastRate = 2;

  OwnedItemsDAO inventory;
  inventory.ownedItems.resize(1);
  inventory.ownedItems[0].name = "Trainer";
  inventory.usedItems.resize(1);
  inventory.usedItems[0].count = 1;

  PlayedGamesTracker::PlayedGame game;
  game.isWon = true;
  game.timePlayed = 300;

  InAppPurchaseDAO purchase;
  purchase.productId = "p";
  purchase.tag = "";

  const BytesCase cases[] = {
      {"a one-letter and an empty item: field 4 twice", Encoded(owned), {0x22, 0x01, 'a', 0x22, 0x00}},
      {"an empty name is written, a none name is not", Encoded(emptyName), {0x1A, 0x00}},
      {"a negative int32 takes ten bytes",
       Encoded(counted),
       {0x10, 0x03, 0x28, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
      {"false flags are left out", Encoded(rate), {0x28, 0x01, 0x38, 0x02}},
      {"owned and used items under fields 1 and 2",
       Encoded(inventory),
       {0x0A, 0x09, 0x0A, 0x07, 'T', 'r', 'a', 'i', 'n', 'e', 'r', 0x12, 0x02, 0x30, 0x01}},
      {"a played game", Encoded(game), {0x18, 0x01, 0x20, 0xAC, 0x02}},
      {"a purchase with an empty tag", Encoded(purchase), {0x1A, 0x01, 'p', 0x32, 0x00}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.actual, c.expected) << c.what;
  }
}

TEST(AchievementItemRecordsBytes, TextsAndListsReadBackAsWritten) {
  GameplayAchievementsDAO all;
  all.achievements.resize(2);
  all.achievements[0].name = "Collector";
  all.achievements[0].scoreAchieved = 4;
  all.achievements[0].items = {"a", ""};
  all.achievements[1].stageReported = 1;

  auto back = Decoded<GameplayAchievementsDAO>(Encoded(all));
  EXPECT_EQ(back, all);
  ASSERT_EQ(back.achievements.size(), 2u);
  EXPECT_EQ(back.achievements[0].items, (std::vector<std::string>{"a", ""}));
  EXPECT_FALSE(back.achievements[1].name.has_value());

  AchivementDAO named;
  named.name = "";
  EXPECT_EQ(Decoded<AchivementDAO>(Encoded(named)).name, std::optional<std::string>(""));
  EXPECT_EQ(Decoded<AchivementDAO>(Bytes{}).name, std::nullopt);
}

TEST(AchievementItemRecordsBytes, AnalyticsRecordReadsAnyInputAsEmpty) {
  // Fields of every wire type, among them the numbers other records use.
  const Bytes input = {0x08, 0x05, 0x12, 0x02, 'h', 'i', 0x1D, 1, 2, 3, 4, 0x21, 1, 2, 3, 4, 5, 6, 7, 8};
  auto read = ProtoSerializer::Decode<AnalyticsDAO>(input);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(Encoded(*read).empty());

  const Bytes truncated = {0x12, 0x05, 'h'};
  EXPECT_FALSE(ProtoSerializer::Decode<AnalyticsDAO>(truncated).has_value());
}

TEST(AchievementItemRecordsBytes, ReadingIntoAnExistingRecordAppendsToItsLists) {
  OwnedItemsDAO inventory;
  inventory.ownedItems.resize(1);
  inventory.ownedItems[0].name = "NoAds";
  const Bytes bytes = Encoded(inventory);

  OwnedItemsDAO merged = inventory;
  ASSERT_TRUE(ProtoSerializer::Decode(bytes, merged));
  ASSERT_EQ(merged.ownedItems.size(), 2u);
  EXPECT_EQ(merged.ownedItems[1].name, std::optional<std::string>("NoAds"));
}

}  // namespace
