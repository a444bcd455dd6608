#include "social/looks/CharacterRotationController.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "ui/InputControl.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class CharacterRotationControllerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Input::Reset();
    engine::Screen::SetResolution(800, 600);
    control = engine::GameObject::Create("Input")->AddComponent<ui::InputControl>();
    auto character = engine::GameObject::Create("Character");
    camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->rect = {0.0f, 0.0f, 0.5f, 1.0f};  // the left half of the screen
    leader = engine::GameObject::Create("Leader")->transform();
    leader->SetPosition({0, 1, -3});
    orbit = engine::GameObject::Create("Orbit")->AddComponent<CharacterRotationController>();
    orbit->playerModel = character;
    orbit->SetRotationEnabled(camera, leader, nullptr, true);
  }
  void TearDown() override {
    engine::Input::Reset();
    EngineTest::TearDown();
  }
  engine::Ref<ui::InputControl> control;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Transform> leader;
  engine::Ref<CharacterRotationController> orbit;
};

TEST_F(CharacterRotationControllerTest, TheCentreIsOnTheLineOfSightAsFarAsTheCharacter) {
  ExpectNear(orbit->lookAtPoint, {0, 1, 0});
  ExpectNear(orbit->startPosition, {0, 1, -3});
  // Switching off puts the camera on the leader at once and clears the orbit.
  orbit->rot = {10, 5, 0};
  orbit->SetRotationEnabled(camera, leader, nullptr, false);
  ExpectNear(camera->transform()->position(), {0, 1, -3});
  ExpectNear(orbit->rot, {});
  EXPECT_FALSE(orbit->enableRotation);
}

TEST_F(CharacterRotationControllerTest, ADragAcrossTheScreenTurnsTheLeaderAroundTheCentre) {
  control->OnPress(true);
  engine::InputInjector::MouseDown(0, {200, 300});
  engine::Runtime::Step();
  ASSERT_TRUE(orbit->rotStarted);
  engine::InputInjector::MouseMove({280, 300});  // 80 of 800 pixels: 36 degrees
  engine::Runtime::Step();
  EXPECT_NEAR(orbit->rot.x, 36.0f, 1e-3f);
  ExpectNear(leader->position(), Vector3(0, 1, 0) + Quaternion::AngleAxis(36.0f, Vector3::up()) * Vector3(0, 0, -3));
  // The vertical angle stops at its limit: 300 of 600 pixels would be 45 degrees.
  engine::InputInjector::MouseMove({280, 600});
  engine::Runtime::Step();
  EXPECT_NEAR(orbit->rot.y, 30.0f, 1e-3f);
  // Resting, then lifting: no momentum.
  engine::Runtime::Step();
  const Vector3 rested = orbit->rot;
  engine::InputInjector::MouseUp(0, {280, 600});
  engine::Runtime::RunFor(1.0f);
  ExpectNear(orbit->rot, rested);
  EXPECT_FALSE(orbit->rotStarted);
}

TEST_F(CharacterRotationControllerTest, AFlickCoastsAndDiesAway) {
  control->OnPress(true);
  engine::InputInjector::MouseDown(0, {200, 300});
  engine::Runtime::Step();
  engine::InputInjector::MouseMove({240, 300});  // 18 degrees in one frame
  engine::InputInjector::MouseUp(0, {240, 300});
  engine::Runtime::RunFor(2.0f);
  // The release frame divides the 18 by 1.5, then every frame again, while above 0.2.
  float expected = 0.0f;
  for (float v = 18.0f / 1.5f; v > 0.2f; v /= 1.5f) expected += v;
  EXPECT_NEAR(orbit->rot.x, expected, 1e-2f);
  EXPECT_LE(std::abs(orbit->rotVelocity.x), 0.2f);
}

TEST_F(CharacterRotationControllerTest, APressOutsideTheViewportOrWhileDisabledTurnsNothing) {
  control->OnPress(true);
  engine::InputInjector::MouseDown(0, {600, 300});  // the right half: outside the camera
  engine::Runtime::Step();
  EXPECT_FALSE(orbit->rotStarted);
  engine::InputInjector::MouseMove({700, 300});
  engine::Runtime::Step();
  ExpectNear(orbit->rot, {});

  orbit->SetRotationEnabled(camera, leader, nullptr, false);
  engine::InputInjector::MouseUp(0, {700, 300});
  engine::Runtime::Step();
  control->OnPress(true);
  engine::InputInjector::MouseDown(0, {200, 300});
  engine::Runtime::Step();
  EXPECT_FALSE(orbit->rotStarted);
}

}  // namespace
