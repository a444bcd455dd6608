/*
 * Checks the bracket's geometry and colours by running Init once on a fully wired object and
 * reading the results back from its label, sprites and transform. No frame is stepped, because
 * Init applies everything at once.
 */
#include "progression/career/StageGroupLine.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

class StageGroupLineTest : public engine::testing::EngineTest {};

TEST_F(StageGroupLineTest, TheBracketSpansTheGroupInStepsOfItsQuant) {
  auto go = engine::GameObject::Create("Group");
  auto bracket = go->AddComponent<StageGroupLine>();
  bracket->label = engine::GameObject::Create("Label", go->transform())->AddComponent<ui::Label>();
  bracket->line = engine::GameObject::Create("Line", go->transform())->AddComponent<ui::Sprite>();
  bracket->leftEdge = engine::GameObject::Create("Left", go->transform())->AddComponent<ui::Sprite>();
  bracket->rightEdge = engine::GameObject::Create("Right", go->transform())->AddComponent<ui::Sprite>();
  PlayerCareerStageDefinition::StageGroupDefinition group;
  group.name = "City";
  // The x of 200 lies off the middle of the 100 to 900 span, so the line needs an offset.
  group.position = {200, -260, 0};
  group.color = {0.4f, 0.8f, 0.2f, 1};
  bracket->Init(group, 100, 900, 120.7f);
  EXPECT_EQ(bracket->label->text(), "CITY");
  EXPECT_EQ(bracket->line->width(), 1376);  // 1400 down to 43 x 32
  // The span's middle is 500, which is 300 from the group's x.
  EXPECT_FLOAT_EQ(bracket->line->transform()->localPosition().x, 300.0f);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, -260.0f);
  // 120.7 is floored, not rounded to 121.
  EXPECT_EQ(bracket->leftEdge->height(), 120);
  EXPECT_EQ(bracket->rightEdge->color(), group.color);
  // A quarter of the way from 0.8 to black is 0.6.
  EXPECT_FLOAT_EQ(bracket->line->color().g, 0.6f);
}

}  // namespace
