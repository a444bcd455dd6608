#include "ui/ScrollView.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/UICamera.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class ScrollViewTest : public engine::testing::EngineTest {};

TEST_F(ScrollViewTest, MovingAClippingPanelSlidesTheContentUnderAClipThatStays) {
  auto go = GameObject::Create("Scroll");
  go->transform()->SetPosition({500, 400, 0});
  auto panel = go->AddComponent<ui::Panel>();
  panel->clipping = true;
  panel->clipSize = engine::Vector2(200, 100);
  const auto corners = panel->worldCorners();
  EXPECT_EQ(corners[0], Vector3(400, 350, 0));
  EXPECT_EQ(corners[2], Vector3(600, 450, 0));
  panel->MoveTo({450, 420, 0});
  EXPECT_EQ(panel->worldCorners()[0], corners[0]);
  EXPECT_EQ(go->transform()->position(), Vector3(450, 420, 0));

  auto child = GameObject::Create("Child", go->transform());
  EXPECT_EQ(ui::Panel::FindClipping(child->transform().get()), panel);

  // The spring gets there on real time and stops.
  engine::Time::SetTimeScale(0.0f);
  auto spring = ui::SpringPanel::Begin(go, {500, 400, 0}, 8);
  engine::Runtime::Step(0.1f);
  const float x = go->transform()->localPosition().x;
  EXPECT_GT(x, 450);
  EXPECT_LT(x, 500);
  for (int i = 0; i < 60; ++i) engine::Runtime::Step(0.1f);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(500, 400, 0));
  EXPECT_FALSE(spring->enabled());
  EXPECT_EQ(panel->worldCorners()[0], corners[0]);
}

TEST_F(ScrollViewTest, TablesLayTheirActiveChildrenOutInRowsAndBoundsCoverWidgets) {
  auto table = GameObject::Create("Table")->AddComponent<ui::Table>();
  table->columns = 2;
  table->padding = engine::Vector2(5, 5);
  for (int i = 0; i < 4; ++i) {
    auto cell = GameObject::Create("Cell", table->transform());
    cell->AddComponent<ui::Sprite>()->SetDimensions(i == 0 ? 100 : 50, 40);
    if (i == 3) cell->SetActive(false);
  }
  table->Reposition();
  EXPECT_EQ(table->transform()->GetChild(0)->localPosition(), Vector3(55, -25, 0));
  EXPECT_EQ(table->transform()->GetChild(1)->localPosition(), Vector3(165, -25, 0));
  EXPECT_EQ(table->transform()->GetChild(2)->localPosition(), Vector3(55, -75, 0));
  const engine::Bounds bounds = ui::Widget::CalculateWorldBounds(table->transform().get());
  EXPECT_FLOAT_EQ(bounds.min().x, 5);
  EXPECT_FLOAT_EQ(bounds.max().x, 190);
  EXPECT_FLOAT_EQ(bounds.min().y, -95);
}

TEST_F(ScrollViewTest, AScreenResizeIsRaisedOnceInTheNextFrame) {
  GameObject::Create("UI")->AddComponent<ui::EventSystemDriver>();
  engine::Runtime::Step();
  int resized = 0;
  auto connection = ui::UICamera::onScreenResize().Connect([&] { ++resized; });
  engine::Runtime::Step();
  EXPECT_EQ(resized, 0);
  engine::Screen::SetResolution(800, 600);
  engine::Runtime::Step();
  engine::Runtime::Step();
  EXPECT_EQ(resized, 1);
  engine::Screen::Reset();
  engine::Runtime::Step();
  EXPECT_EQ(resized, 2);
}

// A row of cards wider than its clip: a mouse drag that starts on a card scrolls the row (and
// sends that card no click), no further than its ends; a plain press and release clicks.
TEST_F(ScrollViewTest, AMouseDragOnACardScrollsItsViewAsFarAsTheRowGoes) {
  ui::EventSystem::Reset();
  GameObject::Create("UI")->AddComponent<ui::EventSystemDriver>();
  auto view = GameObject::Create("Rooms");
  view->transform()->SetPosition({500, 300, 0});
  auto clip = view->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(400, 200);
  view->AddComponent<ui::ScrollView>();
  // Five cards 100 wide, 150 apart: from 250 to 950 on the screen, the clip 300 .. 700.
  int clicks[5] = {};
  for (int i = 0; i < 5; ++i) {
    auto card = GameObject::Create("Card", view->transform());
    card->transform()->SetLocalPosition({-200.0f + 150.0f * static_cast<float>(i), 0, 0});
    card->AddComponent<ui::Sprite>()->SetDimensions(100, 100);
    card->AddComponent<ui::Collider>();
    card->AddComponent<ui::Button>()->onClick.push_back([&clicks, i] { ++clicks[i]; });
  }
  engine::Runtime::Step();
  const auto drag = [](engine::Vector2 from, float dx) {
    engine::InputInjector::MouseMove(from);
    engine::InputInjector::MouseDown(0, from);
    engine::Runtime::Step();
    for (int i = 1; i <= 4; ++i) {
      engine::InputInjector::MouseMove({from.x + dx * static_cast<float>(i) / 4.0f, from.y});
      engine::Runtime::Step();
    }
    engine::InputInjector::MouseUp(0, {from.x + dx, from.y});
    engine::Runtime::Step();
    engine::Runtime::Step();
  };
  // Leftwards by 100 from the second card (at 450).
  drag({450, 300}, -100);
  EXPECT_NEAR(view->transform()->position().x, 400, 0.01f);
  EXPECT_EQ(clicks[1], 0) << "a drag is no click";
  // Far to the left: the last card's right edge stops at the clip's right edge.
  drag({500, 300}, -900);
  EXPECT_NEAR(view->transform()->position().x, 500 - (950 - 700), 0.01f);
  // Far to the right: the first card's left edge stops at the clip's left edge.
  drag({500, 300}, 1200);
  EXPECT_NEAR(view->transform()->position().x, 500 + (300 - 250), 0.01f);
  EXPECT_EQ(clip->worldCorners()[0], Vector3(300, 200, 0)) << "the clip stays";
  // A press and release without a move clicks the card under it (the first, now at 300).
  engine::InputInjector::MouseMove({300, 300});
  engine::InputInjector::MouseDown(0, {300, 300});
  engine::Runtime::Step();
  engine::InputInjector::MouseUp(0, {300, 300});
  engine::Runtime::Step();
  EXPECT_EQ(clicks[0], 1);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(clicks[i], 0) << i;
}

}  // namespace
