#include "shell/sync/SnapshotSyncManager.h"

#include <gtest/gtest.h>

#include "core/ZbApplication.h"
#include "core/navigation/NavigationManager.h"
#include "core/navigation/UILayer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "match/MenuParameters.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/ZbFileIO.h"
#include "save/records/PlayerModel.h"

namespace {

class CountingLayer : public UILayer {
 public:
  int shown = 0;
  void OnEnable() override { ++shown; }
};

class SnapshotSyncManagerTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    MenuParameters::InitParameters(nullptr);
    engine::SceneManager::RegisterScene(ConfigBase::instance().menuSceneName, [] {});
    engine::SceneManager::RegisterScene("Match", [] {});
    engine::SceneManager::LoadSceneNow(ConfigBase::instance().menuSceneName);
    manager = SnapshotSyncManager::instance();
  }
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    SavedPlayerTest::TearDown();
  }

  engine::Ref<SnapshotSyncManager> manager;
};

TEST_F(SnapshotSyncManagerTest, StartsReadyToSyncAndInitialSyncOnlyReloadsTheTopLayerWhenAsked) {
  ASSERT_TRUE(manager);
  EXPECT_TRUE(manager->canSync);
  EXPECT_TRUE(manager->syncOnQuit);
  EXPECT_FALSE(manager->syncInProgress);
  EXPECT_FALSE(manager->hasInitialisedSync);

  auto navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
  auto screen = engine::GameObject::Create("Top");
  auto layer = screen->AddComponent<CountingLayer>();
  screen->SetActive(false);
  navigation->Push(screen, true);
  const int shown = layer->shown;

  manager->DoInitialSync(false);
  EXPECT_EQ(layer->shown, shown);
  manager->DoInitialSync(true);
  EXPECT_EQ(layer->shown, shown + 1);

  // While a first exchange runs nothing happens.
  manager->syncInProgress = true;
  engine::LogCapture log;
  manager->DoInitialSync(true);
  EXPECT_EQ(layer->shown, shown + 1);
  EXPECT_FALSE(log.Has("DoInitialSync"));
}

TEST_F(SnapshotSyncManagerTest, ResumeInTheMenuRunsTheInitialSyncAgainUnlessSomethingHoldsIt) {
  const struct {
    const char* label;
    bool inMenu;
    bool trainingTutorialDue;
    bool canSync;
    bool inProgress;
    bool paused;
    bool expectSync;
  } cases[] = {
      {"resume in the menu", true, false, true, false, false, true},
      {"pause in the menu", true, false, true, false, true, false},
      {"resume in a match", false, false, true, false, false, false},
      {"training tutorial due", true, true, true, false, false, false},
      {"sync not allowed", true, false, false, false, false, false},
      {"first exchange running", true, false, true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    engine::SceneManager::LoadSceneNow(c.inMenu ? ConfigBase::instance().menuSceneName : "Match");
    MenuParameters::InitParameters()->showTrainingTutorial = c.trainingTutorialDue;
    manager->canSync = c.canSync;
    manager->syncInProgress = c.inProgress;
    manager->syncOnQuit = false;
    engine::LogCapture log;
    manager->OnApplicationPause(c.paused);
    EXPECT_EQ(log.Has("DoInitialSync"), c.expectSync);
    // A resume that syncs starts afresh.
    EXPECT_EQ(manager->syncOnQuit, c.expectSync);
  }
}

TEST_F(SnapshotSyncManagerTest, SocialLoginMovesTheSaveToThatAccount) {
  ZbPlayerSettings::instance().Model().applePlayerId = "apple-7";
  manager->syncOnQuit = false;
  manager->LoginToFacebook("fb-42");
  EXPECT_TRUE(manager->syncOnQuit);  // re-initialised for a new first exchange

  ZbFileIO::instance().Flush();
  ZbPlayerSettings::ResetInstance();
  const PlayerModel& saved = ZbPlayerSettings::instance().Model();
  EXPECT_EQ(saved.facebookPlayerId, "fb-42");
  EXPECT_EQ(saved.applePlayerId, "");
  EXPECT_TRUE(saved.canCloudSync);
}

TEST_F(SnapshotSyncManagerTest, TheRegisteredQuitBehaviourFinishesAtOnceWithoutASnapshotSync) {
  auto application = ZbApplication::instance();
  ASSERT_TRUE(application);
  auto behaviour = application->onQuitBehaviour;
  ASSERT_TRUE(behaviour);
  engine::LogCapture log;
  behaviour->Run();
  EXPECT_TRUE(behaviour->isFinished);
  EXPECT_TRUE(log.Has("ForceSync - quit"));

  manager->Init();  // replaces the behaviour
  EXPECT_NE(application->onQuitBehaviour, behaviour);
}

}  // namespace
