#include "ui/WidgetEffects.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "ui/DirectionControl.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Table.h"
#include "ui/Widget.h"

namespace {

class WidgetEffectsTest : public engine::testing::EngineTest {};

// Reads the shared direction values during the frame's updates, after the controls.
class DirectionProbe : public engine::Component {
 public:
  engine::Vector3 direction;
  bool down = false, pressed = false, up = false;
  void Update() override {
    direction = ui::DirectionControl::direction;
    down = ui::DirectionControl::key1Down;
    pressed = ui::DirectionControl::key1Pressed;
    up = ui::DirectionControl::key1Up;
  }
};

TEST_F(WidgetEffectsTest, HeldDirectionButtonsAddUpForOneFrame) {
  auto left = engine::GameObject::Create("Left")->AddComponent<ui::DirectionControl>();
  left->desiredDirection = {-1, 0, 0};
  auto forward = engine::GameObject::Create("Forward")->AddComponent<ui::DirectionControl>();
  forward->desiredDirection = {0, 0, 1};
  auto action = engine::GameObject::Create("Action")->AddComponent<ui::DirectionControl>();
  action->isKey1 = true;
  auto probe = engine::GameObject::Create("Probe")->AddComponent<DirectionProbe>();
  engine::Runtime::Step();
  left->OnPress(true);
  forward->OnPress(true);
  action->OnPress(true);
  engine::Runtime::Step();
  EXPECT_EQ(probe->direction, engine::Vector3(-1, 0, 1));
  EXPECT_EQ(ui::DirectionControl::direction, engine::Vector3::zero());
  EXPECT_TRUE(probe->down);
  EXPECT_TRUE(probe->pressed);
  engine::Runtime::Step();
  EXPECT_FALSE(probe->down);
  EXPECT_TRUE(probe->pressed);
  EXPECT_FALSE(probe->up);
  action->OnPress(false);
  engine::Runtime::Step();
  EXPECT_TRUE(probe->up);
  EXPECT_FALSE(probe->pressed);
  engine::Runtime::Step();
  EXPECT_FALSE(probe->up);
}

TEST_F(WidgetEffectsTest, BlinkSweepsUpInOneSecondAndBackInTheNext) {
  auto object = engine::GameObject::Create("Blink");
  auto widget = object->AddComponent<ui::Widget>();
  auto blink = object->AddComponent<ui::BlinkWidget>();
  blink->time = 0.0f;
  blink->direction = 1;
  for (int i = 0; i < 10; ++i) blink->Step(0.1f);
  EXPECT_NEAR(widget->alpha(), 1.0f, 1e-4f);
  EXPECT_EQ(blink->direction, -1);
  for (int i = 0; i < 5; ++i) blink->Step(0.1f);
  EXPECT_NEAR(widget->alpha(), 0.75f, 1e-4f);
  for (int i = 0; i < 5; ++i) blink->Step(0.1f);
  EXPECT_NEAR(widget->alpha(), 0.5f, 1e-4f);
  EXPECT_EQ(blink->direction, 1);
}

TEST_F(WidgetEffectsTest, CrossFadeHoldsFadesHoldsAndSwaps) {
  auto a = engine::GameObject::Create("A")->AddComponent<ui::Label>();
  auto b = engine::GameObject::Create("B")->AddComponent<ui::Widget>();
  auto fade = engine::GameObject::Create("Fade")->AddComponent<ui::CrossFade>();
  fade->fadeIn = a;
  fade->fadeOut = b;
  fade->changeTextLabel = a;
  fade->texts = {"Tip one"};
  fade->Step(0.25f);
  EXPECT_EQ(a->text(), "Tip one");
  EXPECT_FLOAT_EQ(a->alpha(), 0.0f);  // holding
  fade->Step(0.375f);                 // 0.625 s: half way through the fade
  EXPECT_NEAR(a->alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(b->alpha(), 0.5f, 1e-4f);
  fade->Step(0.875f);  // 1.5 s: faded, holding
  EXPECT_FLOAT_EQ(a->alpha(), 1.0f);
  EXPECT_TRUE(fade->fadeIn == a);
  fade->Step(0.3f);  // past 1.75 s: the roles swap
  EXPECT_TRUE(fade->fadeIn == b);
  EXPECT_FLOAT_EQ(fade->time, 0.0f);
}

TEST_F(WidgetEffectsTest, ATapRunsEveryCallbackInOrder) {
  auto tap = engine::GameObject::Create("Tap")->AddComponent<ui::ZbTapButton>();
  std::vector<int> order;
  tap->onClick = {[&] { order.push_back(1); }, nullptr, [&] { order.push_back(2); }};
  tap->OnClick();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(WidgetEffectsTest, AGridCentresByAQuarterOfItsPanelFromWhereItFirstStood) {
  auto panelObject = engine::GameObject::Create("Panel");
  auto panel = panelObject->AddComponent<ui::Panel>();
  panel->clipping = true;
  panel->clipSize = {400.0f, 300.0f};
  auto gridObject = engine::GameObject::Create("Grid");
  gridObject->transform()->SetParent(panelObject->transform());
  gridObject->transform()->SetLocalPosition({10.0f, 20.0f, 0.0f});
  gridObject->AddComponent<ui::Table>();
  gridObject->SetActive(false);
  auto fit = gridObject->AddComponent<ui::FitGridInPanel>();
  fit->panel = panel;
  fit->doCentre = true;
  EXPECT_TRUE(fit->grid());

  // Enabling twice shifts once: the shift is from the first position, not cumulative.
  for (int i = 0; i < 2; ++i) {
    gridObject->SetActive(true);
    EXPECT_EQ(gridObject->transform()->localPosition(), (engine::Vector3{-90.0f, 20.0f, 0.0f}));
    gridObject->SetActive(false);
  }

  // Without doCentre the grid stays where it is.
  auto still = engine::GameObject::Create("Still");
  still->transform()->SetLocalPosition({5.0f, 0.0f, 0.0f});
  auto keep = still->AddComponent<ui::FitGridInPanel>();
  keep->panel = panel;
  EXPECT_EQ(still->transform()->localPosition(), (engine::Vector3{5.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(keep->started);
}

}  // namespace
