/*
 * Checks the widths and positions the layout gives its children, and which events make it run
 * again. Each test builds a bar whose root holds both the container widget and the layout, then
 * changes the container's width and raises an event. Widths are read straight afterwards with no
 * frame stepped, so they depend on the first pass of LayoutTimes running at once.
 */
#include "screens/navigation/ZbUIHorizontalLayout.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "screens/navigation/NavigationManager.h"
#include "screens/testing/ScreenEventsForTests.h"
#include "ui/UICamera.h"
#include "ui/Widget.h"

namespace {

class ZbUIHorizontalLayoutTest : public engine::testing::EngineTest {};

TEST_F(ZbUIHorizontalLayoutTest, ChildrenShareTheContainersWidthInNameOrder) {
  auto root = engine::GameObject::Create("Bar");
  root->transform()->SetPosition({500, 300, 0});
  auto container = root->AddComponent<ui::Widget>();
  container->SetDimensions(301, 40);  // centre pivot: the left edge lies 150.5 to the left
  std::vector<engine::Ref<ui::Widget>> kids;
  for (const char* name : {"C", "A", "B"}) {
    auto child = engine::GameObject::Create(name, root->transform());
    auto w = child->AddComponent<ui::Widget>();
    // With a left pivot the local x is the slot's left edge itself.
    w->SetPivot(ui::Pivot::Left);
    kids.push_back(w);
  }
  // Were the inactive child counted, the width would be 301 / 4 = 75 instead of 100.
  auto hidden = engine::GameObject::Create("D", root->transform());
  hidden->AddComponent<ui::Widget>();
  hidden->SetActive(false);
  auto layout = root->AddComponent<ZbUIHorizontalLayout>();
  // Layouts before this assignment return early, so the child list is not collected until Layout
  // below.
  layout->container = container;
  layout->Layout();
  ASSERT_EQ(layout->children().size(), 3u);
  // Sorted A, B, C: each 100 wide at the left edge + 0, + 100, + 200.
  EXPECT_EQ(kids[1]->width(), 100);
  // The vector keeps creation order C, A, B, so index 1 is A, the first slot.
  EXPECT_FLOAT_EQ(kids[1]->transform()->localPosition().x, -150.5f);
  EXPECT_FLOAT_EQ(kids[2]->transform()->localPosition().x, -50.5f);
  EXPECT_FLOAT_EQ(kids[0]->transform()->localPosition().x, 49.5f);

  // A layer change lays out again (here after the container grew).
  container->SetDimensions(600, 40);
  ScreenEventsForTests::LayerChanged();
  EXPECT_EQ(kids[0]->width(), 200);
}

TEST_F(ZbUIHorizontalLayoutTest, AScreenResizeLaysOutAgainOnlyWhileActive) {
  auto root = engine::GameObject::Create("Bar");
  auto container = root->AddComponent<ui::Widget>();
  container->SetDimensions(300, 40);
  auto child = engine::GameObject::Create("A", root->transform())->AddComponent<ui::Widget>();
  auto other = engine::GameObject::Create("B", root->transform())->AddComponent<ui::Widget>();
  auto layout = root->AddComponent<ZbUIHorizontalLayout>();
  layout->container = container;
  layout->Layout();
  EXPECT_EQ(child->width(), 150);

  container->SetDimensions(900, 40);
  ScreenEventsForTests::ScreenResized();
  EXPECT_EQ(child->width(), 450);
  EXPECT_EQ(other->width(), 450);

  root->SetActive(false);
  container->SetDimensions(200, 40);
  ScreenEventsForTests::ScreenResized();
  // A layout here would have given 200 / 2 = 100.
  EXPECT_EQ(child->width(), 450) << "an inactive layout waits";
  root->SetActive(true);  // enabling lays out
  EXPECT_EQ(child->width(), 100);

  // A destroyed layout no longer listens.
  engine::Object::DestroyImmediate(layout);
  // A listener still connected would widen the child to 400 / 2 = 200.
  container->SetDimensions(400, 40);
  ScreenEventsForTests::ScreenResized();
  EXPECT_EQ(child->width(), 100);
}

}  // namespace
