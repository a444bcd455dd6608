#include <gtest/gtest.h>

#include "core/config/AppVersioning.h"
#include "core/config/ConfigBase.h"
#include "core/config/SettingsUI.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/MultiplayerRooms.h"
#include "progression/PlayerDB.h"
#include "progression/StoreItemsConfig.h"

namespace {

// The game's own data assets load and hold what the start-up and the match rely on.
class AuthoredAssetsTest : public engine::testing::EngineTest {};

TEST_F(AuthoredAssetsTest, ShellAndCatalogueAssetsLoadWithWorkingValues) {
  engine::LogCapture log;
  auto config = engine::Resources::Load<ConfigBase>("Config");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->menuSceneName, "MenuSceneDemo");
  EXPECT_TRUE(config->facebookTestAccessToken.empty());
  EXPECT_TRUE(config->servicesApiConfig.privateKey.empty());
  ASSERT_NE(SettingsUI::instance(), nullptr);
  EXPECT_FALSE(SettingsUI::instance()->colorsForPrizes.empty());
  ASSERT_NE(AppVersioning::instance(), nullptr);
  EXPECT_GT(AppVersioning::instance()->AppVersion, 0);

  auto catalogue = engine::Resources::Load<StoreItemsConfig>("StoreItemsConfig");
  ASSERT_NE(catalogue, nullptr);
  using ItemType = StoreItemsConfig::StoreItem::ItemType;
  for (ItemType gear : {ItemType::Racket, ItemType::Shoe}) {
    EXPECT_FALSE(catalogue->GetItemsForType(gear, true).empty());
    EXPECT_NE(catalogue->GetUsedItem(gear, ""), nullptr);
  }
  auto roster = engine::Resources::Load<PlayerDB>("TournamentsDefinitions/PlayerDB");
  ASSERT_NE(roster, nullptr);
  ASSERT_FALSE(roster->players.empty());
  for (const auto& player : roster->players) {
    EXPECT_NE(catalogue->FindItemWithId(player.shoeId), nullptr) << player.playerName;
    EXPECT_NE(catalogue->FindItemWithId(player.racketId), nullptr) << player.playerName;
  }
  auto rooms = engine::Resources::Load<MultiplayerRooms>("MultiplayerRooms");
  ASSERT_NE(rooms, nullptr);
  EXPECT_NE(rooms->FindRoomByType(MultiplayerRoomType::Training), nullptr);
  EXPECT_NE(rooms->GetKFactorRange(1200, 20), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
