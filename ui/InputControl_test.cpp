#include "ui/InputControl.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "ui/CanvasScaler.h"

namespace {

using engine::InputInjector;
using engine::TouchPhase;

// Reads the control during the frame's updates, after the control's own update.
class Probe : public engine::Component {
 public:
  engine::Ref<ui::InputControl> control;
  bool buttonDown = false;
  bool activeButtonDown = false;
  std::vector<ui::InputControl::Touch> tracked;
  void Update() override {
    buttonDown = control->buttonDown;
    activeButtonDown = ui::InputControl::activeButtonDown();
    tracked = control->trackedTouches;
  }
};

class InputControlTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(1280, 720);
    engine::GameObject::Create("EventSystem")->AddComponent<ui::EventSystemDriver>();
    // 200 pixels square around the screen point (300, 300), in the screens' reference units.
    auto object = engine::GameObject::Create("InputArea");
    object->transform()->SetPosition(ui::CanvasScaler::ScreenToWorld({300, 300, 0}));
    auto collider = object->AddComponent<ui::Collider>();
    collider->width = static_cast<int>(200 / ui::CanvasScaler::scale());
    collider->height = collider->width;
    control = object->AddComponent<ui::InputControl>();
    probe = engine::GameObject::Create("Probe")->AddComponent<Probe>();
    probe->control = control;
  }
  engine::Ref<ui::InputControl> control;
  engine::Ref<Probe> probe;
};

TEST_F(InputControlTest, ATouchPressedOnTheControlIsFollowedOutsideItUntilItLifts) {
  InputInjector::Touch(7, {300, 300}, TouchPhase::Began);
  engine::Runtime::Step();
  EXPECT_TRUE(probe->buttonDown);
  EXPECT_TRUE(probe->activeButtonDown);
  ASSERT_EQ(probe->tracked.size(), 1u);
  EXPECT_EQ(probe->tracked[0].id, 7);
  EXPECT_TRUE(probe->tracked[0].isDown);
  // The after-update pass clears the frame's flags.
  ASSERT_EQ(control->trackedTouches.size(), 1u);
  EXPECT_FALSE(control->trackedTouches[0].isDown);
  EXPECT_FALSE(control->buttonDown);

  InputInjector::Touch(7, {900, 600}, TouchPhase::Moved);
  engine::Runtime::Step();
  EXPECT_EQ(control->GetTouch(7).pos, engine::Vector3(900, 600, 0));
  EXPECT_TRUE(control->mouseButton);

  InputInjector::Touch(7, {950, 650}, TouchPhase::Ended);
  engine::Runtime::Step();
  ASSERT_EQ(probe->tracked.size(), 1u);  // seen ended for exactly one frame
  EXPECT_TRUE(probe->tracked[0].isUp);
  EXPECT_EQ(probe->tracked[0].pos, engine::Vector3(950, 650, 0));
  EXPECT_TRUE(control->trackedTouches.empty());
  const ui::InputControl::Touch none = control->GetTouch(7);
  EXPECT_EQ(none.id, -1);
  EXPECT_TRUE(none.isUp);
  EXPECT_EQ(control->firstDownTouch().id, -1);
  EXPECT_FALSE(control->firstDownTouch().isUp);
}

TEST_F(InputControlTest, TheActiveControlAnswersNothingOnceDestroyed) {
  EXPECT_TRUE(ui::InputControl::activeControl() == control);
  control->buttonDown = true;
  EXPECT_TRUE(ui::InputControl::activeButtonDown());
  engine::Object::DestroyImmediate(control->gameObject());
  EXPECT_FALSE(ui::InputControl::activeButtonDown());
  EXPECT_FALSE(ui::InputControl::activeMouseButton());
}

TEST_F(InputControlTest, TouchIndexHelpersFindOrAppend) {
  std::vector<ui::InputControl::Touch> list;
  EXPECT_EQ(ui::InputControl::GetTouchIndex(3, list), -1);
  EXPECT_EQ(ui::InputControl::GetOrCreateTouchIndex(3, list), 0);
  EXPECT_EQ(ui::InputControl::GetOrCreateTouchIndex(5, list), 1);
  EXPECT_EQ(ui::InputControl::GetOrCreateTouchIndex(3, list), 0);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_FALSE(list[1].isDown);
  EXPECT_FALSE(list[1].isUp);
}

}  // namespace
