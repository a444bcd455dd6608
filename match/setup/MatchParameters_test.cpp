/*
 * Checks how a match record is filled, turned into an online match and kept between reads. The
 * first fixture installs a known configuration and empties the stored record around each test, so
 * every test starts with nothing stored. The second runs on the engine fixture, because it needs a
 * real scene load and an engine reset to show how long the stored records live.
 */
#include "match/setup/MatchParameters.h"

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "core/testing/SeamOverride.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/MenuParameters.h"

namespace {

using MatchParams = MatchParameters::MatchParams;

class MatchParametersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto config = std::make_shared<ConfigBase>();
    // Both values differ from a new record's 1 and 0, so a test can tell that SetMultiplayer
    // copied them.
    config->multiplayerSkillPointsScale = 0.5f;
    config->multiplayerSkillPointsOffset = 3.0f;
    ConfigBase::SetInstance(config);
    // With null stored, the next read has to construct a record instead of returning one left by
    // another test.
    MatchParameters::InitParameters(nullptr);
  }
  void TearDown() override {
    ConfigBase::ResetInstance();
    MatchParameters::InitParameters(nullptr);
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
  // This is a reference to the stored pointer, so it names the tutorial record once that is stored
  // further down; the checks on the first record have to come before.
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
  // A tutorial record goes in first, since otherwise the type would be SinglePlayer even if the
  // reset did nothing.
  MatchParameters::InitParameters(tutorial);
  MatchParameters::ResetInitParameters();
  EXPECT_EQ(MatchParameters::InitParameters()->matchType, MatchType::SinglePlayer);
}

// The source is read while a record is constructed, so each step below makes a new record after
// changing the seams.
TEST_F(MatchParametersTest, TheLocalPlayerComesFromItsSource) {
  const SeamOverride<MatchParams::LocalPlayerSource> keepLocal;
  const SeamOverride<MatchParams::OnlinePlayerName> keepOnline;
  Seam<MatchParams::LocalPlayerSource>::Reset();
  Seam<MatchParams::OnlinePlayerName>::Reset();
  // With no source the constructor leaves the member defaults, an empty name and flag 0.
  EXPECT_EQ(MatchParams().player1Name, "");
  EXPECT_EQ(MatchParams().player1Flag, 0);
  Seam<MatchParams::LocalPlayerSource>::Emplace(MatchParams::LocalPlayerSource{
      [] { return std::string("anna"); },
      [] { return 9; },
  });
  Seam<MatchParams::OnlinePlayerName>::Emplace([] { return std::string("Anna Online"); });
  auto params = MatchParams::CreateDefault();
  EXPECT_EQ(params->player1Name, "anna");
  EXPECT_EQ(params->player1Flag, 9);
  // The online name replaces the saved one, "anna", that the constructor had put in the record.
  params->SetMultiplayer(Online(), nullptr);
  EXPECT_EQ(params->player1Name, "Anna Online");
}

TEST_F(MatchParametersTest, OnlineMatchWithoutRoomKeepsTheConfigurationScales) {
  MatchParams params;
  // SetMultiplayer without a room does not write this field, so 0.75 must survive, while the 12
  // below must be overwritten with 0.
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
  MatchParams::RoomSettings room;
  // Each room value differs from what the configuration or the lobby would give (0.8 against 0.5,
  // -2 against 3, RoomArena against LobbyArena), so the checks show which source won.
  room.EloRatingK = 32;
  room.influenceOfSkill = 0.8f;
  room.skillOffset = -2.0f;
  room.inflounceOfEquipment = 0.25f;
  room.arenaName = "RoomArena";
  MatchParams params;
  // Set away from the default so that the change back to avatar can be seen.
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
  // The room leaves the skill range alone.
  EXPECT_EQ(params.maxSkillPointsDifference, FloatRange(-1000, 1000));
}

TEST_F(MatchParametersTest, AnOverrideForcesItsNamedItem) {
  const MatchParams::PlayerEquipmentOverride none;
  EXPECT_FALSE(none.shouldUseOverride);
  EXPECT_EQ(none.storeItemName, "");
  const MatchParams::PlayerEquipmentOverride racket("Pro Racket");
  EXPECT_TRUE(racket.shouldUseOverride);
  EXPECT_EQ(racket.storeItemName, "Pro Racket");
}

// Does not clear the stored records itself; the test stores its own before it reads any.
class ParameterLifetimeTest : public engine::testing::EngineTest {
 protected:
  TempDataDir dataDir;
};

// The shell fills both records before it loads a scene: they cross the load, and go with an
// engine reset.
TEST_F(ParameterLifetimeTest, TheStoredRecordsCrossASceneLoadAndGoWithAnEngineReset) {
  engine::SceneManager::RegisterScene("Next", [] {});
  // The tutorial type differs from a new record's SinglePlayer, which lets the last checks tell
  // the two apart. Holding the pointer here also keeps the old record alive, so a new one cannot
  // reuse its address and pass for it.
  const auto match = MatchParams::CreateTutorialParams();
  MatchParameters::InitParameters(match);
  const auto menu = std::make_shared<MenuParameters::MenuParams>();
  menu->showCareer(true);
  MenuParameters::InitParameters(menu);

  engine::SceneManager::LoadSceneNow("Next");
  EXPECT_EQ(MatchParameters::InitParameters(), match);
  EXPECT_EQ(MenuParameters::InitParameters(), menu);

  engine::Runtime::Reset();
  // The read itself creates the new record, so it is never null; the checks after it show that the
  // record is a different one with default contents.
  ASSERT_NE(MatchParameters::InitParameters(), nullptr);
  EXPECT_NE(MatchParameters::InitParameters(), match);
  EXPECT_EQ(MatchParameters::InitParameters()->matchType, MatchParams().matchType);
  ASSERT_NE(MenuParameters::InitParameters(), nullptr);
  EXPECT_NE(MenuParameters::InitParameters(), menu);
  EXPECT_FALSE(MenuParameters::InitParameters()->showCareer());
}

}  // namespace
