/*
 * Checks the widget helpers, the panel alignment and the timed routines against positions, sizes
 * and counts worked out by hand. The fixture supplies a component to run routines on, and its two
 * builders give a clip rectangle and sprites with round corner numbers. Immediate moves are read
 * back at once, while tests that need frames step the runtime themselves. Several set the time
 * scale to 0 to tell real time from game time. The same fixture also serves small components such
 * as the spinner and the pointing hand.
 */
#include "screens/UITools.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/EngineTest.h"
#include "screens/PlatformObjects.h"
#include "screens/PointTo.h"
#include "screens/ScaleToFitHorizontally.h"
#include "screens/Spinner.h"
#include "screens/UIAnimTools.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/UICamera.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Adds nothing to Component: routines are started on a component, and this one exists for its
// StartCoroutine.
class Host : public engine::Component {};

class UIToolsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }

  // A clipping scroll view: clip 400 x 300 around (500, 500).
  Ref<ui::ScrollView> ScrollView(ui::ScrollView::Movement movement) {
    auto go = GameObject::Create("Scroll");
    go->transform()->SetPosition({500, 500, 0});
    auto panel = go->AddComponent<ui::Panel>();
    panel->clipping = true;
    // The clip's corners are therefore (300, 350) and (700, 650), the numbers that the alignment
    // tests build on.
    panel->clipSize = engine::Vector2(400, 300);
    auto view = go->AddComponent<ui::ScrollView>();
    view->movement = movement;
    return view;
  }
  // `local` is where the middle of the sprite goes, given its default pivot: at x 50 with width
  // 100 it covers 0 to 100.
  static Ref<ui::Sprite> Widget(const Ref<engine::GameObject>& parent, Vector3 local, int w, int h) {
    auto go = GameObject::Create("Item", parent->transform());
    go->transform()->SetLocalPosition(local);
    auto sprite = go->AddComponent<ui::Sprite>();
    sprite->SetDimensions(w, h);
    return sprite;
  }

  Ref<Host> host;
};

TEST_F(UIToolsTest, TextAndSpriteChangesWriteOnlyWhatDiffersAndEmptyTargetsAreIgnored) {
  auto label = GameObject::Create("L")->AddComponent<ui::Label>();
  label->SetText("Old");
  UITools::ChangeText(label, std::string());
  EXPECT_EQ(label->text(), "");
  UITools::ChangeText(label, 42);
  EXPECT_EQ(label->text(), "42");

  auto sprite = GameObject::Create("S")->AddComponent<ui::Sprite>();
  sprite->SetSpriteName("btn-red");
  UITools::ChangeSprite(sprite, "btn-green");
  EXPECT_EQ(sprite->spriteName(), "btn-green");

  // Empty references: nothing happens, nothing breaks.
  UITools::ChangeText(Ref<ui::Label>(), "x");
  UITools::ChangeSprite(Ref<ui::Sprite>(), "x");
  UITools::SetActive(Ref<GameObject>(), false);
  UITools::SetColor(Ref<ui::Widget>(), engine::Color::red());
  UITools::AlignToLeftOnScroll(Ref<ui::Widget>(), Ref<ui::ScrollView>(), 0, true);
  // The object is gone but a reference to its label remains, and it has to behave like an empty
  // one.
  auto dead = GameObject::Create("Dead");
  auto deadLabel = dead->AddComponent<ui::Label>();
  engine::Object::DestroyImmediate(dead);
  UITools::ChangeText(deadLabel, "x");
  UITools::SetActive(deadLabel, true);

  UITools::SetActive(Ref<engine::Component>(sprite), false);
  EXPECT_FALSE(sprite->gameObject()->activeSelf());
  UITools::SetActive(sprite->transform(), true);
  EXPECT_TRUE(sprite->gameObject()->activeSelf());
}

TEST_F(UIToolsTest, LinesSpanTheirPointsAndRoundTheirHeightHalvesToEven) {
  auto sprite = GameObject::Create("Line")->AddComponent<ui::Sprite>();
  sprite->SetPivot(ui::Pivot::Bottom);
  sprite->SetDimensions(4, 10);
  sprite->transform()->SetLocalScale({1, 0.05f, 1});  // 10 units are 0.5 world units
  // The height becomes 1 / 0.5 * 10 = 20. A line to the right turns clockwise from up, hence the
  // -90 below.
  UITools::Line(sprite, {0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(sprite->height(), 20);
  EXPECT_EQ(sprite->transform()->position(), Vector3(0, 0, 0));
  EXPECT_LT(engine::Quaternion::Angle(sprite->transform()->rotation(),
                                      engine::Quaternion::AngleAxis(-90, Vector3::forward())),
            0.01f);
  sprite->SetDimensions(4, 10);
  UITools::Line(sprite, {1, 0, 0}, {0, 0, 0});
  EXPECT_EQ(sprite->transform()->position(), Vector3(1, 0, 0));
  EXPECT_LT(
      engine::Quaternion::Angle(sprite->transform()->rotation(), engine::Quaternion::AngleAxis(90, Vector3::forward())),
      0.01f);

  const struct {
    float length;
    int height;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {3.4f, 3}, {0.0f, 0}};
  // The 2.5 rules out rounding halves up, which would give 3, and the 3.5 rules out cutting off,
  // which would give 3 as well.
  for (const auto& c : cases) {
    UITools::LineLocalSpace(sprite, {0, 0, 0}, {0, c.length, 0});
    EXPECT_EQ(sprite->height(), c.height) << c.length;
  }
  // The last case had no length, so there was no direction to turn to and the sprite stands
  // upright.
  EXPECT_LT(engine::Quaternion::Angle(sprite->transform()->localRotation(), engine::Quaternion::identity()), 0.01f);
}

TEST_F(UIToolsTest, AligningOnAScrollViewMovesOnlyTheAxesItCanMoveAndKeepsTheClipInPlace) {
  for (auto movement : {ui::ScrollView::Movement::Vertical, ui::ScrollView::Movement::Horizontal}) {
    auto view = ScrollView(movement);
    auto panel = view->panel();
    // The item's bottom left corner is at (750, 675). The vertical view moves it down by 675 - 350
    // - 10 = 315, which puts the bottom edge at 360. The horizontal view moves it left by 750 -
    // 300 - 10 = 440, which puts the left edge at 310.
    auto item = Widget(view->gameObject(), {300, 200, 0}, 100, 50);
    const auto clipBefore = panel->worldCorners();
    UITools::AlignToLeftOnScroll(item, view, 10, true);
    const auto clip = panel->worldCorners();
    EXPECT_EQ(clip[0], clipBefore[0]);  // the visible rectangle does not move
    const auto corners = item->worldCorners();
    if (movement == ui::ScrollView::Movement::Vertical) {
      EXPECT_FLOAT_EQ(view->transform()->localPosition().x, 500);
      EXPECT_FLOAT_EQ(corners[0].y, clip[0].y + 10);
    } else {
      EXPECT_FLOAT_EQ(view->transform()->localPosition().y, 500);
      EXPECT_FLOAT_EQ(corners[0].x, clip[0].x + 10);
    }
    engine::Object::DestroyImmediate(view->gameObject());
  }
}

TEST_F(UIToolsTest, SpringsCentreAWidgetOverRealTimeAndLogTheOffsets) {
  auto view = ScrollView(ui::ScrollView::Movement::Unrestricted);
  auto item = Widget(view->gameObject(), {-150, 100, 0}, 60, 60);
  engine::LogCapture log;
  UITools::CenterWidgetOnScroll(item, view);
  EXPECT_TRUE(log.Has("CENTER WIDGET ON SCROLL Item (ui.Sprite)"));
  // The panel's middle is its own origin here, so the offset is simply the item's local position.
  EXPECT_TRUE(log.Contains("Local Offset (-150.00, 100.00, 0.00)"));
  EXPECT_TRUE(log.Contains("centerPanel (0.00, 0.00, 0.00) Center target (-150.00, 100.00, 0.00)"));
  engine::Time::SetTimeScale(0.0f);  // the spring runs on real time
  // This is two seconds of frames. The spring closes in gradually, hence the tolerance below, and
  // must have switched itself off by the end.
  for (int i = 0; i < 120; ++i) engine::Runtime::Step(1.0f / 60.0f);
  const auto clip = view->panel()->worldCorners();
  const auto corners = item->worldCorners();
  EXPECT_NEAR((corners[0].x + corners[2].x) * 0.5f, (clip[0].x + clip[2].x) * 0.5f, 0.02f);
  EXPECT_NEAR((corners[0].y + corners[2].y) * 0.5f, (clip[0].y + clip[2].y) * 0.5f, 0.02f);
  EXPECT_FALSE(view->GetComponent<ui::SpringPanel>()->enabled());
}

TEST_F(UIToolsTest, AligningTheLastColumnLeftStopsWhereTheTableEnds) {
  auto view = ScrollView(ui::ScrollView::Movement::Horizontal);
  auto tableObject = GameObject::Create("Table", view->transform());
  tableObject->transform()->SetLocalPosition({-200, 0, 0});
  auto table = tableObject->AddComponent<ui::Table>();
  // Five cells of 100 run from 300 to 800 in the world, 100 more than the clip shows, so the panel
  // may go from 500 down to 400.
  Ref<ui::Sprite> cells[5];
  for (int i = 0; i < 5; ++i) cells[i] = Widget(tableObject, {50.0f + 100.0f * i, 0, 0}, 100, 100);

  // The cell is already at the left edge, which asks for 500. The table's end asks for 400, and
  // the larger value wins.
  UITools::AlignToLeftOnScrollVisible(cells[0], view, table, 0, true);
  EXPECT_FLOAT_EQ(cells[0]->worldCorners()[0].x, 300);  // the left edge of the clip
  EXPECT_FLOAT_EQ(view->transform()->localPosition().x, 500);
  // The cell's left edge asks for 500 - (700 - 300) = 100, the table's end for 500 - (800 - 700) =
  // 400.
  UITools::AlignToLeftOnScrollVisible(cells[4], view, table, 0, true);
  // Left-aligning the last cell would scroll past the table: its end meets the clip's right edge.
  EXPECT_FLOAT_EQ(cells[4]->worldCorners()[2].x, 700);
  EXPECT_FLOAT_EQ(view->transform()->localPosition().x, 400);
}

TEST_F(UIToolsTest, AlignmentRoutinesRepeatOnceAFrameAndRepositionRepeatsInTheSameStepFirst) {
  auto view = ScrollView(ui::ScrollView::Movement::Vertical);
  auto item = Widget(view->gameObject(), {0, 300, 0}, 50, 50);
  // The spring component appears with the first alignment, so this may be called only after the
  // routine has started.
  auto targetY = [&] { return view->GetComponent<ui::SpringPanel>()->target.y; };
  host->StartCoroutine(UITools::DoAlignToTopOnScroll(item, view, 5, 3));
  std::vector<float> targets{targetY()};
  for (int frame = 0; frame < 3; ++frame) {
    // The item moves before the step, so each later pass finds a new position. The first target is
    // 500 - (325 - 150 - 5) = 330, and 40 units up lower the next one by 40.
    item->transform()->SetLocalPosition({0, 300.0f + 40.0f * (frame + 1), 0});
    engine::Runtime::Step();
    targets.push_back(targetY());
  }
  EXPECT_NE(targets[1], targets[0]);
  EXPECT_NE(targets[2], targets[1]);
  EXPECT_EQ(targets[3], targets[2]);  // three alignments in all

  auto table = GameObject::Create("Grid")->AddComponent<ui::Table>();
  host->StartCoroutine(UITools::DoReposition(table, 0));
  EXPECT_EQ(table->repositionCount(), 1);
  host->StartCoroutine(UITools::DoReposition(table, 3));
  // One call is left from the routine before, and this one adds two at once.
  EXPECT_EQ(table->repositionCount(), 3);
  engine::Runtime::Step();
  engine::Runtime::Step();
  engine::Runtime::Step();
  // The first two steps bring one call each and the third none.
  EXPECT_EQ(table->repositionCount(), 5);
}

TEST_F(UIToolsTest, LabelCountsShowTruncatedValuesOnRealTime) {
  auto label = GameObject::Create("Count")->AddComponent<ui::Label>();
  // This sets the frame's delta before the routine starts. The routine counts it at once, so the
  // label begins at 0.25 / 2 of 100, which is 12.5, cut to 12.
  engine::Runtime::Step(0.25f);
  engine::Time::SetTimeScale(0.0f);
  host->StartCoroutine(UIAnimTools::DoFillLabelFromTo(label, 0, 100, "{0} coins", 2.0f));
  EXPECT_EQ(label->text(), "12 coins");
  engine::Runtime::Step(0.25f);
  engine::Runtime::Step(0.25f);
  engine::Runtime::Step(0.25f);
  EXPECT_EQ(label->text(), "50 coins");  // one second of real time
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.25f);
  EXPECT_EQ(label->text(), "100 coins");

  host->StartCoroutine(UIAnimTools::DoFillLabelFromTo(label, 7, 100, "{0}", 0.0f));
  EXPECT_EQ(label->text(), "100");
  // The value reaches 99.9 and is shown as 99; rounding would show 100 before the time is up.
  engine::Runtime::Step(0.999f);
  host->StartCoroutine(UIAnimTools::DoFillLabelFromTo(label, 0, 100, "{0:N0}!", 1.0f));
  EXPECT_EQ(label->text(), "99!");
}

TEST_F(UIToolsTest, FadesAndWaitsRunOnRealTimeWhileTheGameIsPaused) {
  auto sprite = GameObject::Create("Fade")->AddComponent<ui::Sprite>();
  engine::Runtime::Step(0.25f);
  engine::Time::SetTimeScale(0.0f);
  auto fade = host->StartCoroutine(UIAnimTools::DoFadeFromTo(sprite, 0, 1, 1.0f));
  auto wait = host->StartCoroutine(UIAnimTools::DoWaitRealTime(1.0f));
  EXPECT_FLOAT_EQ(sprite->alpha(), 0.25f);
  engine::Runtime::Step(0.25f);
  engine::Runtime::Step(0.25f);
  EXPECT_TRUE(wait.IsRunning());
  engine::Runtime::Step(0.25f);
  // Four quarters of a second have now been counted, the frame of the start included. The wait
  // ends in this very step, while the fade is checked one step later.
  EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);
  EXPECT_FALSE(wait.IsRunning());
  engine::Runtime::Step(0.25f);
  EXPECT_FALSE(fade.IsRunning());

  // The move is not clamped: a curve that peaks above 1 overshoots, the end is exact.
  auto moved = GameObject::Create("Moved")->transform();
  host->StartCoroutine(UIAnimTools::DoMoveFromTo(moved, {0, 0, 0}, {10, 0, 0}, 1.0f,
                                                 [](float f) { return f <= 0.5f ? 2.4f * f : 1.0f; }));
  // The frame of the start counts here too, so this step reaches f = 0.5, where the curve gives
  // 1.2 and the move 12.
  engine::Runtime::Step(0.25f);
  EXPECT_FLOAT_EQ(moved->localPosition().x, 12.0f);
  for (int i = 0; i < 4; ++i) engine::Runtime::Step(0.25f);
  EXPECT_FLOAT_EQ(moved->localPosition().x, 10.0f);
}

TEST_F(UIToolsTest, PlatformSpecificObjectsDecideOnceWhenCreated) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  const struct {
    engine::RuntimePlatform platform;
    bool everythingExcept;
    bool shown;
  } cases[] = {{engine::RuntimePlatform::Android, false, true},
               {engine::RuntimePlatform::Android, true, false},
               {engine::RuntimePlatform::IPhonePlayer, false, false},
               {engine::RuntimePlatform::IPhonePlayer, true, true}};
  // The expected value is whether the platform matches, inverted when everythingExcept is set.
  for (const auto& c : cases) {
    auto go = GameObject::Create("Specific");
    // The component decides when its object becomes active, so the object stays off until the
    // fields are set; otherwise the choice could be made from the defaults.
    go->SetActive(false);
    auto specific = go->AddComponent<UIPlatformSpecific>();
    specific->platform = c.platform;
    specific->everythingExcept = c.everythingExcept;
    go->SetActive(true);
    EXPECT_EQ(go->activeSelf(), c.shown);
  }
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
}

TEST_F(UIToolsTest, ShrinkOnlyFitKeepsScaleOneAndCentresNarrowContent) {
  auto view = ScrollView(ui::ScrollView::Movement::Horizontal);
  auto group = GameObject::Create("Group", view->transform());
  group->transform()->SetLocalPosition({-150, 0, 0});
  // The content is 100 wide in a clip of 400, so there is nothing to shrink, and centring takes it
  // from x 350 to 500.
  Widget(group, {0, 0, 0}, 100, 40);
  auto fit = group->AddComponent<ScaleToFitHorizontally>();
  fit->centerHorizontally = true;
  fit->schrinkOnly = true;
  for (int i = 0; i < 8; ++i) engine::Runtime::Step();
  EXPECT_FLOAT_EQ(group->transform()->localScale().x, 1.0f);
  EXPECT_NEAR(group->transform()->position().x, 500.0f, 0.01f);
  EXPECT_FALSE(fit->enabled());  // six fits, then only events refit
  // With schrinkOnly set the scale could not pass 1, and the refit expected below is an
  // enlargement.
  fit->schrinkOnly = false;
  ui::UICamera::CheckScreenSize();
  engine::Screen::SetResolution(1280, 720);
  ui::UICamera::CheckScreenSize();  // a resize refits: 90 % of 400 for 100 units
  EXPECT_NEAR(group->transform()->localScale().x, 3.6f, 1e-4);
  engine::Screen::Reset();
}

TEST_F(UIToolsTest, ScreenPositionsGoThroughTheUICamera) {
  auto sprite = GameObject::Create("Marker")->AddComponent<ui::Sprite>();
  // Without a UI camera, through the canvas scaler: at 1280x720 a pixel is a unit and a half of
  // the reference screen.
  engine::Screen::SetResolution(1280, 720);
  // Only x and y are scaled; the depth of 5 goes through as it is.
  UITools::SetScreenPosition(sprite, {10, 10, 5});
  EXPECT_EQ(sprite->transform()->position(), Vector3(15, 15, 5));
  engine::Screen::SetResolution(1920, 1080);
  auto cameraObject = GameObject::Create("UI Camera");
  auto camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographic = true;
  cameraObject->AddComponent<ui::UICamera>();
  const Vector3 screen(480, 270, 5);
  UITools::SetScreenPosition(sprite, screen);
  EXPECT_EQ(sprite->transform()->position(), camera->ScreenToWorldPoint(screen));
}

TEST_F(UIToolsTest, SpinnersTurnOnScaledTime) {
  auto spinner = GameObject::Create("Spinner")->AddComponent<Spinner>();
  spinner->spinnerTransform = spinner->transform();
  spinner->speed = 90;
  engine::Runtime::Step();  // started
  // The angle is read after the first step, so a turn made while starting does not count. From
  // here, 90 degrees a second for half a second make 45.
  const float start = spinner->transform()->localEulerAngles().z;
  engine::Runtime::Step(0.25f);
  engine::Runtime::Step(0.25f);
  EXPECT_NEAR(spinner->transform()->localEulerAngles().z, start + 45.0f, 0.01f);
  engine::Time::SetTimeScale(0.0f);
  engine::Runtime::Step(0.25f);
  EXPECT_NEAR(spinner->transform()->localEulerAngles().z, start + 45.0f, 0.01f);
}

TEST_F(UIToolsTest, TheHandSwingsOntoItsTargetAndRipplesThere) {
  auto target = GameObject::Create("Target")->transform();
  target->SetPosition({100, 100, 0});
  auto handObject = GameObject::Create("Hand");
  auto hand = handObject->AddComponent<PointTo>();
  hand->pointer = GameObject::Create("Ring")->AddComponent<ui::Sprite>();
  hand->StartPointing(target, {10, -10, 0});
  // The hand starts at the target plus the offset and swings from there onto the target.
  EXPECT_EQ(handObject->transform()->position(), Vector3(110, 90, 0));
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.1f);
  EXPECT_NEAR(handObject->transform()->position().x, 105.0f, 0.01f);  // halfway eases to the middle
  // This makes 1.1 seconds in all: the swing is over, the direction has turned and the ring has
  // begun to ripple.
  for (int i = 0; i < 6; ++i) engine::Runtime::Step(0.1f);
  EXPECT_EQ(hand->direction, -1);
  EXPECT_GT(hand->pointer->transform()->localScale().x, 1.0f);  // the ripple grows
  // The ring is an object of its own, not a child of the hand, so hiding has to switch off both.
  hand->Hide();
  EXPECT_FALSE(handObject->activeSelf());
  EXPECT_FALSE(hand->pointer->gameObject()->activeSelf());
}

}  // namespace
