#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/AppVersioning.h"
#include "core/config/ConfigBase.h"
#include "core/config/SettingsUI.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/store/StoreItemsConfig.h"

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

// The assets of the modules above the shell, which register them beyond the reach of these tests
// and load them strictly in their own (physics/scene/PhysicsEngineTestScene_test.cpp,
// tools/firstgen/FirstGenerationSettings_test.cpp, tools/ToolAssets_test.cpp).
const std::set<std::string> kAboveTheShell = {
    "PhysicsEngineTest", "FirstGenerationMatch", "FirstGenerationAiPlayerDefinitions",
    // the developer tools' scenes (tools/ToolAssets_test.cpp)
    "TournamentDefinitions", "EarlyCareerTool", "GameCharactersDB", "MatchmakingSimulator", "DartModelConfig",
    "SinglePlayerDartConfig",
    // the benches and demos among the tools
    "BallHitTest", "BallShooter", "MoveListDemo", "MotionTestController", "PlayerControl"};
// Read by the back-end stand-in program, which the game does not link; its own tests load it
// strictly (services/backend/StandInBoards_test.cpp).
const std::set<std::string> kOutsideTheGame = {"ZbServerAssets/BackendStandIn"};

// The asset names of the shipped files: every *.json below the assets folder (the fuzz seeds,
// the assets of the modules above the shell and those outside the game left out), by its relative path without ".json".
std::set<std::string> ShippedAssetNames(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::set<std::string> names;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), root);
    if (it->is_directory() && relative == "fuzz") {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && it->path().extension() == ".json") {
      const std::string name = fs::path(relative).replace_extension().generic_string();
      if (!kAboveTheShell.contains(name) && !kOutsideTheGame.contains(name)) names.insert(name);
    }
  }
  return names;
}

TEST_F(AuthoredAssetsTest, EveryShippedAssetLoadsStrictlyAsItsRegisteredType) {
  const std::filesystem::path root = engine::Resources::root();
  ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
  const std::set<std::string> shipped = ShippedAssetNames(root);
  ASSERT_FALSE(shipped.empty()) << root;
  const std::vector<std::string> names = engine::Resources::RegisteredAssetNames();
  const std::set<std::string> registered(names.begin(), names.end());

  for (const std::string& name : shipped) {
    if (!registered.contains(name)) {
      ADD_FAILURE() << "assets/" << name << ".json has no registered type";
      continue;
    }
    engine::LogCapture log;
    EXPECT_NE(engine::Resources::LoadRegistered(name), nullptr) << name;
    for (const engine::LogLine& line : log.lines()) {
      if (line.level == engine::LogLevel::Error) ADD_FAILURE() << name << ": " << line.text;
    }
  }
  for (const std::string& name : registered) {
    EXPECT_TRUE(shipped.contains(name)) << "registered asset " << name << " has no file in " << root;
  }
}

}  // namespace
