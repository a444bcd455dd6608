/*
 * Checks steering, trigger cooldown and key smoothing by stepping the engine and reading the
 * animator's parameters. The fixture puts an animator and the demo on one object, and each test
 * sets the demo's fields or injects keys before it steps.
 */
#include "tools/benches/NaturalMovementTest.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/testing/EngineTest.h"

namespace {

class NaturalMovementTestTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    engine::testing::EngineTest::SetUp();
    // Makes each Step 1/60 s, on which the expected values below rest.
    engine::Runtime::SetFrameRate(60);
    auto object = engine::GameObject::Create("Character");
    animator = object->AddComponent<engine::Animator>();
    demo = object->AddComponent<NaturalMovementTest>();
  }
  void TearDown() override {
    // Releases the injected keys so that they do not carry over into the next test.
    engine::Input::Reset();
    engine::testing::EngineTest::TearDown();
  }
  engine::Ref<engine::Animator> animator;
  engine::Ref<NaturalMovementTest> demo;
};

TEST_F(NaturalMovementTestTest, SteeringGrowsTheSpeedsByTheAccelerationUpToTheDistanceLeftAndStopsNearTheTarget) {
  demo->goToPosition = true;
  // The height of 2 must not count. On the floor the distance is 0.5, so the direction is (0.6,
  // 0.8).
  demo->position = {0.3f, 2.0f, 0.4f};
  engine::Runtime::Step();
  const float step = 4.0f / 60.0f;
  EXPECT_NEAR(animator->GetFloat("SpeedX"), 0.6f * step, 1e-4f);
  EXPECT_NEAR(animator->GetFloat("SpeedY"), 0.8f * step, 1e-4f);
  // After 61 steps SpeedX would be about 2.44 without a limit, so 0.3 shows that the distance left
  // on the axis caps it.
  for (int i = 0; i < 60; ++i) engine::Runtime::Step();
  EXPECT_NEAR(animator->GetFloat("SpeedX"), 0.3f, 1e-4f);
  EXPECT_NEAR(animator->GetFloat("SpeedY"), 0.4f, 1e-4f);
  // About 0.07 m away, inside the default minDistance of 0.1.
  demo->position = {0.05f, 0, 0.05f};
  engine::Runtime::Step();
  EXPECT_EQ(animator->GetFloat("SpeedX"), 0.0f);
  EXPECT_EQ(animator->GetFloat("SpeedY"), 0.0f);
}

TEST_F(NaturalMovementTestTest, AHeldKeySetsItsTriggerAtMostOnceEveryFourTenthsOfASecond) {
  demo->triggers = {{engine::KeyCode::Space, "Jump"}, {engine::KeyCode::J, "Duck"}};
  engine::InputInjector::KeyDown(engine::KeyCode::Space);
  engine::InputInjector::KeyDown(engine::KeyCode::J);
  // Both keys are down, but Space comes first in the list, so only its trigger is set.
  engine::Runtime::Step();
  EXPECT_TRUE(animator->GetBool("Jump"));
  EXPECT_FALSE(animator->GetBool("Duck"));
  animator->ResetTrigger("Jump");
  // 20 steps are 0.33 s, still within the cooldown; the 10 further steps bring it to 0.5 s, past
  // the 0.4 s.
  for (int i = 0; i < 20; ++i) engine::Runtime::Step();
  EXPECT_FALSE(animator->GetBool("Jump"));
  for (int i = 0; i < 10; ++i) engine::Runtime::Step();
  EXPECT_TRUE(animator->GetBool("Jump"));
}

TEST_F(NaturalMovementTestTest, TheArrowKeysDriveTheSpeedsAsSmoothedAxes) {
  engine::InputInjector::KeyDown(engine::KeyCode::RightArrow);
  engine::Runtime::Step();
  EXPECT_NEAR(animator->GetFloat("SpeedX"), 3.0f / 60.0f, 1e-4f);
  // 31 steps of 0.05 would add up to 1.55, so this also checks that the axis stops at 1.
  for (int i = 0; i < 30; ++i) engine::Runtime::Step();
  EXPECT_FLOAT_EQ(animator->GetFloat("SpeedX"), 1.0f);
  EXPECT_FLOAT_EQ(animator->GetFloat("SpeedY"), 0.0f);
}

}  // namespace
