#include "match/input/InputTracker.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "ui/CanvasScaler.h"
#include "ui/EventSystem.h"
#include "ui/InputControl.h"

namespace {

using engine::InputInjector;
using engine::TouchPhase;
using engine::Vector2;

class InputTrackerTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(1280, 720);
  }
  // A screen area of 200 x 100 pixels centred on the point (in the screens' reference units).
  engine::Ref<engine::GameObject> Area(const char* name, Vector2 centre, bool inputControl) {
    auto object = engine::GameObject::Create(name);
    object->transform()->SetPosition(ui::CanvasScaler::ScreenToWorld({centre.x, centre.y, 0}));
    auto collider = object->AddComponent<ui::Collider>();
    collider->width = static_cast<int>(200 / ui::CanvasScaler::scale());
    collider->height = static_cast<int>(100 / ui::CanvasScaler::scale());
    if (inputControl) object->AddComponent<ui::InputControl>();
    return object;
  }
  // One frame: the tracker's down and up answers.
  std::pair<bool, bool> Frame(InputTracker& t) {
    engine::Runtime::Step();
    const bool down = t.GetIsButtonDown();
    const bool up = t.GetIsButtonUp();
    return {down, up};
  }
};

TEST_F(InputTrackerTest, AFingerIsFollowedFromItsTouchToItsLift) {
  InputTracker t;
  InputInjector::Swipe(3, {100, 100}, {400, 300}, 2);
  EXPECT_EQ(Frame(t), std::make_pair(true, false));
  EXPECT_EQ(t.trackingFingerId, 3);
  EXPECT_EQ(t.firstTouchPosition(), engine::Vector3(100, 100, 0));
  EXPECT_EQ(Frame(t), std::make_pair(false, false));
  EXPECT_EQ(t.MousePosition(), engine::Vector3(200, 166.666672f, 0));
  EXPECT_EQ(Frame(t), std::make_pair(false, false));
  EXPECT_EQ(Frame(t), std::make_pair(false, true));
  EXPECT_FALSE(t.trackingTouch());
  EXPECT_EQ(Frame(t), std::make_pair(false, false));
}

TEST_F(InputTrackerTest, TouchesOnOrdinaryWidgetsAreNotTrackedButOnesOnTheInputAreaAre) {
  Area("Button", {200, 600}, false);
  Area("InputArea", {900, 300}, true);
  InputTracker t;
  InputInjector::Tap(1, {210, 610});
  EXPECT_EQ(Frame(t), std::make_pair(false, false));
  Frame(t);
  InputInjector::Tap(2, {900, 300});
  EXPECT_EQ(Frame(t), std::make_pair(true, false));
  EXPECT_EQ(Frame(t), std::make_pair(false, true));
  // The mouse takes the same tests.
  engine::Input::Reset();
  InputInjector::MouseDown(0, {200, 600});
  EXPECT_EQ(Frame(t), std::make_pair(false, false));
  InputInjector::MouseUp(0, {200, 600});
  Frame(t);
  InputInjector::MouseDown(0, {640, 100});
  EXPECT_EQ(Frame(t), std::make_pair(true, false));
  InputInjector::MouseUp(0, {650, 100});
  EXPECT_EQ(Frame(t), std::make_pair(false, true));
}

TEST_F(InputTrackerTest, OnlyTouchesBeginningInsideTheViewportAreaCountBordersIncluded) {
  InputTracker t(engine::Rect(0.5f, 0.0f, 0.5f, 1.0f));  // the right half
  InputInjector::Tap(1, {639, 300});
  EXPECT_FALSE(Frame(t).first);
  Frame(t);
  InputInjector::Tap(2, {640, 300});
  EXPECT_TRUE(Frame(t).first);
  EXPECT_TRUE(t.isInsideViewportArea({0.5f, 1.0f, 0}));
  EXPECT_FALSE(t.isInsideViewportArea({1.01f, 0.5f, 0}));
  const engine::Vector3 v = t.viewportPosition();
  EXPECT_FLOAT_EQ(v.x, 0.0f);
  EXPECT_FLOAT_EQ(v.y, 300.0f / 720.0f);
}

TEST_F(InputTrackerTest, AFingerThatIsNoLongerListedKeepsTheTrackingAlive) {
  InputTracker t;
  InputInjector::Touch(4, {300, 300}, TouchPhase::Began);
  EXPECT_TRUE(Frame(t).first);
  InputInjector::Touch(5, {600, 300}, TouchPhase::Began);
  EXPECT_EQ(Frame(t), std::make_pair(false, false));  // a second finger is not tracked
  InputInjector::Touch(5, {600, 300}, TouchPhase::Ended);
  EXPECT_EQ(Frame(t), std::make_pair(false, false));
  EXPECT_TRUE(t.trackingTouch());
  InputInjector::Touch(4, {300, 320}, TouchPhase::Ended);
  EXPECT_EQ(Frame(t), std::make_pair(false, true));
}

}  // namespace
