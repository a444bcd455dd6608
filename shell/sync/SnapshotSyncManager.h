#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/BehaviourSingleton.h"
#include "engine/Routine.h"

// Drives the snapshot cloud sync from the player's side: the first exchange of each start of the
// menu, the pause sync, the resume and the social logins. Every sync path needs the snapshot kind
// of the cloud-sync facade; with any other kind (the only kinds this build has) the manager does
// nothing but reload the menu's top layer where its callers ask for it. With the snapshot kind
// configured, the first exchange of a start shows the main menu's start-up panel; as this build
// has no exchange to run, the panel comes down in the next frame as after a sync that ended well.
class SnapshotSyncManager : public BehaviourSingletonInit<SnapshotSyncManager> {
 public:
  static constexpr const char* kTypeName = "SnapshotSyncManager";
  using OnNotifyCloudSyncFinshed = std::function<void()>;

  // Cloud sync may run; gates the pause and resume handling.
  bool canSync = true;
  // The first exchange of the current start has begun.
  bool hasInitialisedSync = false;
  // Sync when the app pauses or quits; the start-up panel's quit button clears it.
  bool syncOnQuit = true;
  // From the start of the first exchange until its answer.
  bool syncInProgress = false;

  // (Re)initialisation: a new start, and the quit sync registered with the application.
  void Init() override;
  // Starts the first exchange of this start unless it has begun; otherwise reloads the menu's
  // active layer when asked.
  void DoInitialSync(bool reloadActiveLayerOnExit);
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
  // The start-up panel of the first exchange; it is taken down in the next frame.
  bool ShowStartupPanel(bool reloadActiveLayerOnExit);
  engine::Routine FinishStartupWithoutExchange(bool reloadActiveLayerOnExit);
};
