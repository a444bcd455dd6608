/*
 * Checks the widget builders by making objects under a fresh root and reading their properties
 * back. One test covers labels with default and explicit boxes, the other a sprite and a button
 * that is resized after it is made. Results are first tested with ASSERT_TRUE, which ends the test
 * on failure, so the checks after it do not dereference a null reference.
 */
#include "screens/ScreenParts.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using engine::GameObject;
using engine::Vector3;

using ScreenPartsTest = engine::testing::EngineTest;

// Each screen keeps its own label box and depth: the defaults are 600 by 60 at depth 1, and a
// label asked for another box and depth 0 gets exactly those.
TEST_F(ScreenPartsTest, LabelsKeepTheBoxAndDepthTheyAreGiven) {
  const auto root = GameObject::Create("Root");
  // Leaves out depth and size, so the checks on this label pin the default arguments of AddLabel.
  const auto plain = screen_parts::AddLabel(root, "Plain", "Hello", Vector3(10, 20, 0));
  // Depth 0 differs from the default of 1, so an ignored argument would show up here.
  const auto boxed = screen_parts::AddLabel(root, "Boxed", "", Vector3(), 0, {420, 40});
  ASSERT_TRUE(plain && boxed);
  EXPECT_EQ(plain->gameObject()->name(), "Plain");
  // Compares addresses: the parent must be the root's own transform, not merely an equal one.
  EXPECT_EQ(plain->transform()->parent().get(), root->transform().get());
  EXPECT_EQ(plain->transform()->localPosition(), Vector3(10, 20, 0));
  EXPECT_EQ(plain->text(), "Hello");
  EXPECT_EQ(plain->width(), 600);
  EXPECT_EQ(plain->height(), 60);
  EXPECT_EQ(plain->depth(), 1);
  EXPECT_EQ(boxed->width(), 420);
  EXPECT_EQ(boxed->height(), 40);
  EXPECT_EQ(boxed->depth(), 0);
  EXPECT_EQ(boxed->text(), "");
}

TEST_F(ScreenPartsTest, SpritesAndButtonsAreOfTheUiAtlas) {
  const auto root = GameObject::Create("Root");
  const auto sprite = screen_parts::AddSprite(root, "Coin", "coin", Vector3(1, 2, 0), 50, 40);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->atlas(), "UI");
  EXPECT_EQ(sprite->spriteName(), "coin");
  EXPECT_EQ(sprite->width(), 50);
  EXPECT_EQ(sprite->height(), 40);
  // No depth was passed, and AddSprite defaults to 0 where AddLabel defaults to 1.
  EXPECT_EQ(sprite->depth(), 0);

  // A null handler has to be accepted, since AddButton adds a click handler only when there is
  // one.
  const auto button = screen_parts::AddButton(root, "Ok", "Ok", Vector3(), nullptr, 10);
  ASSERT_TRUE(button);
  screen_parts::SizeButton(button, 200, 80);
  EXPECT_EQ(button->GetComponent<ui::Sprite>()->width(), 200);
  const auto caption = button->transform()->Find("Caption")->gameObject()->GetComponent<ui::Label>();
  EXPECT_EQ(caption->text(), "Ok");
  // SizeButton takes 20 off the new width: 200 - 20 = 180.
  EXPECT_EQ(caption->width(), 180);
  // The caption lies one above the button's depth of 10.
  EXPECT_EQ(caption->depth(), 11);
}

}  // namespace
