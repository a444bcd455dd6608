#include "multiplayer/Module.h"

#include <gtest/gtest.h>

#include "core/testing/ShippedAssets.h"
#include "engine/Resources.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/lobby/MultiplayerRooms.h"

namespace {

class MultiplayerModuleTest : public engine::testing::EngineTest {};

TEST_F(MultiplayerModuleTest, ShippedRoomsReadStrictlyAsTheirRegisteredType) {
  EXPECT_EQ(ShippedAssetErrors({"MultiplayerRooms"}), std::vector<std::string>{});
  auto rooms = engine::Resources::Load<MultiplayerRooms>("MultiplayerRooms");
  ASSERT_TRUE(rooms);
  ASSERT_NE(rooms->FindRoomByType(MultiplayerRoomType::Training), nullptr);
  EXPECT_EQ(rooms->FindRoomByType(MultiplayerRoomType::Rookie)->fee, 20);
  ASSERT_NE(rooms->GetKFactorRange(2200, 50), nullptr);
  EXPECT_EQ(rooms->GetKFactorRange(2200, 50)->k, 24.0f);
  EXPECT_EQ(rooms->GetKFactorRange(2200, 5)->k, 40.0f);
}

}  // namespace
