/*
 * Builds the paddle scene, presses at a chosen point over the table and checks the flight plan and
 * paddle position that result. The control is driven through injected input and frame steps, not
 * by calling Update directly.
 */
#include "tools/firstgen/PaddleControll.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "match/table/Table.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/CameraController.h"
#include "tools/firstgen/FirstGenerationScene.h"

namespace firstgen {
namespace {

using engine::Vector3;

class PaddleControllTest : public engine::testing::EngineTest {};

TEST_F(PaddleControllTest, EveryPressFiresTheBallToTheMiddleOfTheOtherHalf) {
  engine::Runtime::SetFrameRate(60);
  const engine::Ref<PaddleControll> control = FirstGenerationScene::BuildPaddleTest();
  engine::Runtime::Step();
  ASSERT_TRUE(control && control->ball && control->cam);
  const engine::Camera& camera = *control->cam->camera();
  // Projecting a known world point gives the pixel whose ray leads back to it. This is done before
  // the press, because the camera shifts with the paddle afterwards.
  const Vector3 s = camera.WorldToScreenPoint({0.3f, control->tableTopY, -0.8f});
  engine::InputInjector::MouseDown(0, {s.x, s.y});
  engine::Runtime::Step();
  engine::Runtime::Step();
  const BallFlightPlan& plan = control->ball->flightPlan;
  ASSERT_TRUE(plan.isActive());
  EXPECT_NEAR(plan.landingPos.x, 0.0f, 1e-5f);
  EXPECT_NEAR(plan.landingPos.z, 0.5f * Table::halfLength, 1e-5f);
  // The control passes an empty hitter to the ball, so the plan must name no player.
  EXPECT_FALSE(plan.playerThatHitBall);
  // The paddle follows the pointer on its own half (the camera moves on after the press).
  EXPECT_GT(control->racket->position().x, 0.1f);
  EXPECT_LT(control->racket->position().z, 0.0f);
}

}  // namespace
}  // namespace firstgen
