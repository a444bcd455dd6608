#include "screens/ControlTapper.h"

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "screens/navigation/NavigationButton.h"
#include "screens/navigation/NavigationManager.h"
#include "screens/navigation/UILayer.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"

namespace {

using engine::GameObject;
using engine::Ref;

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
    layer->SetActive(false);
    return layer;
  }
  // Runs the tapper's step to its end, a frame at a time.
  ControlTapper::State Run(ControlTapper& tapper) {
    for (int frame = 0; frame < 100; ++frame) {
      engine::Runtime::Step();
      const ControlTapper::State state = tapper.Update();
      if (state == ControlTapper::State::Done || state == ControlTapper::State::Failed) return state;
    }
    return tapper.Update();
  }

 public:
  Ref<NavigationManager> manager;
  Ref<GameObject> a, b, go;
};

TEST_F(ControlTapperTest, ATapAtTheCentreRunsTheControlAndWaitsForTheNextScreen) {
  go->transform()->SetLocalPosition({600.0f, 300.0f, 0.0f});
  ControlTapper tapper;
  tapper.Tap("A/Go", "B", {}, 20);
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
         t.go->transform()->SetLocalPosition({5000.0f, 0.0f, 0.0f});
       },
       "Go", "it is off the screen (its centre at 5000, 0)"},
      {"covered",
       [](ControlTapperTest& t) {
         auto cover = GameObject::Create("Cover", t.a->transform());
         cover->AddComponent<ui::Sprite>()->SetDepth(5);
         cover->AddComponent<ui::Collider>();
       },
       "Go", "it is covered by A/Cover"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.spoil(*this);
    engine::Runtime::Step();
    std::string why;
    EXPECT_FALSE(ControlTapper::Locate(c.control, &why));
    EXPECT_EQ(why, c.why);
    ControlTapper tapper;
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
  tapper.Tap("Go", "C", {}, 5);
  EXPECT_EQ(Run(tapper), ControlTapper::State::Failed);
  EXPECT_EQ(tapper.error(), "After tapping Go, C did not show within 5 frames (on B)");

  // A wait with a condition of its own, and a caption that shows for a clear tap area.
  bool ready = false;
  tapper.WaitFor(
      "the ready flag", [&] { return ready; }, 5);
  engine::Runtime::Step();
  EXPECT_EQ(tapper.Update(), ControlTapper::State::Waiting);
  ready = true;
  EXPECT_EQ(Run(tapper), ControlTapper::State::Done);
  auto area = GameObject::Create("Area", b->transform());
  area->AddComponent<ui::Sprite>()->SetAlpha(0.0f);
  area->AddComponent<ui::Collider>();
  GameObject::Create("Caption", area->transform())->AddComponent<ui::Label>()->SetText("Touch");
  std::string why;
  EXPECT_TRUE(ControlTapper::Locate("B/Area", &why)) << why;
}

TEST_F(ControlTapperTest, AControlScrolledOutOfItsListIsScrolledIntoViewAndTapped) {
  auto list = GameObject::Create("List", a->transform());
  list->transform()->SetLocalPosition({960.0f, 540.0f, 0.0f});
  auto clip = list->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(400, 200);
  list->AddComponent<ui::ScrollView>()->movement = ui::ScrollView::Movement::Horizontal;
  go->transform()->SetParent(list->transform(), false);
  go->transform()->SetLocalPosition({700.0f, 0.0f, 0.0f});
  engine::Runtime::Step();
  ControlTapper tapper;
  tapper.Tap("Go", "B", {}, 20);
  EXPECT_EQ(Run(tapper), ControlTapper::State::Done) << tapper.error();
  EXPECT_EQ(manager->TopLayer(), b);
  EXPECT_NEAR(go->transform()->position().x, 960.0f, 0.5f);
}

}  // namespace
