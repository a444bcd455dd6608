/*
 * Drives the tapper against a small live scene and checks that taps arrive as real mouse input,
 * that a step waits for what should follow, and that each refusal gives its exact reason. The
 * fixture builds two layers and a button that pushes the second. A test starts a step, then
 * alternates Runtime::Step, which runs the game by a frame, with Update, which runs the step by a
 * frame. Success is read from the navigation's top layer, failure from the full error text. The
 * later tests put the button into a clipped list, so that it must be dragged into view first.
 */
#include "screens/ControlTapper.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "screens/navigation/NavigationButton.h"
#include "screens/navigation/NavigationManager.h"
#include "screens/navigation/UILayer.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Scene shared by the tests: layer A on top holding the control Go, and layer B, which a click on
// Go pushes. B on top is therefore the proof that a click arrived.
class ControlTapperTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject::Create("Events")->AddComponent<ui::EventSystemDriver>();
    manager = GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    a = Layer("A");
    b = Layer("B");
    manager->Push(a, true);
    go = GameObject::Create("Go", a->transform());
    go->AddComponent<ui::Sprite>()->SetDimensions(200, 80);
    go->AddComponent<ui::Collider>();
    auto button = go->AddComponent<NavigationButton>();
    button->pushLayer = b;
    engine::Runtime::Step();
  }
  Ref<GameObject> Layer(const char* name) {
    auto layer = GameObject::Create(name);
    layer->AddComponent<UILayer>();
    // Layers start inactive because ScreenOnTop also accepts an active object of the given name;
    // an active B would end a wait before Go was clicked.
    layer->SetActive(false);
    return layer;
  }
  // Runs the tapper's step to its end, a frame at a time.
  ControlTapper::State Run(ControlTapper& tapper) {
    for (int frame = 0; frame < 100; ++frame) {
      engine::Runtime::Step();
      const ControlTapper::State state = tapper.Update();
      // Done and Failed are returned only once and Idle follows, so the result has to be caught in
      // the frame it appears.
      if (state == ControlTapper::State::Done || state == ControlTapper::State::Failed) return state;
    }
    return tapper.Update();
  }

 public:
  // Public because the lambdas in the cases and the free function MakeList reach these through a
  // ControlTapperTest reference, which protected access would refuse.
  Ref<NavigationManager> manager;
  Ref<GameObject> a, b, go;
};

TEST_F(ControlTapperTest, ATapAtTheCentreRunsTheControlAndWaitsForTheNextScreen) {
  go->transform()->SetLocalPosition({600.0f, 300.0f, 0.0f});
  ControlTapper tapper;
  tapper.Tap("A/Go", "B", {}, 20);
  // A step counts as running from the call to Tap, before any Update.
  EXPECT_TRUE(tapper.busy());
  EXPECT_EQ(Run(tapper), ControlTapper::State::Done) << tapper.error();
  EXPECT_EQ(manager->TopLayer(), b);
  EXPECT_FALSE(tapper.busy());
  EXPECT_EQ(engine::InputInjector::pendingCount(), 0);
  // The click came from the input: the press and the release fell in successive frames.
  EXPECT_FALSE(engine::Input::GetMouseButton(0));
}

TEST_F(ControlTapperTest, AControlThatCannotBeTappedStopsTheStepNamingItAndTheScreen) {
  struct Case {
    const char* name;
    std::function<void(ControlTapperTest&)> spoil;
    const char* control;
    const char* why;
  };
  // Every case but the first changes the scene; the first leaves it alone and names a control that
  // does not exist. The hidden case still finds Go, since inactive objects are looked up too, and
  // so gets a different reason from the missing one.
  const std::vector<Case> cases = {
      {"missing", [](ControlTapperTest&) {}, "A/Gone", "it is missing"},
      {"hidden", [](ControlTapperTest& t) { t.go->SetActive(false); }, "Go", "it is hidden"},
      {"clear", [](ControlTapperTest& t) { t.go->GetComponent<ui::Sprite>()->SetAlpha(0.0f); }, "Go",
       "it is hidden (nothing of it is drawn)"},
      {"no collider",
       [](ControlTapperTest& t) { engine::Object::DestroyImmediate(t.go->GetComponent<ui::Collider>()); }, "Go",
       "it is not a control (it takes no touches)"},
      {"disabled", [](ControlTapperTest& t) { t.go->GetComponent<NavigationButton>()->SetIsEnabled(false); }, "Go",
       "it is disabled"},
      {"off the screen",
       [](ControlTapperTest& t) {
         // The expected text repeats 5000, 0 as the centre, so in this scene Go's local position
         // is also its position in screen pixels.
         t.go->transform()->SetLocalPosition({5000.0f, 0.0f, 0.0f});
       },
       "Go", "it is off the screen (its centre at 5000, 0)"},
      {"covered",
       [](ControlTapperTest& t) {
         // The cover and Go both stay at the layer's origin, so the cover lies over Go's centre,
         // and depth 5 puts it in front.
         auto cover = GameObject::Create("Cover", t.a->transform());
         cover->AddComponent<ui::Sprite>()->SetDepth(5);
         cover->AddComponent<ui::Collider>();
       },
       "Go", "it is covered by A/Cover"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilds the scene for each case so that one spoiled control does not affect the next. The
    // framework's own SetUp and TearDown pair up with the first and last of these calls.
    TearDown();
    SetUp();
    c.spoil(*this);
    engine::Runtime::Step();
    std::string why;
    EXPECT_FALSE(ControlTapper::Locate(c.control, &why));
    EXPECT_EQ(why, c.why);
    ControlTapper tapper;
    // Locate refuses at once, while the step keeps trying for its 5 frames and then reports the
    // same reason, with the control named as the caller wrote it.
    tapper.Tap(c.control, "B", {}, 5);
    EXPECT_EQ(Run(tapper), ControlTapper::State::Failed);
    EXPECT_EQ(tapper.error(), std::string("Cannot tap ") + c.control + " on A: " + c.why);
    EXPECT_EQ(manager->TopLayer(), a);
  }
}

TEST_F(ControlTapperTest, AControlTappedAsSoonAsItShowsAndAScreenThatNeverComesFails) {
  // Shown two frames later: the step waits for it.
  go->SetActive(false);
  ControlTapper tapper;
  tapper.Tap("Go", "B", {}, 20);
  engine::Runtime::Step();
  EXPECT_EQ(tapper.Update(), ControlTapper::State::Tapping);
  go->SetActive(true);
  EXPECT_EQ(Run(tapper), ControlTapper::State::Done) << tapper.error();

  // A tap whose screen never follows.
  manager->Pop(true, true);
  engine::Runtime::Step();
  // The tap itself works and brings up B, but the step waits for C, so it fails in its second wait
  // and the message names B as the current screen.
  tapper.Tap("Go", "C", {}, 5);
  EXPECT_EQ(Run(tapper), ControlTapper::State::Failed);
  EXPECT_EQ(tapper.error(), "After tapping Go, C did not show within 5 frames (on B)");

  // A wait with a condition of its own, and a caption that shows for a clear tap area.
  bool ready = false;
  // With a condition given, the first argument is not looked up as a screen.
  tapper.WaitFor(
      "the ready flag", [&] { return ready; }, 5);
  engine::Runtime::Step();
  EXPECT_EQ(tapper.Update(), ControlTapper::State::Waiting);
  ready = true;
  EXPECT_EQ(Run(tapper), ControlTapper::State::Done);
  // A clear sprite alone would be refused as hidden; the drawn label below it is what makes the
  // area tappable.
  auto area = GameObject::Create("Area", b->transform());
  area->AddComponent<ui::Sprite>()->SetAlpha(0.0f);
  area->AddComponent<ui::Collider>();
  GameObject::Create("Caption", area->transform())->AddComponent<ui::Label>()->SetText("Touch");
  std::string why;
  EXPECT_TRUE(ControlTapper::Locate("B/Area", &why)) << why;
}

// A list of the layer A with its clip at the screen's centre, and `cards` cards in it (a press on
// one drags the list; a click on one counts in `clicks`); the control Go is moved into it at `at`.
Ref<GameObject> MakeList(ControlTapperTest& t, ui::ScrollView::Movement movement, int cards, engine::Vector3 at,
                         int& clicks) {
  auto list = GameObject::Create("List", t.a->transform());
  list->transform()->SetLocalPosition({960.0f, 540.0f, 0.0f});
  auto clip = list->AddComponent<ui::Panel>();
  clip->clipping = true;
  // Around the centre 960, 540 this shows x from 760 to 1160 and y from 440 to 640.
  clip->clipSize = engine::Vector2(400, 200);
  list->AddComponent<ui::ScrollView>()->movement = movement;
  const bool across = movement == ui::ScrollView::Movement::Horizontal;
  for (int i = 0; i < cards; ++i) {
    auto card = GameObject::Create("Card" + std::to_string(i), list->transform());
    // Cards lie 200 apart in a row: -150, 50, 250 and so on. A column divides by -2.5, giving 60,
    // -20, -100, which is 80 apart and downwards.
    const float along = -150.0f + 200.0f * static_cast<float>(i);
    card->transform()->SetLocalPosition(across ? engine::Vector3(along, 0.0f, 0.0f)
                                               : engine::Vector3(0.0f, -along / 2.5f, 0.0f));
    card->AddComponent<ui::Sprite>()->SetDimensions(across ? 180 : 380, 70);
    card->AddComponent<ui::Collider>();
    // The counter is captured by reference, so it must outlive the list; callers destroy the list
    // before their counter goes out of scope.
    card->AddComponent<ui::Button>()->onClick.push_back([&clicks] { ++clicks; });
  }
  t.go->transform()->SetParent(list->transform(), false);
  t.go->transform()->SetLocalPosition(at);
  engine::Runtime::Step();
  return list;
}

// The list is dragged through the input until the control is in view; no card pressed on the way
// is clicked.
TEST_F(ControlTapperTest, AControlScrolledOutOfItsListIsScrolledIntoViewAndTapped) {
  struct Row {
    const char* name;
    ui::ScrollView::Movement movement;
    int cards;
    engine::Vector3 at;  // after the last card, or before the first
  };
  // Each position continues the card spacing by one place. Seven cards in a row end at 1050, so Go
  // is at 1250; the first card is at -150, so Go before it is at -350; eight cards in a column end
  // at -500, so Go is at -580.
  const Row rows[] = {
      {"a row, the control far right", ui::ScrollView::Movement::Horizontal, 7, {1250.0f, 0.0f, 0.0f}},
      {"a row, the control left", ui::ScrollView::Movement::Horizontal, 6, {-350.0f, 0.0f, 0.0f}},
      {"a column, the control below", ui::ScrollView::Movement::Vertical, 8, {0.0f, -580.0f, 0.0f}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int clicks = 0;
    auto list = MakeList(*this, row.movement, row.cards, row.at, clicks);
    ControlTapper tapper;
    tapper.Tap("Go", "B", {}, 20);
    int heldFrames = 0;
    ControlTapper::State state = ControlTapper::State::Tapping;
    // Up to 20 strokes of 8 moves make 160 frames of moves alone, more than the 100 frames Run
    // allows, hence a loop of its own.
    for (int frame = 0; frame < 400 && tapper.busy(); ++frame) {
      engine::Runtime::Step();
      if (engine::Input::GetMouseButton(0)) ++heldFrames;
      state = tapper.Update();
    }
    EXPECT_EQ(state, ControlTapper::State::Done) << tapper.error();
    EXPECT_EQ(manager->TopLayer(), b);
    // Dragged: the button was held over several frames, not only for the tap.
    EXPECT_GT(heldFrames, 4);
    EXPECT_EQ(clicks, 0);
    const engine::Vector3 centre = go->transform()->position();
    // The tolerances are half the clip, 200 and 100, plus one pixel for rounding.
    EXPECT_NEAR(centre.x, 960.0f, 201.0f);
    EXPECT_NEAR(centre.y, 540.0f, 101.0f);
    // The next row on a fresh stack.
    go->transform()->SetParent(a->transform(), false);
    engine::Object::DestroyImmediate(list);
    manager->Pop(false, true);
    engine::Runtime::Step();
  }
}

TEST_F(ControlTapperTest, AListThatCannotBringTheControlInStopsTheStepSayingWhy) {
  struct Row {
    const char* name;
    ui::ScrollView::Movement movement;
    int cards;
    engine::Vector3 at;
    const char* why;
  };
  // In the first row Go is 400 above the centre of a clip that reaches only 100 up, and a
  // horizontal drag cannot change that. In the second, Go is 700 to the right and, with no cards,
  // the clip holds nothing to press.
  const Row rows[] = {
      {"the row does not move that way",
       ui::ScrollView::Movement::Horizontal,
       4,
       {0.0f, 400.0f, 0.0f},
       "Cannot tap Go on A: it is scrolled out of view and its list A/List cannot bring it in"},
      {"nothing in the list to press",
       ui::ScrollView::Movement::Horizontal,
       0,
       {700.0f, 0.0f, 0.0f},
       "Cannot tap Go on A: it is scrolled out of view and nothing of its list A/List takes a drag"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int clicks = 0;
    auto list = MakeList(*this, row.movement, row.cards, row.at, clicks);
    const engine::Vector3 before = list->transform()->localPosition();
    ControlTapper tapper;
    tapper.Tap("Go", "B", {}, 20);
    EXPECT_EQ(Run(tapper), ControlTapper::State::Failed);
    EXPECT_EQ(tapper.error(), row.why);
    EXPECT_EQ(manager->TopLayer(), a);
    // Nothing moved the list but a drag.
    EXPECT_EQ(list->transform()->localPosition(), before);
    EXPECT_EQ(clicks, 0);
    go->transform()->SetParent(a->transform(), false);
    engine::Object::DestroyImmediate(list);
    engine::Runtime::Step();
  }
}

}  // namespace
