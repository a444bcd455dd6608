#include "ui/ScrollView.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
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

}  // namespace
