#include "engine/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 0.1f;

class TrailRendererTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    trail = engine::GameObject::Create("Ball")->AddComponent<engine::TrailRenderer>();
    trail->time = 0.35f;
    engine::Runtime::Step(kFrame);
  }
  // A frame with the object moved to x.
  void StepAt(float x) {
    trail->transform()->SetPosition(Vector3(x, 0, 0));
    engine::Runtime::Step(kFrame);
  }
  engine::Ref<engine::TrailRenderer> trail;
};

TEST_F(TrailRendererTest, ItKeepsThePathOfItsTimeAndDropsOlderPoints) {
  for (int i = 1; i <= 6; ++i) StepAt(static_cast<float>(i));
  // 0.35 s at 0.1 s a frame: the last four frames' points, oldest first.
  const auto& points = trail->points();
  ASSERT_EQ(points.size(), 4u);
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_FLOAT_EQ(points[i].position.x, static_cast<float>(3 + i));
    if (i > 0) {
      EXPECT_NEAR(points[i].time - points[i - 1].time, kFrame, 1e-4f);
    }
  }
  EXPECT_NEAR(points.back().time, engine::Time::time(), 1e-6f);

  // Standing still: one point, kept fresh, so the trail shrinks into the object.
  for (int i = 0; i < 6; ++i) StepAt(6.0f);
  ASSERT_EQ(trail->points().size(), 1u);
  EXPECT_NEAR(trail->points()[0].time, engine::Time::time(), 1e-6f);
}

TEST_F(TrailRendererTest, NoTimeOrADisabledTrailKeepsNothingAndEnablingStartsAfresh) {
  StepAt(1.0f);
  StepAt(2.0f);
  ASSERT_EQ(trail->points().size(), 3u) << "from 0 over 1 to 2";
  trail->time = 0.0f;  // the ball out of play
  StepAt(3.0f);
  EXPECT_TRUE(trail->points().empty());

  trail->time = 0.35f;
  StepAt(4.0f);
  trail->SetEnabled(false);
  StepAt(5.0f);
  StepAt(6.0f);
  ASSERT_EQ(trail->points().size(), 1u) << "a disabled trail records nothing";
  trail->SetEnabled(true);
  EXPECT_TRUE(trail->points().empty()) << "no streak back to where it was switched off";
  StepAt(7.0f);
  ASSERT_EQ(trail->points().size(), 1u);
  EXPECT_FLOAT_EQ(trail->points()[0].position.x, 7.0f);
}

}  // namespace
