/*
 * Checks the band lookups on hand-made bands, then the controller's label and bars on real engine
 * objects, and last the shipped asset. The lookup tests build their own config and run without the
 * engine fixture, while the other two use EngineTest.
 */
#include "multiplayer/match/ConnectionSpeedIndicatorConfig.h"

#include <gtest/gtest.h>

#include "core/testing/ShippedAssets.h"
#include "engine/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/match/ConnectionSpeedIndicatorController.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using Range = ConnectionSpeedIndicatorConfig::ConnectionSpeedRange;

// The fixed red differs from the controller's default grey, so a shaded bar can be told from an
// unshaded one.
Range Band(const char* name, float min, float max, int bars) {
  Range r;
  r.name = name;
  r.pingRange = {min, max};
  r.numberOfShadedBars = bars;
  r.colour = {1, 0, 0, 1};
  return r;
}

TEST(ConnectionSpeedIndicatorConfigTest, TheBandExamples) {
  ConnectionSpeedIndicatorConfig config;
  config.speedRanges = {Band("near", 0, 100, 3), Band("far", 100, 300, 1)};
  // v = 1 / 1.05 lies in [1/1.1, 1]; v = 1 / 1.2 in [1/1.3, 1/1.1].
  EXPECT_EQ(config.GetRangeForScale(50, 1.0f)->name, "near");
  // 200 ms gives about 0.833, between 1 / 1.3 (0.769) and 1 / 1.1 (0.909).
  EXPECT_EQ(config.GetRangeForScale(200, 1.0f)->name, "far");
  // A peer 5 % faster with no ping lies in the mirrored band of [0, 100].
  EXPECT_TRUE(config.speedRanges[0].isIncluding(0, 1.05f));
  // The mirrored band of 0 to 100 ms runs from 1 to about 1.091, so 1.05 falls inside.
  EXPECT_EQ(config.GetRangeForScale(0, 1.05f)->name, "near");
  // No band includes v = 1 / 2: the first band.
  EXPECT_EQ(config.GetRangeForScale(1000, 1.0f)->name, "near");
  EXPECT_NEAR(config.speedRanges[0].GetGameTimescale(50, 1.0f), 1.0f / 1.05f, 1e-6f);
  EXPECT_EQ(config.GetRangeForPing(150)->name, "far");
  // A ping above every band falls back to the first band, not to the worst one.
  EXPECT_EQ(config.GetRangeForPing(5000)->name, "near");
  EXPECT_EQ(config.GetWorstRange()->name, "far");
}

// Each lookup has to answer null here, as an empty vector has no front element to fall back to.
TEST(ConnectionSpeedIndicatorConfigTest, AnEmptyBandListShowsNothing) {
  ConnectionSpeedIndicatorConfig config;
  EXPECT_EQ(config.GetRangeForScale(50, 1.0f), nullptr);
  EXPECT_EQ(config.GetRangeForPing(50), nullptr);
  EXPECT_EQ(config.GetWorstRange(), nullptr);
}

class ConnectionSpeedIndicatorTest : public engine::testing::EngineTest {};

TEST_F(ConnectionSpeedIndicatorTest, BarsTakeTheBandsColourUpToItsCount) {
  auto go = engine::GameObject::Create("Indicator");
  auto indicator = go->AddComponent<ConnectionSpeedIndicatorController>();
  indicator->speedLabel = engine::GameObject::Create("Label", go->transform())->AddComponent<ui::Label>();
  // Four bars against a band of three leave one bar that must keep the default colour.
  for (int i = 0; i < 4; ++i) {
    indicator->bars.push_back(engine::GameObject::Create("Bar", go->transform())->AddComponent<ui::Sprite>());
  }
  const Range band = Band("Good", 80, 150, 3);
  indicator->SetSpeedDisplay(&band);
  EXPECT_EQ(indicator->speedLabel->text(), "Good");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(indicator->bars[i]->color(), i < 3 ? band.colour : indicator->defaultColour) << i;
  }
  // Bar 0 was shaded by the band above, so this also checks that clearing undoes earlier shading.
  indicator->SetSpeedDisplay(nullptr);
  EXPECT_EQ(indicator->speedLabel->text(), "");
  EXPECT_EQ(indicator->bars[0]->color(), indicator->defaultColour);
}

TEST_F(ConnectionSpeedIndicatorTest, TheShippedBandsCoverEveryPing) {
  EXPECT_EQ(ShippedAssetErrors({"ConnectionSpeedIndicatorConfig"}), std::vector<std::string>{});
  const auto config = ConnectionSpeedIndicatorConfig::instance();
  // ASSERT ends the test here, before a null config would be dereferenced below.
  ASSERT_TRUE(config);
  ASSERT_EQ(config->speedRanges.size(), 4u);
  EXPECT_EQ(config->GetRangeForScale(40, 1.0f)->name, "Excellent");
  EXPECT_EQ(config->GetRangeForScale(120, 1.0f)->name, "Good");
  EXPECT_EQ(config->GetRangeForScale(200, 1.0f)->name, "Fair");
  // 600 ms gives 1 / 1.6 = 0.625; if no band reached that far, the lookup would answer the first
  // band instead.
  EXPECT_EQ(config->GetRangeForScale(600, 1.0f)->name, "Poor");
  EXPECT_EQ(config->GetWorstRange()->name, "Poor");
}

}  // namespace
