#include "match/MatchParameters.h"

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/testing/TempDataDir.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"

namespace {

using MatchParams = MatchParameters::MatchParams;

class MatchParametersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto config = std::make_shared<ConfigBase>();
    config->multiplayerSkillPointsScale = 0.5f;
    config->multiplayerSkillPointsOffset = 3.0f;
    ConfigBase::SetInstance(config);
    MatchParameters::InitParameters(nullptr);
    ZbPlayerSettings::ResetInstance();
  }
  void TearDown() override {
    ConfigBase::ResetInstance();
    MatchParameters::InitParameters(nullptr);
    StoreItemsConfig::ResetInstance();
    ZbPlayerSettings::ResetInstance();
  }

  TempDataDir dataDir;

  static MatchParams::MultiplayerParams Online() {
    MatchParams::MultiplayerParams mp;
    mp.opponentName = "Rival";
    mp.opponentFlag = 7;
    mp.activeTag = 1;
    mp.arenaName = "LobbyArena";
    mp.roomType = MultiplayerRoomType::Rookie;
    return mp;
  }
};

TEST_F(MatchParametersTest, FirstReadGivesTheConstructorRecord) {
  const auto& params = MatchParameters::InitParameters();
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->pointsToWinGame, 11);
  EXPECT_EQ(params->gamesToWinMatch, 30);
  EXPECT_EQ(params->roomLook, 4);
  EXPECT_EQ(params->ballsAvailable, 1);
  EXPECT_EQ(params->matchType, MatchType::SinglePlayer);
  EXPECT_EQ(params->player2Name, "Opponent");
  EXPECT_EQ(params->maxSkillPointsDifference, FloatRange(-1000, 1000));
  EXPECT_FALSE(params->shoeOverride.shouldUseOverride);
  EXPECT_EQ(MatchParameters::InitParameters(), params);

  auto tutorial = MatchParams::CreateTutorialParams();
  EXPECT_EQ(tutorial->matchType, MatchType::Tutorial);
  EXPECT_EQ(tutorial->p1Type, PlayerType::avatar);
  EXPECT_EQ(tutorial->p2Type, PlayerType::avatar);
  MatchParameters::InitParameters(tutorial);
  MatchParameters::ResetInitParameters();
  EXPECT_EQ(MatchParameters::InitParameters()->matchType, MatchType::SinglePlayer);
}

TEST_F(MatchParametersTest, TheLocalPlayerIsTheSavedOne) {
  ZbPlayerSettings::instance().SetName("anna");
  ZbPlayerSettings::instance().PickFlag(9);
  auto params = MatchParams::CreateDefault();
  EXPECT_EQ(params->player1Name, "anna");
  EXPECT_EQ(params->player1Flag, 9);
  ZbPlayerSettings::instance().SetName("");
  EXPECT_EQ(MatchParams::CreateTutorialParams()->player1Name, "You");
}

TEST_F(MatchParametersTest, OnlineMatchWithoutRoomKeepsTheConfigurationScales) {
  MatchParams params;
  params.influenceOfEquipment = 0.75f;
  params.EloRatingK = 12;
  params.SetMultiplayer(Online(), nullptr);
  EXPECT_EQ(params.matchType, MatchType::MultiPlayer);
  EXPECT_EQ(params.gamesToWinMatch, 1);
  EXPECT_EQ(params.EloRatingK, 0);
  EXPECT_EQ(params.skillPointsScale, 0.5f);
  EXPECT_EQ(params.skillPointsOffset, 3.0f);
  EXPECT_EQ(params.arenaName, "LobbyArena");
  EXPECT_EQ(params.influenceOfEquipment, 0.75f);
  EXPECT_EQ(params.player2Name, "Rival");
  EXPECT_EQ(params.player2Flag, 7);
  EXPECT_EQ(params.initPlayerTag, 1);
  EXPECT_EQ(params.multiplayerParams.roomType, MultiplayerRoomType::Rookie);
}

TEST_F(MatchParametersTest, OnlineMatchInARoomTakesTheRoomsSettings) {
  MultiplayerRooms::RoomInfo room;
  room.EloRatingK = 32;
  room.influenceOfSkill = 0.8f;
  room.skillOffset = -2.0f;
  room.inflounceOfEquipment = 0.25f;
  room.arenaName = "RoomArena";
  room.maxSkillDifference = FloatRange(-5, 5);
  MatchParams params;
  params.p1Type = PlayerType::racket;
  params.SetMultiplayer(Online(), &room);
  EXPECT_EQ(params.matchType, MatchType::MultiPlayer);
  EXPECT_EQ(params.gamesToWinMatch, 1);
  EXPECT_EQ(params.EloRatingK, 32);
  EXPECT_EQ(params.skillPointsScale, 0.8f);
  EXPECT_EQ(params.skillPointsOffset, -2.0f);
  EXPECT_EQ(params.influenceOfEquipment, 0.25f);
  EXPECT_EQ(params.arenaName, "RoomArena");
  EXPECT_EQ(params.p1Type, PlayerType::avatar);
  // The room's own skill range is not copied.
  EXPECT_EQ(params.maxSkillPointsDifference, FloatRange(-1000, 1000));
}

TEST_F(MatchParametersTest, EquipmentOverridesNameTheirItem) {
  auto config = std::make_shared<StoreItemsConfig>();
  config->storeItems.resize(2);
  config->storeItems[0].name = "";
  config->storeItems[0].previewSpriteName = "unnamed";
  config->storeItems[1].name = "Pro Racket";
  StoreItemsConfig::SetInstance(config);

  const MatchParams::PlayerEquipmentOverride none;
  EXPECT_FALSE(none.shouldUseOverride);
  EXPECT_EQ(none.storeItemName, "");

  const MatchParams::PlayerEquipmentOverride fromNull(nullptr);
  EXPECT_TRUE(fromNull.shouldUseOverride);
  EXPECT_EQ(fromNull.storeItemName, "");
  // The empty name is looked up like any other.
  EXPECT_EQ(fromNull.storeItem(), &config->storeItems[0]);

  MatchParams::PlayerEquipmentOverride racket(&config->storeItems[1]);
  EXPECT_EQ(racket.storeItemName, "Pro Racket");
  EXPECT_EQ(racket.storeItem(), &config->storeItems[1]);
  racket.storeItem(nullptr);
  EXPECT_EQ(racket.storeItemName, "");
  racket.storeItemName = "Missing";
  EXPECT_EQ(racket.storeItem(), nullptr);
}

}  // namespace
