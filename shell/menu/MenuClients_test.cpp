#include <vector>

#include <gtest/gtest.h>

#include "core/AndroidJava.h"
#include "core/ZbGPGamesServices.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "match/setup/MenuParameters.h"
#include "progression/Social.h"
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

TEST_F(MenuClientsTest, TheMenuSceneMakesTheGamesPlatformsReceiversWhereItsAnswersArrive) {
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  const auto social = engine::GameObject::Find(Social::kTypeName);
  const auto games = engine::GameObject::Find(ZbGPGamesServices::kTypeName);
  ASSERT_TRUE(social && games);
  EXPECT_TRUE(social->GetComponent<Social>());
  ASSERT_TRUE(games->GetComponent<ZbGPGamesServices>());
  std::vector<bool> answers;
  auto connection = games->GetComponent<ZbGPGamesServices>()->onStatusChanged().Connect(
      [&answers](const PlayerIdStatusMessage& m) { answers.push_back(m.isSuccess); });
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMultiplayerMenuScene);
  EXPECT_TRUE(AndroidJava::SendPlatformMessage(ZbGPGamesServices::kTypeName, "API_Callback_OnMessage",
                                               R"({"isSuccess": true, "playerId": "g1"})"));
  EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
