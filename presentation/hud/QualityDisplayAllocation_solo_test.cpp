// Counts heap allocations to show that the timing bar allocates nothing once warm: SetRanges runs
// on every incoming ball, serve and swing and reuses its layer sprites. This test runs alone,
// because it counts every allocation of the process at the allocator itself.
#include <memory>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/ProcessAllocationCounter.h"
#include "match/shot/HitParamsDB.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/QualityDisplay.h"
#include "presentation/hud/QualityDisplayRot.h"
#include "presentation/hud/QualityDisplayRotLayer.h"
#include "save/store/ZbFileIO.h"
#include "ui/Sprite.h"

namespace {

class QualityDisplayAllocationTest : public engine::testing::EngineTest {};

// Skill differences and timings across the bands, both signs and beyond the window.
constexpr float kCases[][2] = {{0.0f, 0.0f}, {2.5f, -0.05f}, {-3.0f, 0.08f}, {0.7f, 1.0f}, {-0.4f, -1.0f}};

TEST_F(QualityDisplayAllocationTest, SetRangesOnTheShippedBandsAllocatesNothingOnceWarm) {
  ASSERT_TRUE(HitParamsDB::instance());
  ASSERT_FALSE(HitParamsDB::instance()->timing.ranges.empty());
  engine::Ref<MatchUI> hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
  engine::Runtime::Step();
  QualityDisplay& bar = *hud->qualityDisplay;

  auto dialGo = engine::GameObject::Create("Dial");
  dialGo->SetActive(false);
  auto dial = dialGo->AddComponent<QualityDisplayRot>();
  dial->container = engine::GameObject::Create("Frame", dialGo->transform())->AddComponent<ui::Sprite>();
  auto layerGo = engine::GameObject::Create("Layer", dial->container->transform());
  dial->layerTemplate = layerGo->AddComponent<ui::Sprite>();
  auto model = layerGo->AddComponent<QualityDisplayRotLayer>();
  model->leftHandle = engine::GameObject::Create("L", layerGo->transform())->AddComponent<ui::Sprite>();
  model->rightHandle = engine::GameObject::Create("R", layerGo->transform())->AddComponent<ui::Sprite>();
  dial->arrowRotator = engine::GameObject::Create("Needle", dialGo->transform())->transform();
  dialGo->SetActive(true);

  auto play = [&] {
    for (const auto& c : kCases) {
      bar.SetRanges(c[0], c[1], 0.2f, true);
      dial->SetRanges(c[0], c[1], 0.2f, true);
      engine::Runtime::Step();  // the layers ease
    }
  };
  // One band more than the bar was made with: the first round makes its layer.
  HitParamsDB::TimingRange extra;
  extra.timingRange = {0.0f, 0.6f};
  HitParamsDB::instance()->timing.ranges.push_back(extra);
  {
    AllocationCounter warming;
    play();
    EXPECT_GT(warming.count(), 0) << "the counter sees the new layer being made";
  }
  const size_t layers = bar.layers.size();
  engine::Runtime::RunFor(0.5f);
  // Saves the set-up made finish on the writer thread before counting starts.
  ASSERT_TRUE(ZbFileIO::instance().Flush());

  AllocationCounter counter;
  for (int round = 0; round < 20; ++round) play();
  EXPECT_EQ(counter.count(), 0);
  EXPECT_EQ(bar.layers.size(), layers) << "no layer is made again";
}

}  // namespace
