#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "match/setup/MenuParameters.h"
#include "progression/testing/SavedPlayerTest.h"
#include "services/messages/ZbServerMessages.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"

namespace {

class MenuClientsTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
  }
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    SavedPlayerTest::TearDown();
  }
};

TEST_F(MenuClientsTest, TheMenuSceneMakesTheBackEndClientsThatOutliveIt) {
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  const auto messages = engine::GameObject::Find(ZbServerMessages::kTypeName);
  ASSERT_TRUE(messages);
  EXPECT_TRUE(messages->GetComponent<ZbServerMessages>());
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMultiplayerMenuScene);
  EXPECT_TRUE(engine::GameObject::Find(ZbServerMessages::kTypeName));
  EXPECT_EQ(ZbServerMessages::instance(), messages->GetComponent<ZbServerMessages>());
}

}  // namespace
