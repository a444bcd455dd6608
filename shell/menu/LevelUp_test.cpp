#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "match/setup/MenuParameters.h"
#include "presentation/screens/CutsceneActions.h"
#include "presentation/screens/LevelUpLayer.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/testing/LevelCurveForTests.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/MenuScene.h"
#include "ui/Label.h"

namespace {

class LevelUpSceneTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
    UseTestLevelCurve();
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    model.shownMainMenuTutorial = true;
    model.version = 1;
    ZbPlayerSettings::instance().Save();
    PlayerCareer::instance().ReloadModels();
  }
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    SavedPlayerTest::TearDown();
  }
  static void Stars(int stars) { PlayerCareer::instance().scoreDAO.stageScores = {StageScoreWithStars("s", stars)}; }
  static engine::Ref<engine::GameObject> Find(const std::string& path) {
    return engine::GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + path);
  }
};

TEST_F(LevelUpSceneTest, TheMenuAfterAMatchThatRaisedTheLevelShowsTheLevelUpScreen) {
  Stars(1);  // level 0, a third of the way
  LevelUpLayer::RememberLevelBeforeMatch();
  Stars(4);  // level 1 ("Pro"), a quarter of the way
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  engine::Runtime::Step(1.0f / 60.0f);
  ASSERT_TRUE(LevelUpLayer::instance());
  const auto screen = LevelUpLayer::instance()->levelUpDisplay->gameObject();
  ASSERT_TRUE(screen->activeSelf());
  const engine::Ref<LevelUpDisplayControl> display = screen->GetComponent<LevelUpDisplayControl>();
  EXPECT_EQ(display->cutscenesToPlay.size(), 2u);
  EXPECT_EQ(display->setLevelText->text, "Pro");
  for (int i = 0; i < 600 && !display->animFinished; ++i) engine::Runtime::Step(1.0f / 60.0f);
  EXPECT_TRUE(display->touchToContinue->activeSelf());
  display->OnContinue();
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_EQ(Find(std::string(MenuScene::kMainMenu) + "/Level/Text")->GetComponent<ui::Label>()->text(), "Level 1");
  // The remembered level is used once: the next menu shows no level-up.
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  engine::Runtime::Step(1.0f / 60.0f);
  ASSERT_TRUE(LevelUpLayer::instance());
  EXPECT_FALSE(LevelUpLayer::instance()->levelUpDisplay->gameObject()->activeSelf());
}

TEST_F(LevelUpSceneTest, AMatchThatRaisedNothingShowsNoLevelUp) {
  Stars(1);
  LevelUpLayer::RememberLevelBeforeMatch();
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  engine::Runtime::Step(1.0f / 60.0f);
  ASSERT_TRUE(LevelUpLayer::instance());
  EXPECT_FALSE(LevelUpLayer::instance()->levelUpDisplay->gameObject()->activeSelf());
}

}  // namespace
