/*
 * Checks that two of the module's shipped assets parse without errors and load under their
 * registered names, then samples a few values.
 */
#include "match/Module.h"

#include <gtest/gtest.h>

#include "core/testing/ShippedAssets.h"
#include "engine/Resources.h"
#include "engine/testing/EngineTest.h"
#include "match/flight/BallFlightConstants.h"
#include "match/shot/HitParamsDB.h"

namespace {

class MatchModuleTest : public engine::testing::EngineTest {};

TEST_F(MatchModuleTest, ShippedAssetsReadStrictlyAsTheirRegisteredTypes) {
  // Comparing with an empty list, rather than asking for emptiness, makes a failure print the
  // errors themselves.
  EXPECT_EQ(ShippedAssetErrors({"BallFlightConstants", "HitParamsDB"}), std::vector<std::string>{});
  auto constants = engine::Resources::Load<BallFlightConstants>("BallFlightConstants");
  ASSERT_TRUE(constants);
  EXPECT_FLOAT_EQ(constants->netPostOverhang, 0.1525f);
  auto db = engine::Resources::Load<HitParamsDB>("HitParamsDB");
  ASSERT_TRUE(db);
  // A hit entry too few or too many fails here.
  EXPECT_EQ(db->hits.size(), static_cast<size_t>(HitParamsDB::kHitTypeCount));
  EXPECT_EQ(db->timingModifiers.size(), 2u);
  EXPECT_FALSE(db->timing.ranges.empty());
}

}  // namespace
