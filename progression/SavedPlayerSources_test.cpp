#include "progression/SavedPlayerSources.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "match/setup/MatchParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/store/StoreItemAdapter.h"
#include "progression/store/StoreItemsConfig.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"

namespace {

using MatchParams = MatchParameters::MatchParams;

class SavedPlayerSourcesTest : public SavedPlayerTest {
 protected:
  void TearDown() override {
    StoreItemsConfig::ResetInstance();
    SavedPlayerTest::TearDown();
  }
  SavedPlayerSources sources;
};

TEST_F(SavedPlayerSourcesTest, ANewMatchRecordNamesTheSavedPlayer) {
  ZbPlayerSettings::instance().SetName("anna");
  ZbPlayerSettings::instance().PickFlag(9);
  auto params = MatchParams::CreateDefault();
  EXPECT_EQ(params->player1Name, "anna");
  EXPECT_EQ(params->player1Flag, 9);
  ZbPlayerSettings::instance().SetName("");
  EXPECT_EQ(MatchParams::CreateTutorialParams()->player1Name, "You");
}

TEST_F(SavedPlayerSourcesTest, EquipmentOverridesNameTheirCatalogueItem) {
  auto config = std::make_shared<StoreItemsConfig>();
  config->storeItems.resize(2);
  config->storeItems[0].name = "";
  config->storeItems[0].previewSpriteName = "unnamed";
  config->storeItems[1].name = "Pro Racket";
  StoreItemsConfig::SetInstance(config);

  const MatchParams::PlayerEquipmentOverride fromNull = StoreItemsConfig::OverrideFor(nullptr);
  EXPECT_TRUE(fromNull.shouldUseOverride);
  EXPECT_EQ(fromNull.storeItemName, "");
  // The empty name is looked up like any other.
  EXPECT_EQ(StoreItemsConfig::OverrideItem(fromNull), &config->storeItems[0]);

  MatchParams::PlayerEquipmentOverride racket = StoreItemsConfig::OverrideFor(&config->storeItems[1]);
  EXPECT_EQ(racket.storeItemName, "Pro Racket");
  EXPECT_EQ(StoreItemsConfig::OverrideItem(racket), &config->storeItems[1]);
  racket.storeItemName = "Missing";
  EXPECT_EQ(StoreItemsConfig::OverrideItem(racket), nullptr);
}

TEST_F(SavedPlayerSourcesTest, ReadingEverySkillOnceMakesAllTheirRecords) {
  const PlayerModel& model = ZbPlayerSettings::instance().Model();
  for (int skill = 0; skill <= static_cast<int>(PlayerSkillType::Serve); ++skill) {
    sources.LocalSkillPoints(static_cast<PlayerSkillType>(skill), -1.0f);
  }
  const size_t records = model.skills.size();
  EXPECT_GT(records, 0u);
  for (int skill = 0; skill <= static_cast<int>(PlayerSkillType::Serve); ++skill) {
    EXPECT_NE(sources.LocalSkillPoints(static_cast<PlayerSkillType>(skill), -1.0f), -1.0f);
  }
  EXPECT_EQ(model.skills.size(), records);
}

TEST_F(SavedPlayerSourcesTest, TheRacketOnlyRacketIsKeptInTheSavedPlayer) {
  sources.SetUsedRacket(2);
  EXPECT_EQ(ZbPlayerSettings::instance().Model().usedRacket, 2);
  ZbPlayerSettings::instance().Model().usedRacket = 7;
  EXPECT_EQ(sources.UsedRacket(), 7);
}

TEST_F(SavedPlayerSourcesTest, GearOfAnUnknownIdIsNone) {
  StoreItemsConfig::SetInstance(std::make_shared<StoreItemsConfig>());
  EXPECT_EQ(sources.RacketWithId("nope"), nullptr);
  EXPECT_EQ(sources.ShoeWithId("nope"), nullptr);
  EXPECT_EQ(sources.FirstShoe(), nullptr);
  // The local player always has gear, the null racket without a catalogue item.
  ASSERT_NE(sources.LocalRacket(std::nullopt), nullptr);
  EXPECT_TRUE(sources.LocalRacket(std::nullopt)->isNull());
}

TEST_F(SavedPlayerSourcesTest, OnlineTheLocalGearIsBlendedWithTheRoomsDefaults) {
  StoreItemsConfig::SetInstance(std::make_shared<StoreItemsConfig>());
  const auto online = MultiplayerRoomType::PeeWee;
  EXPECT_NE(dynamic_cast<StoreItemAdapter::MultiplayerRacket*>(sources.LocalRacket(online).get()), nullptr);
  EXPECT_NE(dynamic_cast<StoreItemAdapter::MultiplayerShoe*>(sources.LocalShoe(online).get()), nullptr);
  EXPECT_NE(dynamic_cast<StoreItemAdapter::StoreRacket*>(sources.LocalRacket(std::nullopt).get()), nullptr);
  EXPECT_NE(dynamic_cast<StoreItemAdapter::StoreShoe*>(sources.LocalShoe(std::nullopt).get()), nullptr);
}

TEST_F(SavedPlayerSourcesTest, ACatalogueWithoutRacketsGivesTheNullRacketsNumbersOfflineAndOnline) {
  // A damaged catalogue (no racket at all) must not stop a stroke: the null racket is all zero.
  StoreItemsConfig::SetInstance(std::make_shared<StoreItemsConfig>());
  for (const std::optional<MultiplayerRoomType> room :
       {std::optional<MultiplayerRoomType>(), std::optional<MultiplayerRoomType>(MultiplayerRoomType::PeeWee)}) {
    const std::unique_ptr<RacketAdapter> racket = sources.LocalRacket(room);
    ASSERT_NE(racket, nullptr);
    EXPECT_TRUE(racket->isNull());
    EXPECT_EQ(racket->heightMult(), 0.0f);
    EXPECT_EQ(racket->topspinMult(), 0.0f);
    EXPECT_EQ(racket->xTableRangeMult(), 0.0f);
    EXPECT_EQ(racket->normalizedVisualSpeed(), 0.0f);
  }
}

}  // namespace
