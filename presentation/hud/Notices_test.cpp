// The small HUD pieces: callouts, the disconnect notice, the show/hide button and the highlighter.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "presentation/hud/DisconnectLabel.h"
#include "presentation/hud/ElementHighlighter.h"
#include "presentation/hud/ShowHideButton.h"
#include "presentation/hud/UINotification.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Widget.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class NoticesTest : public engine::testing::EngineTest {};

TEST_F(NoticesTest, ACalloutSitsOnTheSideOfThePointTowardsTheScreensCentre) {
  auto go = GameObject::Create("Callout");
  go->AddComponent<ui::Widget>()->SetDimensions(200, 60);
  auto callout = go->AddComponent<UINotification>();
  callout->text = GameObject::Create("Text", go->transform())->AddComponent<ui::Label>();
  // Points at 0.75 and 0.25 of the width fall in the right and left halves whatever the width is.
  const float w = static_cast<float>(engine::Screen::width());
  callout->ShowOnWorld(Vector3(w * 0.75f, 300, 0), "Here");
  EXPECT_LT(go->transform()->position().x, w * 0.75f) << "right half: drawn to the left";
  EXPECT_EQ(callout->text->text(), "Here");
  callout->ShowOnWorld(Vector3(w * 0.25f, 300, 0), "There");
  EXPECT_GT(go->transform()->position().x, w * 0.25f) << "left half: drawn to the right";
  EXPECT_GT(go->transform()->position().y, 300.0f) << "its bottom at the point";
  // The point lies 500 above the screen, so the callout has to be pulled back down. Its top edge
  // is its position plus 30, half of the height of 60, and the extra 1 allows for rounding.
  callout->ShowOnWorld(Vector3(w * 0.25f, static_cast<float>(engine::Screen::height()) + 500, 0), "High");
  EXPECT_LE(go->transform()->position().y + 30.0f, static_cast<float>(engine::Screen::height()) + 1.0f)
      << "never above the top";
  auto target = GameObject::Create("Target");
  callout->ShowOnTransform(target->transform(), Vector3(w * 0.25f, 200, 0), "Timed", 0.5f);
  // After 0.3 of the 0.5 seconds the callout is still up; the second run brings the total to 0.6,
  // past its end.
  engine::Runtime::RunFor(0.3f);
  EXPECT_TRUE(go->activeSelf());
  engine::Runtime::RunFor(0.3f);
  EXPECT_FALSE(go->activeSelf()) << "hidden after its duration";
}

// Seconds are rounded up, so 4.2 reads 5 and 0.01 still reads 1, while a whole 3.0 stays 3. Time
// below zero is held at 0.
TEST_F(NoticesTest, TheDisconnectNoticeCountsWholeSecondsUp) {
  auto go = GameObject::Create("Disconnect");
  auto notice = go->AddComponent<DisconnectLabel>();
  notice->timeLabel = GameObject::Create("Text", go->transform())->AddComponent<ui::Label>();
  // Starts switched off, so the first Show has to switch the object on by itself.
  go->SetActive(false);
  for (auto [left, text] : {std::pair{4.2f, "You win in: 5"}, std::pair{3.0f, "You win in: 3"},
                            std::pair{0.01f, "You win in: 1"}, std::pair{-2.0f, "You win in: 0"}}) {
    notice->Show(left);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(notice->timeLabel->text(), text) << left;
  }
  notice->Hide();
  EXPECT_FALSE(go->activeSelf());
}

// One click serves both the single object and the list. Each is flipped from its own state, so A
// goes off while B comes on.
TEST_F(NoticesTest, TheShowHideButtonFlipsEachObject) {
  auto button = GameObject::Create("Button")->AddComponent<ShowHideButton>();
  button->obj = GameObject::Create("A");
  auto b = GameObject::Create("B");
  b->SetActive(false);
  button->objs = {b};
  button->OnClick();
  EXPECT_FALSE(button->obj->activeSelf());
  EXPECT_TRUE(b->activeSelf());
}

// The widget is lent to the highlighter for the given time: it becomes its child at depth 1, then
// returns to the old parent and depth. The starting depth of 7 differs from 1, so a depth that was
// not restored would show.
TEST_F(NoticesTest, AHighlightedWidgetGoesBackToItsParentAndDepth) {
  auto holder = GameObject::Create("Holder");
  auto item = GameObject::Create("Item", holder->transform())->AddComponent<ui::Widget>();
  item->SetDepth(7);
  auto highlighterGo = GameObject::Create("Highlighter");
  highlighterGo->AddComponent<ui::Panel>();
  auto highlighter = highlighterGo->AddComponent<ElementHighlighter>();
  int calls = 0;
  highlighter->HighlightItem(
      item, [&calls] { ++calls; }, 0.5f);
  EXPECT_TRUE(item->transform()->parent() == highlighterGo->transform());
  EXPECT_EQ(item->depth(), 1);
  // Runs past the 0.5 seconds. By then the callback must have run exactly once and the highlighter
  // must have switched itself off.
  engine::Runtime::RunFor(0.6f);
  EXPECT_TRUE(item->transform()->parent() == holder->transform());
  EXPECT_EQ(item->depth(), 7);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(highlighterGo->activeSelf());
}

}  // namespace
