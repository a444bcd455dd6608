#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "engine/Signal.h"
#include "save/records/CloudSyncRecords.h"
#include "save/sync/ZbFileIOCloudSync.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/ZbServerRequestsBackend.h"

class ZbSnapshotFileIO;

// The snapshot kind of the cloud-sync facade: the synced files form one snapshot, known on this
// device by a fresh GUID after every local write and on the server by a snapshot id and GUID. A
// routine uploads the snapshot some seconds after a local change while the menu scene is loaded;
// explicit exchanges run at once or queue behind the one in flight. An answer confirms the upload,
// brings a newer server snapshot that is taken, or raises a conflict for the player to settle.
//
// Cloud answers are checked: only the resolver's files are written, all of them or none, each
// must decode as its record, an empty cloud file never replaces a local one, and an answer that
// does not decode is a failed exchange. Lost bookkeeping on a device whose player has progress
// makes the local files local changes, so a cloud snapshot then is a conflict, never taken
// silently. A conflict the player is being asked about stays until the player answers; later
// answers only bring its cloud snapshot up to date.
class ZbSnapshotCloudSync : public ZbFileIOCloudSync {
 public:
  using ServerRequest = ZbServerRequestsBackend::ServerRequest;
  using CloudSyncRequest = ZbServerRequestsBackend::CloudSyncRequest;
  using OnComplete = ZbServerRequestsBackend::OnComplete;

  static constexpr const char* kTypeName = "ZbSnapshotCloudSync";
  static constexpr const char* MESSAGE_CONFLICT_RESOLVED = "MessageConflictResolved";
  static constexpr const char* snapshotSyncFileName = "snapshotSync.bytes";

  struct PendingSynchronizeNowRequests {
    OnComplete onComplete;
  };

  class CloudSyncConflict {
   public:
    // The request whose answer conflicted; its response holds the server's snapshot.
    std::shared_ptr<CloudSyncRequest> conflictRequest;
    bool isResolved = false;
    // Raised on onConflict once.
    bool announced = false;

    // Takes the server's snapshot (once); false, and the conflict stays open, when its files
    // cannot all be taken.
    bool ResolveConflictUsingServerVersion();
    // Keeps the local files and makes them the cloud's (once).
    void ResolveConflictUsingLocalVersion();
    void CancelConflict() { isResolved = true; }
  };

  ZbSnapshotCloudSync();
  ~ZbSnapshotCloudSync() override;

  engine::Sink<std::shared_ptr<CloudSyncConflict>> onConflict() { return onConflict_.sink(); }
  std::deque<PendingSynchronizeNowRequests> pendingSyncRequests;
  std::shared_ptr<ServerRequest> lastFinishedRequest;
  std::shared_ptr<CloudSyncRequest> inProgressRequest;
  std::shared_ptr<CloudSyncConflict> conflict;
  SnapshotSyncInfo activeSnapshot;
  std::unique_ptr<ZbSnapshotFileIO> syncFileIO;

  // Loads (or creates) the bookkeeping and starts the periodic routine.
  void Init();

  // The snapshot store while the player may cloud-sync, else the plain local store.
  ZbFileIO& GetDefaultFileIO() override;
  ZbFileIO& GetCloudFileIO() override;

  // One exchange now, or queued behind the one in flight; onComplete gets the finished request.
  void SynchronizeNow(OnComplete onComplete);
  // Unless an exchange is in flight or a conflict waits: SynchronizeNow(HandleSyncRequestResult).
  void SynchronizeIfPossible();
  // The standard completion of an exchange.
  void HandleSyncRequestResult(ServerRequest& request);
  // Sends the next queued exchange, for a completion that does not hand its answer on.
  void ContinueQueue() { HandlePendingRequests(); }

  bool isSynchronizationInProgress() const { return static_cast<bool>(inProgressRequest); }
  bool isInConflict() const { return conflict && !conflict->isResolved; }
  bool haveLocalChanges() const { return activeSnapshot.serverAcceptedGuid != activeSnapshot.localGuid; }

  // A synced file was written locally: a new local GUID.
  void UpdateSnapshot();
  void SaveActiveSnapshot();
  void UpdateLastKnownServerValues(int32_t serverSnapshotId, const std::string& serverSnapshotGUID,
                                   const std::string& localGUID);
  // Takes the server's snapshot; false (nothing changed) when its files cannot all be taken.
  bool ResolveConflictTakeTheirs(const CloudSyncData& response);
  void ResolveConflictTakeMine(const CloudSyncData& response);
  void SetConflictedState(std::shared_ptr<CloudSyncRequest> request);

  std::shared_ptr<CloudSyncRequest> CreateRequest();
  CloudSyncData GetSnapshotForSync(const std::vector<std::string>& files);

  // The snapshot kind in force, or an empty handle.
  static engine::Ref<ZbSnapshotCloudSync> snapshotInstance();
  // The developer switch --cloud-sync (TT_CLOUD_SYNC): the player counts as having allowed cloud
  // sync for this run, the consent that otherwise only a login gives (a headless run has none).
  static bool CloudSyncRequested();
  // The saved player allows cloud sync, or the switch does.
  static bool PlayerAllowsCloudSync();

 private:
  void DoSynchronize(OnComplete onComplete);
  engine::Signal<std::shared_ptr<CloudSyncConflict>> onConflict_;
  void HandlePendingRequests();
  engine::Routine DoPeriodicallyTryToSync();
  OnComplete StandardCompletion();
  void BroadcastResolved();
};
