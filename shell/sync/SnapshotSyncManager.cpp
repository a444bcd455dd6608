#include "shell/sync/SnapshotSyncManager.h"

#include "core/ZbApplication.h"
#include "core/config/ConfigBase.h"
#include "core/navigation/NavigationManager.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "match/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "shell/menu/StartupPanelController.h"
#include "shell/menu/TableTennisMainNavigation.h"

namespace {

void ReloadActiveLayer() {
  if (auto navigation = NavigationManager::instance()) navigation->ReloadActiveLayer();
}

}  // namespace

bool SnapshotSyncManager::isSnapshotSync() {
  // The snapshot kind of the facade is not part of this build yet.
  return false;
}

void SnapshotSyncManager::Init() {
  hasInitialisedSync = false;
  syncOnQuit = true;
  syncInProgress = false;

  auto behaviour = std::make_shared<ZbApplication::OnQuitBehaviour>();
  std::weak_ptr<ZbApplication::OnQuitBehaviour> weak = behaviour;
  engine::Ref<SnapshotSyncManager> self(this);
  behaviour->action = [self, weak] {
    if (!self) return;
    self->ZbOnApplicationQuit([weak] {
      if (auto finished = weak.lock()) finished->isFinished = true;
    });
  };
  if (auto application = ZbApplication::instance()) application->AddOnQuitBehaviour(std::move(behaviour));
}

void SnapshotSyncManager::DoInitialSync(bool reloadActiveLayerOnExit) {
  if (syncInProgress) return;
  engine::Log::Info("DoInitialSync");
  if (!hasInitialisedSync && isSnapshotSync()) {
    hasInitialisedSync = true;
    // The first exchange behind the start-up panel runs here once the snapshot kind exists.
  } else if (!hasInitialisedSync &&
             ConfigBase::instance().cloudSyncType == ConfigBase::ZbFileIOCloudSyncTypes::ZbSnapshotCloudSync &&
             ShowStartupPanel(reloadActiveLayerOnExit)) {
    return;
  }
  if (reloadActiveLayerOnExit) ReloadActiveLayer();
}

bool SnapshotSyncManager::ShowStartupPanel(bool reloadActiveLayerOnExit) {
  auto navigation = TableTennisMainNavigation::instance();
  if (!navigation || !navigation->startupLayer) return false;
  hasInitialisedSync = true;
  syncInProgress = true;
  navigation->startupLayer->Init();
  navigation->Push(navigation->startupLayer->gameObject(), false, true);
  StartCoroutine(FinishStartupWithoutExchange(reloadActiveLayerOnExit));
  return true;
}

engine::Routine SnapshotSyncManager::FinishStartupWithoutExchange(bool reloadActiveLayerOnExit) {
  co_await engine::NextFrame{};
  syncInProgress = false;
  engine::Log::Info("Cloud sync: nothing to exchange in this build");
  auto navigation = TableTennisMainNavigation::instance();
  if (navigation && navigation->startupLayer && navigation->TopLayer() == navigation->startupLayer->gameObject()) {
    navigation->startupLayer->FinishStartup();
  }
  if (reloadActiveLayerOnExit) ReloadActiveLayer();
}

void SnapshotSyncManager::ZbOnApplicationQuit(OnNotifyCloudSyncFinshed onFinished) {
  engine::Log::Info("ForceSync - quit");
  // Without the snapshot kind there is nothing to upload.
  if (onFinished) onFinished();
}

void SnapshotSyncManager::LoginToFacebook(const std::string& userId) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  PlayerModel& model = settings.Model();
  model.applePlayerId = std::string();
  model.facebookPlayerId = userId;
  model.canCloudSync = true;
  settings.Save();
  if (!syncInProgress) {
    Init();
    DoInitialSync(false);
  }
}

void SnapshotSyncManager::OnFacebookLogin() { engine::Log::Info("SnapSyncManager - OnFacebookLogin"); }

void SnapshotSyncManager::OnFacebookLoginError(const std::string& /*msg*/) {
  // The start-up panel and its dialog join once the menu has the panel.
  engine::Log::Info("SnapSyncManager - OnFacebookLoginError");
}

void SnapshotSyncManager::OnApplicationPause(bool pauseStatus) {
  if (engine::SceneManager::activeSceneName() != ConfigBase::instance().menuSceneName) return;
  if (MenuParameters::InitParameters()->showTrainingTutorial || !canSync) return;
  if (pauseStatus) {
    // The pause sync needs the snapshot kind.
    return;
  }
  if (!syncInProgress) {
    Init();
    DoInitialSync(false);
  }
}
