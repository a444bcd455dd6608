/*
 * Checks that a click on the button changes the manager's stack, and that a button without an
 * enabled collider leaves it alone. The fixture starts with A on the stack and B ready to push;
 * the tests call OnClick directly, so no pointer input is simulated.
 */
#include "screens/navigation/NavigationButton.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "screens/navigation/NavigationManager.h"
#include "screens/navigation/UILayer.h"
#include "ui/Sprite.h"

namespace {

using engine::GameObject;
using engine::Ref;

class NavigationButtonTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    a = Layer("A");
    b = Layer("B");
    manager->Push(a, true);
  }
  Ref<GameObject> Layer(const char* name) {
    auto go = GameObject::Create(name);
    go->AddComponent<UILayer>();
    // Made inactive, so a layer that is later active was shown by the manager.
    go->SetActive(false);
    return go;
  }
  Ref<NavigationButton> Button(NavigationButton::NavigationType type, bool withCollider = true) {
    auto go = GameObject::Create("Button");
    go->AddComponent<ui::Sprite>();
    if (withCollider) go->AddComponent<ui::Collider>();
    auto button = go->AddComponent<NavigationButton>();
    button->navigationType = type;
    return button;
  }
  Ref<NavigationManager> manager;
  Ref<GameObject> a, b;
};

TEST_F(NavigationButtonTest, ClicksPushAndPopLayers) {
  auto push = Button(NavigationButton::NavigationType::PushLayer);
  push->pushLayer = b;
  push->OnClick();
  EXPECT_EQ(manager->TopLayer(), b);
  EXPECT_FALSE(a->activeSelf());

  auto pop = Button(NavigationButton::NavigationType::PopLayer);
  pop->OnClick();
  EXPECT_EQ(manager->TopLayer(), a);
  EXPECT_TRUE(a->activeSelf());

  // Pop first, then push: B replaces the top instead of stacking on it.
  auto c = Layer("C");
  manager->Push(c, true);
  push->popBeforePush = true;
  push->OnClick();
  // The stack was A, C. The click pops C and pushes B, which gives A, B; without the pop it would
  // hold three entries.
  EXPECT_EQ(manager->HistorySize(), 2);
  EXPECT_EQ(manager->TopLayer(), b);
}

TEST_F(NavigationButtonTest, ButtonsWithoutAnEnabledColliderDoNothing) {
  auto bare = Button(NavigationButton::NavigationType::PushLayer, false);
  bare->pushLayer = b;
  EXPECT_FALSE(bare->isEnabled());
  bare->OnClick();
  EXPECT_EQ(manager->TopLayer(), a);

  auto button = Button(NavigationButton::NavigationType::PushLayer);
  button->pushLayer = b;
  engine::Runtime::Step();
  button->SetIsEnabled(false);
  // Disabling goes to the collider, not to the button component.
  EXPECT_FALSE(button->GetComponent<ui::Collider>()->enabled());
  button->OnClick();
  EXPECT_EQ(manager->TopLayer(), a);
  // The tint takes 0.15 s, so a step of 0.2 s carries it to its final colour before the check.
  engine::Runtime::Step(0.2f);
  EXPECT_EQ(button->GetComponent<ui::Sprite>()->color(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  button->SetIsEnabled(true);
  engine::Runtime::Step(0.2f);
  EXPECT_EQ(button->GetComponent<ui::Sprite>()->color(), engine::Color::white());
  button->OnClick();
  EXPECT_EQ(manager->TopLayer(), b);
}

}  // namespace
