#include "shell/sync/SnapshotSyncManager.h"

#include "core/ZbApplication.h"
#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "shell/menu/StartupPanelController.h"
#include "shell/menu/TableTennisMainNavigation.h"

namespace {

void ReloadActiveLayer() {
  if (auto navigation = NavigationManager::instance()) navigation->ReloadActiveLayer();
}

bool InMenuScene() { return engine::SceneManager::activeSceneName() == ConfigBase::instance().menuSceneName; }

void ShowPanel(const engine::Ref<StartupPanelController>& panel) {
  if (!panel) return;
  if (auto navigation = NavigationManager::instance()) navigation->Push(panel->gameObject(), true);
}

}  // namespace

bool SnapshotSyncManager::isSnapshotSync() { return static_cast<bool>(ZbSnapshotCloudSync::snapshotInstance()); }

engine::Ref<StartupPanelController> SnapshotSyncManager::startup() const {
  auto navigation = TableTennisMainNavigation::instance();
  return navigation ? navigation->startupLayer : engine::Ref<StartupPanelController>();
}

void SnapshotSyncManager::Init() {
  hasInitialisedSync = false;
  syncOnQuit = true;
  syncInProgress = false;

  if (auto sync = ZbSnapshotCloudSync::snapshotInstance()) {
    engine::Ref<SnapshotSyncManager> self(this);
    conflictConnection_ = sync->onConflict().Connect(
        gameObject(), [self](std::shared_ptr<ZbSnapshotCloudSync::CloudSyncConflict> conflict) {
          if (self) self->OnConflict(std::move(conflict));
        });
  }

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
    if (!ZbPlayerSettings::instance().canCloudSync() && ZbSnapshotCloudSync::CloudSyncRequested()) {
      engine::Log::Info("Cloud sync allowed by --cloud-sync");
    }
    if (ZbSnapshotCloudSync::PlayerAllowsCloudSync()) {
      syncInProgress = true;
      if (auto panel = startup()) {
        panel->Init();
        ShowPanel(panel);
      }
      engine::Ref<SnapshotSyncManager> self(this);
      ZbSnapshotCloudSync::snapshotInstance()->SynchronizeNow([self](ServerRequest& request) {
        if (self) self->OnInitialisationConflict(request);
      });
      return;
    }
  }
  if (reloadActiveLayerOnExit) ReloadActiveLayer();
}

void SnapshotSyncManager::OnInitialisationConflict(ServerRequest& request) {
  engine::Log::Info("on init sync finished");
  syncInProgress = false;
  auto panel = startup();
  auto* cloudRequest = dynamic_cast<ZbSnapshotCloudSync::CloudSyncRequest*>(&request);
  const CloudSyncData* answer = cloudRequest ? cloudRequest->response() : nullptr;
  auto sync = ZbSnapshotCloudSync::snapshotInstance();
  // An answer not handed to the snapshot sync still lets the exchanges queued behind it go out.
  auto continueQueue = [&sync] {
    if (sync) sync->ContinueQueue();
  };
  if (request.status != ServerRequest::RequestStatus::Success || !answer) {
    if (panel) panel->DisplayCantReachServer();
    continueQueue();
    return;
  }
  for (const auto& file : answer->files) {
    if (file.key != ZbPlayerSettings::PlayerFilename) continue;
    std::optional<PlayerModel> cloudPlayer;
    if (!ProtoIO::LoadFromBase64String(file.data.value_or(std::string()), cloudPlayer)) {
      // Nothing of the cloud is taken; the player goes on with the local progress.
      engine::Log::Error("Can't deserialize model");
      if (panel) panel->FinishStartup();
      ReloadActiveLayer();
      continueQueue();
      return;
    }
    // Whether this build can read the cloud's save is what its record version says against the
    // version this build writes; an older local record (upgraded in place) does not lock it out.
    if (cloudPlayer->version > ZbPlayerSettings::kNewPlayerVersion) {
      if (panel) panel->DisplayVersionOutOfDate();
      continueQueue();
      return;
    }
    break;
  }
  if (panel) panel->FinishStartup();
  if (sync) sync->HandleSyncRequestResult(request);
  ReloadActiveLayer();
}

void SnapshotSyncManager::OnConflict(std::shared_ptr<ZbSnapshotCloudSync::CloudSyncConflict> conflict) {
  StartCoroutine(DoOnConflict(std::move(conflict)));
}

engine::Routine SnapshotSyncManager::DoOnConflict(std::shared_ptr<ZbSnapshotCloudSync::CloudSyncConflict> conflict) {
  while (!InMenuScene()) co_await engine::NextFrame{};
  // The menu's dialog may be built in the frame the scene loads.
  while (!TableTennisDialog::instance()) co_await engine::NextFrame{};
  TableTennisDialog::instance()->ShowYesNo(
      "Choose Cloud or Local Version",
      "There is previous progress stored in the cloud. Do you want to continue from your local progress or progress "
      "stored in the cloud?",
      "Cloud", "Local",
      [conflict](bool cloud) {
        if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
        if (!isSnapshotSync()) return;
        if (cloud) {
          if (!conflict->ResolveConflictUsingServerVersion() && !conflict->isResolved) {
            // The cloud's files could not be taken: the player is told and asked again.
            if (auto dialog = TableTennisDialog::instance()) {
              engine::Ref<SnapshotSyncManager> manager = SnapshotSyncManager::keptInstance();
              dialog->ShowOk(
                  "Cloud progress not taken",
                  "The progress stored in the cloud cannot be read by this game. Your local progress is "
                  "kept.",
                  "Ok",
                  [manager, conflict](bool) {
                    if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
                    if (manager) manager->OnConflict(conflict);
                  },
                  false);
            }
            return;
          }
          ReloadActiveLayer();
        } else {
          conflict->ResolveConflictUsingLocalVersion();
        }
      },
      false);
}

void SnapshotSyncManager::ZbOnApplicationQuit(OnNotifyCloudSyncFinshed onFinished) {
  engine::Log::Info("ForceSync - quit");
  auto sync = ZbSnapshotCloudSync::snapshotInstance();
  if (sync && syncOnQuit && ZbSnapshotCloudSync::PlayerAllowsCloudSync()) {
    sync->SynchronizeNow([onFinished = std::move(onFinished)](ServerRequest&) {
      engine::Log::Info("ForceSync sync finished");
      if (onFinished) onFinished();
    });
    return;
  }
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

void SnapshotSyncManager::OnFacebookLogin() {
  engine::Log::Info("SnapSyncManager - OnFacebookLogin");
  if (auto panel = startup()) {
    panel->LogIn();
    ShowPanel(panel);
  }
}

void SnapshotSyncManager::OnFacebookLoginError(const std::string& msg) {
  engine::Log::Info("SnapSyncManager - OnFacebookLoginError");
  if (auto panel = startup()) {
    panel->FinishStartup();
    if (auto dialog = TableTennisDialog::instance()) {
      dialog->ShowOk("Facebook login failed!",
                     "Facebook login failed! Please check your internet connection and try again!" + msg, "Ok", nullptr,
                     false);
    }
  }
}

void SnapshotSyncManager::OnApplicationPause(bool pauseStatus) {
  if (!InMenuScene()) return;
  if (MenuParameters::InitParameters()->showTrainingTutorial || !canSync) return;
  if (pauseStatus) {
    auto sync = ZbSnapshotCloudSync::snapshotInstance();
    if (sync && syncOnQuit && ZbSnapshotCloudSync::PlayerAllowsCloudSync()) {
      engine::Ref<ZbSnapshotCloudSync> target = sync;
      sync->SynchronizeNow([target](ServerRequest& request) {
        if (target) target->HandleSyncRequestResult(request);
      });
    }
    return;
  }
  if (!syncInProgress) {
    Init();
    DoInitialSync(false);
  }
}
