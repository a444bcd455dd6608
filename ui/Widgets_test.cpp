/*
 * Exercises the UI widgets by building small object trees, changing them through their public
 * calls and checking the resulting alpha, text runs, rectangles, colours and clicks. Tests that
 * involve tweens or touches advance the engine with Runtime::Step, and the expected values depend
 * on how much time those steps add up to. The first fixture sets up an event system driver for
 * touch delivery; the second has none and calls the widgets directly.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/EngineTest.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"
#include "ui/Tween.h"

namespace {

using engine::GameObject;
using engine::Ref;

class WidgetsTest : public engine::testing::EngineTest {
 protected:
  // The base set-up comes first because the rest creates engine objects. EventSystem is reached
  // through static calls, so Reset keeps a press from one test out of the next, and the driver
  // component is added afterwards.
  void SetUp() override {
    EngineTest::SetUp();
    ui::EventSystem::Reset();
    auto root = GameObject::Create("UI");
    root->AddComponent<ui::EventSystemDriver>();
  }
};

TEST_F(WidgetsTest, AlphaIsInheritedThroughPanels) {
  auto outer = GameObject::Create("Outer");
  auto outerPanel = outer->AddComponent<ui::Panel>();
  auto inner = GameObject::Create("Inner", outer->transform());
  auto innerPanel = inner->AddComponent<ui::Panel>();
  auto leaf = GameObject::Create("Leaf", inner->transform());
  auto sprite = leaf->AddComponent<ui::Sprite>();
  outerPanel->SetAlpha(0.5f);
  innerPanel->SetAlpha(0.5f);
  sprite->SetAlpha(0.8f);
  // Alpha multiplies down the tree: 0.5 * 0.5 * 0.8 = 0.2 for the sprite, and 0.5 * 0.5 = 0.25 for
  // the inner panel.
  EXPECT_FLOAT_EQ(sprite->finalAlpha(), 0.2f);
  EXPECT_FLOAT_EQ(innerPanel->finalAlpha(), 0.25f);
  outerPanel->SetAlpha(0.0f);
  EXPECT_FALSE(sprite->isVisible());
  // Fill amounts are clamped to the range 0 to 1, so 1.5 reads back as 1 and -1 as 0.
  sprite->SetFillAmount(1.5f);
  EXPECT_EQ(sprite->fillAmount(), 1.0f);
  sprite->SetFillAmount(-1.0f);
  EXPECT_EQ(sprite->fillAmount(), 0.0f);
}

TEST_F(WidgetsTest, LabelsColourTheirMarkedRuns) {
  auto go = GameObject::Create("Label");
  auto label = go->AddComponent<ui::Label>();
  label->SetColor(engine::Color::white());
  label->SetText("Get [FFFF00]50 coins[-] now");
  EXPECT_EQ(label->processedText(), "Get 50 coins now");
  const auto runs = label->runs();
  // The markup splits the text into "Get ", "50 coins" and " now". The size check is an ASSERT
  // because the lines below index into runs. After [-] the colour falls back to the label's own
  // white.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].text, "50 coins");
  EXPECT_EQ(runs[1].color, engine::Color(1, 1, 0, 1));
  EXPECT_EQ(runs[2].color, engine::Color::white());
  // Switching the flag is enough: processedText then returns the tags as literal text without
  // another SetText.
  label->supportEncoding = false;
  EXPECT_EQ(label->processedText(), "Get [FFFF00]50 coins[-] now");
}

TEST_F(WidgetsTest, WidgetRectanglesFollowPivotAndScale) {
  auto go = GameObject::Create("W");
  go->transform()->SetPosition({100, 50, 0});
  go->transform()->SetLocalScale({2, 1, 1});
  auto sprite = go->AddComponent<ui::Sprite>();
  sprite->SetDimensions(20, 10);
  // The pivot is the point of the widget that sits at (100, 50), while x and y are the rectangle's
  // lower corner. The x scale of 2 makes the 20 by 10 sprite 40 by 10, so Center gives 100 - 20 =
  // 80 and 50 - 5 = 45, and TopRight gives 100 - 40 = 60 and 50 - 10 = 40.
  const struct {
    ui::Pivot pivot;
    float x, y;
  } cases[] = {{ui::Pivot::Center, 80, 45}, {ui::Pivot::BottomLeft, 100, 50}, {ui::Pivot::TopRight, 60, 40}};
  for (const auto& c : cases) {
    sprite->SetPivot(c.pivot);
    const auto rect = sprite->screenRect();
    EXPECT_FLOAT_EQ(rect.x, c.x);
    EXPECT_FLOAT_EQ(rect.y, c.y);
    EXPECT_FLOAT_EQ(rect.width, 40);
    EXPECT_FLOAT_EQ(rect.height, 10);
  }
}

TEST_F(WidgetsTest, TweensRunOnTheRealTimeClock) {
  auto go = GameObject::Create("T");
  auto sprite = go->AddComponent<ui::Sprite>();
  int finished = 0;
  auto alpha = ui::TweenAlpha::Begin(go, 0.2f, 0.0f);
  alpha->onFinished.push_back([&] { ++finished; });
  ui::TweenScale::Begin(go, 0.2f, {2, 2, 2});
  auto tinted = GameObject::Create("Tinted");
  auto tintedSprite = tinted->AddComponent<ui::Sprite>();
  ui::TweenColor::Begin(tinted, 0.2f, engine::Color(0, 0, 0, 1));
  // With scaled time stopped, only real time can move the tweens. The first step of 0.1 is half of
  // the 0.2 duration, so alpha goes from 1 to 0.5, scale from 1 to 1.5 and red from 1 to 0.5.
  engine::Time::SetTimeScale(0.0f);
  engine::Runtime::Step(0.1f);
  EXPECT_NEAR(sprite->alpha(), 0.5f, 1e-4);
  EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 1e-4);
  EXPECT_NEAR(tintedSprite->color().r, 0.5f, 1e-4);
  engine::Runtime::Step(0.1f);
  EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4);
  EXPECT_FALSE(alpha->enabled());
  EXPECT_EQ(finished, 1);
  // The tween disabled itself on finishing, so a further step must not call onFinished again.
  engine::Runtime::Step(0.1f);
  EXPECT_EQ(finished, 1);

  // A scaled tween waits while the time scale is 0.
  auto scaled = ui::TweenScale::Begin(go, 0.2f, {1, 1, 1});
  scaled->ignoreTimeScale = false;
  engine::Runtime::Step(0.1f);
  EXPECT_NEAR(go->transform()->localScale().x, 2.0f, 1e-4);
}

TEST_F(WidgetsTest, InjectedTouchesPressAndClickTheTopmostButton) {
  auto back = GameObject::Create("Back");
  auto backSprite = back->AddComponent<ui::Sprite>();
  backSprite->SetDimensions(400, 400);
  back->AddComponent<ui::Collider>();
  int backClicks = 0;
  back->AddComponent<ui::Button>()->onClick.push_back([&] { ++backClicks; });

  auto front = GameObject::Create("Front");
  front->transform()->SetPosition({10, 10, 0});
  auto frontSprite = front->AddComponent<ui::Sprite>();
  frontSprite->SetDimensions(40, 40);
  // Both sprites cover the touch point, and the greater depth puts this one on top.
  frontSprite->SetDepth(5);
  front->AddComponent<ui::Collider>();
  auto button = front->AddComponent<ui::Button>();
  int clicks = 0;
  button->onClick.push_back([&] { ++clicks; });
  engine::Runtime::Step();

  // An injected touch is handled during the next Step, so each phase gets a step of its own before
  // the result is checked.
  engine::InputInjector::Touch(0, {12, 12}, engine::TouchPhase::Began);
  engine::Runtime::Step();
  EXPECT_EQ(ui::EventSystem::pressedObject(), front);
  EXPECT_EQ(button->state(), ui::Button::State::Pressed);
  engine::InputInjector::Touch(0, {12, 12}, engine::TouchPhase::Ended);
  engine::Runtime::Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(backClicks, 0);

  // Released elsewhere: no click.
  engine::InputInjector::Touch(0, {12, 12}, engine::TouchPhase::Began);
  engine::Runtime::Step();
  engine::InputInjector::Touch(0, {150, 150}, engine::TouchPhase::Moved);
  engine::Runtime::Step();
  engine::InputInjector::Touch(0, {150, 150}, engine::TouchPhase::Ended);
  engine::Runtime::Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(backClicks, 0);

  // A disabled button ignores clicks and shows its disabled colour.
  button->SetIsEnabled(false);
  // Half a second gives the tint time to arrive at the disabled colour before the exact
  // comparison.
  engine::Runtime::Step(0.5f);
  EXPECT_EQ(frontSprite->color(), button->disabledColor);
  // SendClick addresses the object directly, without a touch, so it is the button itself that must
  // refuse the click.
  ui::EventSystem::SendClick(front);
  EXPECT_EQ(clicks, 1);
  // With the front collider off the touch reaches the back.
  engine::InputInjector::Touch(0, {12, 12}, engine::TouchPhase::Began);
  engine::Runtime::Step();
  engine::InputInjector::Touch(0, {12, 12}, engine::TouchPhase::Ended);
  engine::Runtime::Step();
  // SetIsEnabled(false) is what took the front collider out of play; the test never touches the
  // collider itself.
  EXPECT_EQ(backClicks, 1);
}

TEST_F(WidgetsTest, DestroyingAStartedButtonTintsNothingOnItsWayOut) {
  auto go = GameObject::Create("Button");
  go->AddComponent<ui::Sprite>();
  go->AddComponent<ui::Collider>();
  auto button = go->AddComponent<ui::Button>();
  engine::Runtime::Step();
  // Pressing first leaves the button in a state that has a tint to undo. The log capture has to
  // exist before the destruction, or errors raised during it would go uncounted.
  button->OnPress(true);
  engine::LogCapture log;
  engine::Object::DestroyImmediate(go);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

  // Disabled while alive, it shows its normal colour at once.
  auto other = GameObject::Create("Other");
  auto otherSprite = other->AddComponent<ui::Sprite>();
  other->AddComponent<ui::Collider>();
  auto otherButton = other->AddComponent<ui::Button>();
  engine::Runtime::Step();
  otherButton->OnPress(true);
  engine::Runtime::Step(0.5f);
  EXPECT_EQ(otherSprite->color(), otherButton->pressed);
  // SetEnabled turns off the component and returns it to Normal, unlike SetIsEnabled, which shows
  // the disabled colour. No Step follows, so a gradual return to white would fail here.
  otherButton->SetEnabled(false);
  EXPECT_EQ(otherSprite->color(), engine::Color::white());
  EXPECT_EQ(otherButton->state(), ui::Button::State::Normal);
}

}  // namespace

namespace {

class WidgetPlacementTest : public engine::testing::EngineTest {};

TEST_F(WidgetPlacementTest, CornersFollowTheObjectsRotationAndScale) {
  auto go = engine::GameObject::Create("Flat");
  go->transform()->SetPositionAndRotation({1, 2, 3}, engine::Quaternion::AngleAxis(90, engine::Vector3::right()));
  go->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  auto widget = go->AddComponent<ui::Widget>();
  // At scale 0.01 the widget measures 2 by 1 world units. From the bottom-left pivot at (1, 2, 3)
  // its width runs along x from 1 to 3, and the quarter turn about the x axis lays its height
  // along z from 3 to 4, leaving y at 2.
  widget->SetDimensions(200, 100);
  widget->SetPivot(ui::Pivot::BottomLeft);
  const auto c = widget->worldCorners();  // bottom-left, top-left, top-right, bottom-right
  EXPECT_NEAR(c[0].x, 1.0f, 1e-5f);
  EXPECT_NEAR(c[0].z, 3.0f, 1e-5f);
  EXPECT_NEAR(c[1].z, 4.0f, 1e-5f) << "the widget's up lies along world z";
  EXPECT_NEAR(c[1].y, 2.0f, 1e-5f);
  EXPECT_NEAR(c[2].x, 3.0f, 1e-5f);
  EXPECT_NEAR(c[3].z, 3.0f, 1e-5f);
}

// Anchors tie to the window's edges in the reference screen's units: on a window wider than the
// reference screen the edges lie in the margins beside it.
TEST_F(WidgetPlacementTest, HorizontalAnchorsSetTheWidthAndPositionAcrossTheWindow) {
  auto widget = engine::GameObject::Create("Bar")->AddComponent<ui::Widget>();
  widget->transform()->SetPosition({0, 250, 4});
  // An anchor pairs a fraction of the window's width with an offset in units, and x is the middle
  // between the two edges. At 1280 by 720 the window spans 0 to 1920, so {1, -120} and {1, -20}
  // give 1800 and 1900, hence 1850. At 2340 by 1080 it spans -210 to 2130, so {0, 20} and {0, 120}
  // give -190 and -90, hence -140.
  struct Case {
    int screenWidth, screenHeight;
    ui::Widget::Anchor left, right;
    int width;
    float x;
  } cases[] = {{1280, 720, {0, 20}, {0, 120}, 100, 70},      {1280, 720, {1, -120}, {1, -20}, 100, 1850},
               {1280, 720, {0, 0}, {0.5f, 0}, 960, 480},     {2340, 1080, {0, 20}, {0, 120}, 100, -140},
               {2340, 1080, {1, -120}, {1, -20}, 100, 2060}, {2340, 1080, {0, 0}, {1, 0}, 2340, 960}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenWidth) + " " + std::to_string(c.x));
    // The resolution and both anchors must be set before the update, which derives width and
    // position from them. One widget serves every case, so each update also has to replace the
    // previous case's result, while y stays at 250.
    engine::Screen::SetResolution(c.screenWidth, c.screenHeight);
    widget->leftAnchor = c.left;
    widget->rightAnchor = c.right;
    widget->UpdateHorizontalAnchors();
    EXPECT_EQ(widget->width(), c.width);
    EXPECT_FLOAT_EQ(widget->transform()->position().x, c.x);
    EXPECT_FLOAT_EQ(widget->transform()->position().y, 250.0f);
  }
}

}  // namespace
