#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/BehaviourSingleton.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "shell/sync/ZbSnapshotCloudSync.h"

class StartupPanelController;

// Drives the snapshot cloud sync from the player's side: the first exchange of each start of the
// menu behind the start-up panel (and whether the cloud's save is usable by this build), the
// cloud-or-local dialog of a conflict, the pause sync, the resume and the social logins. Every
// sync path needs the snapshot kind of the cloud-sync facade; with any other kind the manager
// does nothing but reload the menu's top layer where its callers ask for it.
class SnapshotSyncManager : public BehaviourSingletonInit<SnapshotSyncManager> {
 public:
  static constexpr const char* kTypeName = "SnapshotSyncManager";
  using OnNotifyCloudSyncFinshed = std::function<void()>;
  using ServerRequest = ZbServerRequestsBackend::ServerRequest;

  // Cloud sync may run; gates the pause and resume handling.
  bool canSync = true;
  // The first exchange of the current start has begun.
  bool hasInitialisedSync = false;
  // Sync when the app pauses or quits; the start-up panel's quit button clears it.
  bool syncOnQuit = true;
  // From the start of the first exchange until its answer.
  bool syncInProgress = false;

  // The menu's start-up panel when the main menu's navigation is current, else empty.
  engine::Ref<StartupPanelController> startup() const;

  // (Re)initialisation: a new start, the conflict subscription and the quit sync registered with
  // the application.
  void Init() override;
  // Starts the first exchange of this start unless it has begun; otherwise reloads the menu's
  // active layer when asked.
  void DoInitialSync(bool reloadActiveLayerOnExit);
  // The completion of the first exchange: a cloud save this build can use goes to the snapshot
  // sync; a failed exchange shows the cannot-reach-server state; a newer build's save shows the
  // version-out-of-date state. An unreadable cloud player record is logged and the player goes
  // on with the local progress (nothing of the cloud is taken).
  void OnInitialisationConflict(ServerRequest& request);
  // The snapshot sync's conflict: the cloud-or-local dialog once the menu scene is loaded.
  void OnConflict(std::shared_ptr<ZbSnapshotCloudSync::CloudSyncConflict> conflict);
  // The quit sync; onFinished runs when it is over (at once without a sync).
  void ZbOnApplicationQuit(OnNotifyCloudSyncFinshed onFinished);

  // The social network reported a login with this user id: the player's saves follow that account.
  void LoginToFacebook(const std::string& userId);
  // A device login succeeded; the back-end login follows.
  void OnFacebookLogin();
  // The back-end login failed with this error text.
  void OnFacebookLoginError(const std::string& msg);

  void OnApplicationPause(bool pauseStatus) override;

  // Whether the cloud-sync facade in force is the snapshot kind.
  static bool isSnapshotSync();

 private:
  engine::Routine DoOnConflict(std::shared_ptr<ZbSnapshotCloudSync::CloudSyncConflict> conflict);

  engine::ScopedConnection conflictConnection_;
};
