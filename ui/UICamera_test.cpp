#include "ui/UICamera.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace ui {
namespace {

using UICameraTest = engine::testing::EngineTest;

TEST_F(UICameraTest, TheScreensCameraIsOnTheFirstLiveEnabledMarkerThatHasOne) {
  EXPECT_FALSE(UICamera::currentCamera());
  engine::GameObject::Create("Bare")->AddComponent<UICamera>();  // a marker without a camera
  EXPECT_FALSE(UICamera::currentCamera());

  auto first = engine::GameObject::Create("First");
  engine::Ref<engine::Camera> firstCamera = first->AddComponent<engine::Camera>();
  engine::Ref<UICamera> marker = first->AddComponent<UICamera>();
  auto second = engine::GameObject::Create("Second");
  engine::Ref<engine::Camera> secondCamera = second->AddComponent<engine::Camera>();
  second->AddComponent<UICamera>();
  EXPECT_EQ(UICamera::currentCamera(), firstCamera);

  marker->SetEnabled(false);
  EXPECT_EQ(UICamera::currentCamera(), secondCamera);
  marker->SetEnabled(true);
  first->SetActive(false);
  EXPECT_EQ(UICamera::currentCamera(), secondCamera);
  first->SetActive(true);
  engine::Object::Destroy(first);
  engine::Runtime::Step();
  EXPECT_EQ(UICamera::currentCamera(), secondCamera);
  engine::Object::Destroy(second);
  engine::Runtime::Step();
  EXPECT_FALSE(UICamera::currentCamera());
}

}  // namespace
}  // namespace ui
