#include "shell/menu/StartupPanelController.h"

#include "core/ZbApplication.h"
#include "engine/Log.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "shell/sync/SnapshotSyncManager.h"

void StartupPanelController::Show(const engine::Ref<engine::GameObject>& state) {
  for (const auto& panel : {syncing, loggingIn, cantReachServer, versionOutOfDate}) {
    UITools::SetActive(panel, panel == state);
  }
}

void StartupPanelController::FinishStartup() {
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
}

void StartupPanelController::OnQuit() {
  if (auto sync = SnapshotSyncManager::instance()) sync->syncOnQuit = false;
  if (auto application = ZbApplication::instance()) application->Quit();
}

void StartupPanelController::OnUpdate() { engine::Log::Info("Start-up panel: update asked"); }
