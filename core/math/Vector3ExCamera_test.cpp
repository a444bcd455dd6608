#include <cmath>

#include <gtest/gtest.h>

#include "core/math/Vector3Ex.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/testing/EngineTest.h"
#include "ui/UICamera.h"

namespace {

class CameraProjectionTest : public engine::testing::EngineTest {};

TEST_F(CameraProjectionTest, MainCameraPointLandsOnTheSameScreenSpotOfTheScreenCamera) {
  using engine::Vector3;
  // Without cameras the widget's position stays.
  EXPECT_EQ(Vector3Ex::MainCameraWorldToUICameraWorld({1, 2, 3}, {4, 5, 6}), Vector3(4, 5, 6));

  engine::Screen::SetResolution(800, 400);
  engine::Ref<engine::GameObject> mainObject = engine::GameObject::Create("Main Camera");
  mainObject->transform()->SetPosition({0, 0, -10});
  mainObject->AddComponent<engine::Camera>();
  engine::Ref<engine::GameObject> uiObject = engine::GameObject::Create("UI Root");
  engine::Ref<engine::Camera> uiCamera = uiObject->AddComponent<engine::Camera>();
  uiCamera->orthographic = true;
  uiCamera->orthographicSize = 1;
  uiObject->AddComponent<ui::UICamera>();

  // Centre of the main view -> centre of the screen camera; top of the main view -> y = 1.
  const float top = 10.0f * std::tan(30.0f * engine::Mathf::Deg2Rad);
  const Vector3 centre = Vector3Ex::MainCameraWorldToUICameraWorld({0, 0, 0}, {9, 9, 7});
  EXPECT_NEAR(centre.x, 0, 1e-4);
  EXPECT_NEAR(centre.y, 0, 1e-4);
  EXPECT_EQ(centre.z, 7);
  const Vector3 upper = Vector3Ex::MainCameraWorldToUICameraWorld({0, top, 0}, {0, 0, 7});
  EXPECT_NEAR(upper.y, 1, 1e-4);
}

}  // namespace
