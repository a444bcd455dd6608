#include "progression/career/PlayerCareerLayer.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "progression/career/PlayerCareer.h"
#include "progression/career/PlayerCareerDialog.h"
#include "progression/career/StageGroupLine.h"
#include "progression/testing/SavedPlayerTest.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using Stage = PlayerCareerStageDefinition::StageDefinition;

class PlayerCareerLayerTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    auto db = std::make_shared<PlayerDB>();
    db->players.resize(1);
    PlayerDB::SetInstance(db);
    auto asset = std::make_shared<PlayerCareerStages>();
    for (int i = 0; i < 3; ++i) {
      auto stage = std::make_shared<Stage>();
      stage->stageId = "n" + std::to_string(i);
      stage->name = "Normal " + std::to_string(i);
      stage->position = {100.0f + 200.0f * static_cast<float>(i), 0, 0};
      stage->coachSays = "Go [name]";
      asset->stages.push_back(stage);
    }
    auto side = std::make_shared<Stage>();
    side->stageId = "o0";
    side->prevStage.index = 0;
    asset->optionalStages.push_back(side);
    asset->stageGroups.resize(1);
    asset->stageGroups[0].name = "Start";
    asset->stages[0]->prevGroup.index = 0;
    PlayerCareerStages::SetInstance(asset);
    asset->Init();
    stages = asset;
  }
  void TearDown() override {
    PlayerCareerStages::ResetInstance();
    PlayerDB::ResetInstance();
    SavedPlayerTest::TearDown();
  }
  std::shared_ptr<PlayerCareerStages> stages;
};

TEST_F(PlayerCareerLayerTest, ANewCareerOpensTheFirstStageAndShowsTheRestClosed) {
  const engine::Ref<PlayerCareerLayer> layer = PlayerCareerLayer::Build(engine::GameObject::Create("Menu"));
  layer->gameObject()->SetActive(true);
  ASSERT_EQ(layer->buttons.size(), 4u);
  EXPECT_EQ(layer->groupLines.size(), 1u);
  const auto& first = *layer->buttons[0];
  EXPECT_TRUE(first.isActive);
  EXPECT_TRUE(first.isCurrent);
  EXPECT_EQ(first.indexLabel->text(), "1");
  EXPECT_TRUE(layer->coachBoard->gameObject()->activeSelf());
  const auto& closed = *layer->buttons[1];
  EXPECT_FALSE(closed.isActive);
  EXPECT_EQ(closed.indexLabel->text(), "?");
  EXPECT_FLOAT_EQ(closed.indexLabel->color().a, 0.25f);
  EXPECT_FLOAT_EQ(closed.background->color().a, 0.3f);
  EXPECT_FALSE(closed.stars[0]->gameObject()->activeSelf());
  // The side stage waits for a star on its previous stage, then shows "?" all the same.
  EXPECT_FALSE(layer->buttons[3]->isActive);
  stages->stages[0]->stageScore().stars = 1;
  PlayerCareer::instance().maxStageReached = 1;
  layer->Init();
  EXPECT_TRUE(layer->buttons[3]->isActive);
  EXPECT_EQ(layer->buttons[3]->indexLabel->text(), "?");
  EXPECT_TRUE(layer->buttons[1]->isCurrent);
  EXPECT_EQ(layer->currentButton(), layer->buttons[1]);
  EXPECT_FALSE(layer->ButtonForStage(4));
  // A click on a closed stage opens nothing; on an open one the stage dialog.
  layer->buttons[2]->OnClick();
  EXPECT_FALSE(layer->dialog->gameObject()->activeSelf());
  layer->buttons[1]->OnClick();
  EXPECT_TRUE(layer->dialog->gameObject()->activeSelf());
  EXPECT_EQ(layer->dialog->stage, stages->stages[1]);
}

}  // namespace
