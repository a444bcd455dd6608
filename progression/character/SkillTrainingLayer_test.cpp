/*
 * Checks that Show keeps the chosen skill even when it fails for lack of a navigation manager, and
 * that with one present the screen ends up active as the top layer.
 */
#include "progression/character/SkillTrainingLayer.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "screens/navigation/NavigationManager.h"

namespace {

class TrainingAspectLayerTest : public engine::testing::EngineTest {};

TEST_F(TrainingAspectLayerTest, ShowStoresTheSkillAndPushesTheScreenActivated) {
  auto screen = engine::GameObject::Create("Training");
  auto layer = screen->AddComponent<TrainingAspectLayer>();
  // Hidden first, so that the final check proves the push activated it.
  screen->SetActive(false);
  EXPECT_FALSE(layer->Show(PlayerStatsManager::SkillType::Serve));  // no navigation yet
  EXPECT_EQ(layer->skillType, PlayerStatsManager::SkillType::Serve);

  auto navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
  ASSERT_EQ(NavigationManager::instance(), navigation);
  EXPECT_TRUE(layer->Show(PlayerStatsManager::SkillType::Defence));
  EXPECT_EQ(layer->skillType, PlayerStatsManager::SkillType::Defence);
  EXPECT_EQ(navigation->TopLayer(), screen);
  EXPECT_TRUE(screen->activeSelf());
}

}  // namespace
