#include "shell/sync/SnapshotSyncManager.h"

#include <gtest/gtest.h>

#include "core/ZbApplication.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "match/setup/MenuParameters.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "save/store/ZbFileIO.h"
#include "screens/navigation/NavigationManager.h"
#include "screens/navigation/UILayer.h"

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

#include "engine/Runtime.h"
#include "platform/local/LocalSupportMenu.h"
#include "save/store/Base64.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbUID.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "services/backend/testing/StandInFixture.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/StartupPanelController.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "ui/Label.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The manager over the real snapshot sync, the menu scene and a running stand-in; two devices of
// one player take turns on it.
class SnapshotSyncFlowTest : public services::testing::StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    deviceA->files["zbuid.txt"] = Bytes{'a'};
    deviceB->files["zbuid.txt"] = Bytes{'b'};
    server->LinkInstall("a", "900");
    server->LinkInstall("b", "900");
    Switch(deviceA);
  }
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    StandInTest::TearDown();
  }

  void Switch(const std::shared_ptr<MemoryFileStore>& device) {
    files = device;
    ZbUID::uid.clear();
    Restart();
    auto config = std::make_shared<ConfigBase>();
    config->cloudSyncType = ConfigBase::ZbFileIOCloudSyncTypes::ZbSnapshotCloudSync;
    config->menuSceneName = ScreenNavigation::kMenuScene;
    ConfigBase::SetInstance(config);
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
    engine::SceneManager::RegisterScene("Match", [] {});
  }

  // Opens the menu as a returning player who may cloud-sync; the first exchange starts.
  engine::Ref<TableTennisMainNavigation> OpenMenu() {
    ZbPlayerSettings& settings = ZbPlayerSettings::instance();
    settings.Model().shownMainMenuTutorial = true;
    settings.Model().canCloudSync = true;
    // A plain local save: no local change for the cloud.
    ProtoIO::SaveToFile(ZbPlayerSettings::PlayerFilename, ZbFileIO::instance(), settings.Model());
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    auto navigation = TableTennisMainNavigation::instance();
    EXPECT_TRUE(navigation);
    // The loading fade ends within a few frames.
    EXPECT_TRUE(StepUntil([] { return SnapshotSyncManager::instance()->hasInitialisedSync; }));
    return navigation;
  }
  bool SyncIdle() {
    auto sync = ZbSnapshotCloudSync::snapshotInstance();
    return !SnapshotSyncManager::instance()->syncInProgress && sync && !sync->isSynchronizationInProgress();
  }
  void Progress(int coins) {
    ZbPlayerSettings::instance().Model().coins = coins;
    ZbPlayerSettings::instance().Save();
  }

  std::shared_ptr<MemoryFileStore> deviceA = std::make_shared<MemoryFileStore>();
  std::shared_ptr<MemoryFileStore> deviceB = std::make_shared<MemoryFileStore>();
};

TEST_F(SnapshotSyncFlowTest, TheFirstExchangeTakesTheOtherDevicesProgressBehindThePanel) {
  OpenMenu();
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  Progress(321);
  // Leaving the app in the menu uploads the change.
  SnapshotSyncManager::instance()->OnApplicationPause(true);
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  EXPECT_EQ(server->RequestCount("cs/update"), 1);
  EXPECT_FALSE(ZbSnapshotCloudSync::snapshotInstance()->haveLocalChanges());
  const Bytes playerA = deviceA->files["player.bytes"];

  Switch(deviceB);
  auto navigation = OpenMenu();
  EXPECT_EQ(navigation->TopLayer(), navigation->startupLayer->gameObject());
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  EXPECT_EQ(navigation->TopLayer(), navigation->startLayer);
  EXPECT_EQ(deviceB->files["player.bytes"], playerA);
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, 321);
  EXPECT_FALSE(TableTennisDialog::instance()->dialogSceneObject->activeSelf());

  // Returning to the app runs the first exchange again.
  const int gets = server->RequestCount("cs/get");
  SnapshotSyncManager::instance()->OnApplicationPause(false);
  EXPECT_TRUE(SnapshotSyncManager::instance()->syncInProgress);
  SnapshotSyncManager::instance()->OnApplicationPause(false);  // no second exchange
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  EXPECT_EQ(server->RequestCount("cs/get"), gets + 1);
}

TEST_F(SnapshotSyncFlowTest, TheConflictDialogWaitsForTheMenuAndCloudOrLocalSettleIt) {
  for (const bool cloud : {true, false}) {
    SCOPED_TRACE(cloud ? "Cloud" : "Local");
    server->Stop();
    server = std::make_unique<BackendStandIn>(BackendStandIn::Options::WithKeys(kPrivateKey, kPublicKey));
    ASSERT_TRUE(server->Start());
    server->LinkInstall("a", "900");
    server->LinkInstall("b", "900");
    deviceA = std::make_shared<MemoryFileStore>();
    deviceB = std::make_shared<MemoryFileStore>();
    deviceA->files = {{"zbuid.txt", Bytes{'a'}}};
    deviceB->files = {{"zbuid.txt", Bytes{'b'}}};

    Switch(deviceA);
    OpenMenu();
    ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
    Progress(100);
    ZbSnapshotCloudSync::snapshotInstance()->SynchronizeIfPossible();
    ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
    const Bytes playerA = deviceA->files["player.bytes"];

    Switch(deviceB);
    ZbPlayerSettings::instance().Model().canCloudSync = true;
    Progress(200);
    // B opens the menu: its first exchange uploads and meets A's snapshot.
    OpenMenu();
    const Bytes playerB = deviceB->files["player.bytes"];
    ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
    auto dialog = TableTennisDialog::instance();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(StepUntil([&] { return dialog->dialogSceneObject->activeSelf(); }));
    EXPECT_EQ(dialog->yesLabel->text(), "Cloud");
    EXPECT_EQ(dialog->noLabel->text(), "Local");
    EXPECT_EQ(deviceB->files["player.bytes"], playerB);
    if (cloud) {
      dialog->OnOk();
    } else {
      dialog->OnCancel();
    }
    ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
    EXPECT_FALSE(dialog->dialogSceneObject->activeSelf());
    EXPECT_EQ(deviceB->files["player.bytes"], cloud ? playerA : playerB);

    Switch(deviceA);
    OpenMenu();
    ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
    EXPECT_EQ(deviceA->files["player.bytes"], cloud ? playerA : playerB);
    EXPECT_FALSE(TableTennisDialog::instance()->dialogSceneObject->activeSelf());
  }
}

TEST_F(SnapshotSyncFlowTest, ACloudPlayerRecordThisBuildCannotUseIsNeverTaken) {
  OpenMenu();
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  const auto before = deviceA->files;
  PlayerModel newer;
  newer.version = ZbPlayerSettings::instance().Model().version + 1;
  const struct {
    const char* label;
    std::string data;
    bool usable;
  } cases[] = {
      {"undecodable", "/w==", false},
      {"not Base64", "%%%", false},
      {"from a newer build", base64::Encode(*ProtoIO::SerializeToByteArray(newer)), false},
  };
  auto manager = SnapshotSyncManager::instance();
  auto navigation = TableTennisMainNavigation::instance();
  ASSERT_TRUE(navigation);
  auto panel = navigation->startupLayer;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    panel->Init();
    navigation->Push(panel->gameObject(), true);
    ZbServerRequestsBackend::GetCloudSyncDataRequest request;
    request.status = ZbServerRequestsBackend::ServerRequest::RequestStatus::Success;
    CloudSyncData cloud;
    cloud.snapshotId = 50;
    cloud.snapshotGUID = "other";
    CloudSyncData::CloudSyncFile file;
    file.key = "player.bytes";
    file.data = c.data;
    cloud.files.push_back(file);
    request.setResponse(cloud);
    request.SetVersionInfo(-1, "");
    manager->syncInProgress = true;
    engine::LogCapture log;
    manager->OnInitialisationConflict(request);
    EXPECT_FALSE(manager->syncInProgress);
    EXPECT_EQ(deviceA->files, before);
    EXPECT_FALSE(ZbSnapshotCloudSync::snapshotInstance()->isInConflict());
    // Only the newer build's record keeps the player out; an unreadable one lets the player go on
    // with the local progress.
    const bool newerBuild = std::string(c.label) == "from a newer build";
    EXPECT_EQ(navigation->TopLayer() == panel->gameObject(), newerBuild);
    if (newerBuild) {
      EXPECT_TRUE(panel->versionOutOfDate->activeSelf());
      panel->FinishStartup();
    } else {
      EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Can't deserialize model"));
    }
  }
}

}  // namespace

namespace {

TEST_F(SnapshotSyncFlowTest, AConflictRaisedDuringAMatchWaitsForTheMenu) {
  OpenMenu();
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  engine::SceneManager::LoadSceneNow("Match");
  auto conflict = std::make_shared<ZbSnapshotCloudSync::CloudSyncConflict>();
  engine::LogCapture log;
  SnapshotSyncManager::instance()->OnConflict(conflict);
  for (int frame = 0; frame < 10; ++frame) engine::Runtime::Step();
  EXPECT_FALSE(log.Contains("Show yes no"));
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  ASSERT_TRUE(StepUntil(
      [] { return TableTennisDialog::instance() && TableTennisDialog::instance()->dialogSceneObject->activeSelf(); }));
  EXPECT_EQ(TableTennisDialog::instance()->headerLabel->text(), "Choose Cloud or Local Version");
  TableTennisDialog::instance()->OnCancel();
  EXPECT_TRUE(conflict->isResolved);
}

}  // namespace

namespace {

TEST_F(SnapshotSyncFlowTest, TheQuitSyncRunsOnlyWhileSyncOnQuitHolds) {
  OpenMenu();
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  auto manager = SnapshotSyncManager::instance();
  engine::LogCapture log;
  bool finished = false;
  manager->ZbOnApplicationQuit([&] { finished = true; });
  EXPECT_FALSE(finished);
  ASSERT_TRUE(StepUntil([&] { return finished; }));
  EXPECT_TRUE(log.Has("ForceSync - quit"));
  EXPECT_TRUE(log.Has("ForceSync sync finished"));

  // After the start-up panel's quit button there is no sync on the way out.
  const int gets = server->RequestCount("cs/get");
  manager->syncOnQuit = false;
  finished = false;
  manager->ZbOnApplicationQuit([&] { finished = true; });
  EXPECT_TRUE(finished);
  manager->OnApplicationPause(true);
  for (int frame = 0; frame < 5; ++frame) engine::Runtime::Step();
  EXPECT_EQ(server->RequestCount("cs/get"), gets);
}

TEST_F(SnapshotSyncFlowTest, AFailedBackEndLoginClosesThePanelAndSaysWhy) {
  auto navigation = OpenMenu();
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  auto manager = SnapshotSyncManager::instance();
  manager->OnFacebookLogin();
  EXPECT_EQ(navigation->TopLayer(), navigation->startupLayer->gameObject());
  EXPECT_TRUE(navigation->startupLayer->loggingIn->activeSelf());
  manager->OnFacebookLoginError("timed out");
  auto dialog = TableTennisDialog::instance();
  EXPECT_TRUE(dialog->dialogSceneObject->activeSelf());
  EXPECT_EQ(dialog->headerLabel->text(), "Facebook login failed!");
  EXPECT_EQ(dialog->textLabel->text(),
            "Facebook login failed! Please check your internet connection and try again!timed out");
  dialog->OnOk();
  EXPECT_EQ(navigation->TopLayer(), navigation->startLayer);
}

}  // namespace

namespace {

// The first exchange's answer that the manager keeps from the snapshot sync (a failure, a newer
// build's or an unreadable player) still lets the exchanges queued behind it go out.
TEST_F(SnapshotSyncFlowTest, AFirstExchangeNotHandedOnDoesNotStallTheQueue) {
  auto navigation = OpenMenu();
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  auto manager = SnapshotSyncManager::instance();
  auto sync = ZbSnapshotCloudSync::snapshotInstance();
  PlayerModel newer;
  newer.version = ZbPlayerSettings::kNewPlayerVersion + 1;
  const struct {
    const char* label;
    bool success;
    std::string data;
  } cases[] = {
      {"failed", false, ""},
      {"from a newer build", true, base64::Encode(*ProtoIO::SerializeToByteArray(newer))},
      {"undecodable", true, "/w=="},
  };
  auto panel = navigation->startupLayer;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    panel->Init();
    navigation->Push(panel->gameObject(), true);
    ZbServerRequestsBackend::GetCloudSyncDataRequest request;
    request.status = c.success ? ZbServerRequestsBackend::ServerRequest::RequestStatus::Success
                               : ZbServerRequestsBackend::ServerRequest::RequestStatus::Error;
    CloudSyncData cloud;
    CloudSyncData::CloudSyncFile file;
    file.key = "player.bytes";
    file.data = c.data;
    cloud.files.push_back(file);
    request.setResponse(cloud);
    bool queuedRan = false;
    sync->pendingSyncRequests.push_back({[&queuedRan](auto&) { queuedRan = true; }});
    manager->syncInProgress = true;
    manager->OnInitialisationConflict(request);
    ASSERT_TRUE(StepUntil([&] { return queuedRan && SyncIdle(); }));
    if (navigation->TopLayer() == panel->gameObject()) panel->FinishStartup();
  }
}

// Whether this build can use the cloud's save is the cloud record's version against the version
// this build writes: an upgraded old local save (version 1) takes a cloud save of this build.
TEST_F(SnapshotSyncFlowTest, AnOlderLocalRecordDoesNotLockOutACloudSaveOfThisBuild) {
  Switch(deviceB);
  OpenMenu();
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  Progress(444);
  ZbSnapshotCloudSync::snapshotInstance()->SynchronizeIfPossible();
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  const Bytes playerB = deviceB->files["player.bytes"];

  Switch(deviceA);
  PlayerModel old;
  old.version = 1;
  old.coins = ZbPlayerSettings::kNewPlayerCoins;
  deviceA->files["player.bytes"] = *ProtoIO::SerializeToByteArray(old);
  auto navigation = OpenMenu();
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  EXPECT_EQ(navigation->TopLayer(), navigation->startLayer);
  EXPECT_FALSE(navigation->startupLayer->versionOutOfDate->activeSelf());
  EXPECT_EQ(deviceA->files["player.bytes"], playerB);
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, 444);
}

// "Cloud" on a snapshot this build cannot read tells the player, keeps the local files and asks
// again; "Local" then settles the conflict.
TEST_F(SnapshotSyncFlowTest, ACloudChoiceThatCannotBeTakenTellsThePlayerAndAsksAgain) {
  OpenMenu();
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  Progress(100);
  ZbFileIOCloudSync::instance()->GetDefaultFileIO().Write("cs.bytes", Bytes{0xff});
  ZbSnapshotCloudSync::snapshotInstance()->SynchronizeIfPossible();
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));

  Switch(deviceB);
  ZbPlayerSettings::instance().Model().canCloudSync = true;
  Progress(200);
  OpenMenu();
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  auto dialog = TableTennisDialog::instance();
  ASSERT_TRUE(StepUntil([&] { return dialog->dialogSceneObject->activeSelf(); }));
  const auto beforeB = deviceB->files;
  dialog->OnOk();  // Cloud
  EXPECT_TRUE(dialog->dialogSceneObject->activeSelf());
  EXPECT_EQ(dialog->headerLabel->text(), "Cloud progress not taken");
  EXPECT_TRUE(ZbSnapshotCloudSync::snapshotInstance()->isInConflict());
  EXPECT_EQ(deviceB->files, beforeB);
  dialog->OnOk();
  ASSERT_TRUE(StepUntil([&] { return dialog->dialogSceneObject->activeSelf(); }));
  EXPECT_EQ(dialog->headerLabel->text(), "Choose Cloud or Local Version");
  dialog->OnCancel();  // Local
  ASSERT_TRUE(StepUntil([&] { return SyncIdle(); }));
  EXPECT_FALSE(ZbSnapshotCloudSync::snapshotInstance()->isInConflict());
  EXPECT_EQ(deviceB->files["player.bytes"], beforeB.at("player.bytes"));
}

}  // namespace
