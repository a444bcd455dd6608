/*
 * Keeps a set of save files in step with a server snapshot by comparing two GUIDs, the local one
 * and the last one the server accepted. When they differ, CreateRequest builds an upload,
 * otherwise a download. The answer passes through DoSynchronize's completion to
 * HandleSyncRequestResult, which confirms, takes the server's files or opens a conflict, then
 * starts the next queued exchange. The state is saved through SaveActiveSnapshot, so it survives a
 * restart. Init must run first, as it loads that state, makes the snapshot store and starts the
 * periodic routine.
 */
#include "shell/sync/ZbSnapshotCloudSync.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "core/config/ConfigBase.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/ZbNotificationCenter.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbUID.h"
#include "save/sync/CloudSnapshotFiles.h"
#include "save/sync/ConflictResolverBase.h"
#include "shell/sync/TableTennisConflictResolver.h"
#include "shell/sync/ZbSnapshotFileIO.h"

namespace {

using RequestStatus = ZbServerRequestsBackend::ServerRequest::RequestStatus;

// Every cloud file must decode as its record before any of them replaces a local one.
bool UsableCloudFile(const std::string& name, std::span<const uint8_t> bytes) {
  return TableTennisConflictResolver::ReadsAsItsRecord(name, bytes);
}

// The local player record holds progress of its own (coins, points, games, skills or the
// tutorial differ from a new player's), read from the file without loading the player.
bool HasLocalProgress() {
  ZbFileIO& store = ZbFileIO::instance();
  if (!store.FileExists(ZbPlayerSettings::PlayerFilename)) return false;
  const auto bytes = store.Read(ZbPlayerSettings::PlayerFilename);
  std::optional<PlayerModel> player;
  // A record that cannot be read or decoded counts as no progress.
  if (!bytes || !ProtoIO::LoadFromByteStream(*bytes, player)) return false;
  const PlayerModel& p = *player;
  // Coins are compared with the starting amount and not with zero, because a new player already
  // owns some.
  return p.coins != ZbPlayerSettings::kNewPlayerCoins || p.score != 0 || p.gamesWon != 0 || p.skillPoints != 0 ||
         p.shownTutorial || p.leagueGamesPlayed != 0 || p.arcadeGamesPlayed != 0 || p.aiGamesPlayed != 0 ||
         p.practiceModeGamesPlayed != 0 || p.passAndPlayGamesPlayed != 0 || p.multiplayerWins != 0 ||
         p.multiplayerLoses != 0;
}

std::vector<std::string> FilesToSync() {
  auto resolver = ConflictResolverBase::instance();
  return resolver ? resolver->FilesToSync() : std::vector<std::string>{};
}

}  // namespace

ZbSnapshotCloudSync::ZbSnapshotCloudSync() = default;
ZbSnapshotCloudSync::~ZbSnapshotCloudSync() = default;

engine::Ref<ZbSnapshotCloudSync> ZbSnapshotCloudSync::snapshotInstance() {
  // The facade in force may be of another kind; the cast then gives null and the caller gets an
  // empty handle.
  auto facade = ZbFileIOCloudSync::instance();
  return facade ? engine::Ref<ZbSnapshotCloudSync>(dynamic_cast<ZbSnapshotCloudSync*>(facade.get()))
                : engine::Ref<ZbSnapshotCloudSync>();
}

void ZbSnapshotCloudSync::Init() {
  syncFileIO = std::make_unique<ZbSnapshotFileIO>(engine::Ref<ZbSnapshotCloudSync>(this));
  std::optional<SnapshotSyncInfo> loaded;
  if (ProtoIO::LoadFromFile(snapshotSyncFileName, loaded)) {
    activeSnapshot = std::move(*loaded);
  } else {
    activeSnapshot = SnapshotSyncInfo{};
    // With -1 as the accepted version, a first upload is numbered 0, and a server snapshot
    // numbered 0 or higher counts as newer than a download request.
    activeSnapshot.localSnapVersion = -1;
    activeSnapshot.serverSnapSentVersion = -1;
    activeSnapshot.serverSnapAcceptedVersion = -1;
    if (HasLocalProgress()) {
      // The bookkeeping was lost on a device with progress: the local files count as changes
      // the cloud never saw, so a cloud snapshot that differs is put to the player.
      engine::Log::Warning(std::string("Cloud sync: ") + snapshotSyncFileName +
                           " was lost; the local progress is checked against the cloud's");
      // The fresh GUID differs from the accepted one, so the next request is an upload. The branch
      // that takes the server's files accepts downloads only, which is what keeps these files from
      // being replaced without a question.
      activeSnapshot.localGuid = ZbUID::NewGuid();
    }
    SaveActiveSnapshot();
  }
  StartCoroutine(DoPeriodicallyTryToSync());
}

bool ZbSnapshotCloudSync::CloudSyncRequested() {
  const std::optional<std::string> value = engine::CommandLine::Option("cloud-sync", "TT_CLOUD_SYNC");
  // The comparison is exact: "0", "false" and "off" turn the switch off, and any other given value
  // turns it on.
  return value && *value != "0" && *value != "false" && *value != "off";
}

bool ZbSnapshotCloudSync::PlayerAllowsCloudSync() {
  return ZbPlayerSettings::instance().canCloudSync() || CloudSyncRequested();
}

ZbFileIO& ZbSnapshotCloudSync::GetDefaultFileIO() {
  if (syncFileIO && PlayerAllowsCloudSync()) return *syncFileIO;
  return ZbFileIO::instance();
}

ZbFileIO& ZbSnapshotCloudSync::GetCloudFileIO() { return syncFileIO ? *syncFileIO : ZbFileIO::instance(); }

void ZbSnapshotCloudSync::UpdateSnapshot() {
  // The new GUID makes haveLocalChanges true until an exchange settles it, and saving at once
  // keeps the pending upload across a restart.
  activeSnapshot.localGuid = ZbUID::NewGuid();
  SaveActiveSnapshot();
}

void ZbSnapshotCloudSync::SaveActiveSnapshot() { ProtoIO::SaveToFile(snapshotSyncFileName, activeSnapshot); }

engine::Routine ZbSnapshotCloudSync::DoPeriodicallyTryToSync() {
  for (;;) {
    const ConfigBase& config = ConfigBase::instance();
    // Before the first exchange there is no finished request, so the normal delay applies.
    const bool lastFailed = lastFinishedRequest && lastFinishedRequest->status != RequestStatus::Success;
    const float delay = lastFailed ? config.cloudSyncTimeDelayWhenRequestFails : config.cloudSyncTimeDelay;
    // The product is formed in double because a float's 24-bit mantissa would round large tick
    // counts.
    const auto delayTicks = static_cast<int64_t>(static_cast<double>(delay) * engine::WallClock::kTicksPerSecond);
    // The wait is real time on the wall clock, not frames: a headless run's frames are not paced,
    // so counting them would retry many times a second. It runs only while there are changes.
    std::optional<int64_t> since;
    for (;;) {
      const int64_t now = engine::WallClock::UtcNowTicks();
      // If another exchange settles the changes meanwhile, the wait is dropped and the next change
      // starts a full one.
      if (!haveLocalChanges()) {
        since.reset();
      } else if (!since || now < *since) {
        since = now;  // changes seen (or the clock set back): the wait starts here
      }
      // The scene is tested only here, so time in other scenes counts towards the wait. With a
      // delay of 30 seconds and a change made 40 seconds ago, the exchange starts on the first
      // frame in an enabled scene.
      if (since && ConfigBase::instance().IsSyncEnabledInCurrentScene() && now - *since >= delayTicks) break;
      co_await engine::NextFrame{};
    }
    // The loop then holds until the exchange has ended and no conflict is open, so the next delay
    // is chosen from the finished request's status.
    SynchronizeIfPossible();
    while (isSynchronizationInProgress() || isInConflict()) co_await engine::NextFrame{};
  }
}

void ZbSnapshotCloudSync::SynchronizeIfPossible() {
  if (isSynchronizationInProgress() || isInConflict()) return;
  SynchronizeNow(StandardCompletion());
}

ZbSnapshotCloudSync::OnComplete ZbSnapshotCloudSync::StandardCompletion() {
  // The handle is tested again when the answer arrives, so an answer that outlives this object is
  // ignored.
  engine::Ref<ZbSnapshotCloudSync> self(this);
  return [self](ServerRequest& request) {
    if (self) self->HandleSyncRequestResult(request);
  };
}

void ZbSnapshotCloudSync::SynchronizeNow(OnComplete onComplete) {
  engine::Log::Info("Sync now");
  // Only an exchange in flight causes queueing. An open conflict does not, unlike in
  // SynchronizeIfPossible.
  if (isSynchronizationInProgress()) {
    pendingSyncRequests.push_back({std::move(onComplete)});
    return;
  }
  DoSynchronize(std::move(onComplete));
}

void ZbSnapshotCloudSync::DoSynchronize(OnComplete onComplete) {
  // Setting this before sending marks the exchange as in flight, so later calls queue behind it.
  inProgressRequest = CreateRequest();
  engine::Ref<ZbSnapshotCloudSync> self(this);
  auto request = inProgressRequest;
  // The order matters: lastFinishedRequest is set first because HandleSyncRequestResult finds its
  // shared handle there, and inProgressRequest is cleared before onComplete so that the callback
  // can start the next exchange.
  auto completion = [self, request, onComplete = std::move(onComplete)](ServerRequest&) {
    if (self) {
      self->lastFinishedRequest = request;
      self->inProgressRequest.reset();
    }
    if (onComplete) onComplete(*request);
  };
  auto backend = ZbServerRequestsBackend::instance();
  // Without a backend the completion runs at once, inside this call, with the request's status as
  // it was created.
  if (!backend) {
    completion(*request);
    return;
  }
  backend->GetCSData(request, std::move(completion));
}

std::shared_ptr<ZbSnapshotCloudSync::CloudSyncRequest> ZbSnapshotCloudSync::CreateRequest() {
  // A conflict the player is being asked about stays: a new exchange does not cancel it.
  std::shared_ptr<CloudSyncRequest> request;
  int32_t snapshotId = 0;
  // With accepted version 4, an upload is sent as number 5 and a download as number 4, so an
  // answer numbered 6 to that download is recognised as newer.
  if (haveLocalChanges()) {
    engine::Log::Info("cloud sync update");
    auto update = std::make_shared<ZbServerRequestsBackend::UpdateCloudSyncDataRequest>();
    update->AddData(GetSnapshotForSync(FilesToSync()));
    snapshotId = activeSnapshot.serverSnapAcceptedVersion + 1;
    request = update;
  } else {
    engine::Log::Info("cloud sync get");
    request = std::make_shared<ZbServerRequestsBackend::GetCloudSyncDataRequest>();
    snapshotId = activeSnapshot.serverSnapAcceptedVersion;
  }
  // An absent local GUID is sent as an empty string.
  request->SetVersionInfo(snapshotId, activeSnapshot.localGuid.value_or(std::string()));
  return request;
}

CloudSyncData ZbSnapshotCloudSync::GetSnapshotForSync(const std::vector<std::string>& files) {
  // Before Init has made the snapshot store, the files are read from the plain local one.
  ZbFileIO& store = syncFileIO ? static_cast<ZbFileIO&>(*syncFileIO) : ZbFileIO::instance();
  return CloudSnapshotFiles::BuildPayload(files, store, activeSnapshot.localSnapVersion,
                                          activeSnapshot.localGuid.value_or(std::string()));
}

void ZbSnapshotCloudSync::HandleSyncRequestResult(ServerRequest& finished) {
  engine::Log::Info("on cloud sync finished");
  auto* cloudRequest = dynamic_cast<CloudSyncRequest*>(&finished);
  const CloudSyncData* response = cloudRequest ? cloudRequest->response() : nullptr;
  // A failure leaves the bookkeeping untouched, so local changes stay pending and the routine
  // tries again after the failure delay. The queue must still move on, or the waiting requests
  // would stall.
  if (finished.status != RequestStatus::Success || !response) {
    if (finished.status == RequestStatus::Success) engine::Log::Warning("Cloud sync: the answer could not be read");
    HandlePendingRequests();
    return;
  }
  // The shared handle of the finished request (the conflict keeps it).
  std::shared_ptr<CloudSyncRequest> request;
  // The caller passes a plain reference, so ownership is recovered by matching addresses. Without
  // a match the handle stays empty and no conflict can be recorded or refreshed.
  if (auto last = std::dynamic_pointer_cast<CloudSyncRequest>(lastFinishedRequest); last.get() == cloudRequest) {
    request = last;
  }
  const std::string requestGuid = cloudRequest->snapshotGUID;
  const std::string acceptedBefore = std::to_string(activeSnapshot.serverSnapAcceptedVersion);
  engine::Log::Info(acceptedBefore + " " + std::to_string(cloudRequest->snapshotId) + " " +
                    std::to_string(response->snapshotId) + " server GUID " + response->snapshotGUID);

  if (isInConflict()) {
    // The player is being asked: the answer only brings the conflict's cloud snapshot up to date.
    engine::Log::Info("is in conflict");
    if (request) conflict->conflictRequest = request;
  } else if (cloudRequest->snapshotId < response->snapshotId &&
             dynamic_cast<ZbServerRequestsBackend::GetCloudSyncDataRequest*>(cloudRequest) != nullptr &&
             requestGuid == activeSnapshot.localGuid.value_or(std::string())) {
    // Reached only by a download whose GUID still equals the local one. A local write during the
    // exchange changes that GUID, so fresh progress is not overwritten here.
    engine::Log::Info("shouldTakeNewServerVesion");
    const CloudSyncData snapshot = *response;
    // If the files are refused, the accepted version stays as it was, and a later download meets
    // the same snapshot again.
    ResolveConflictTakeTheirs(snapshot);
  } else if (response->snapshotGUID == requestGuid || response->snapshotGUID.empty()) {
    engine::Log::Info("not in conflict");
    // The current local GUID is kept, not the one that was sent. If A was uploaded and a write
    // during the exchange made it B, the server confirms A, local stays B, and the difference
    // causes another upload.
    const std::optional<std::string> local = activeSnapshot.localGuid;
    UpdateLastKnownServerValues(response->snapshotId, response->snapshotGUID, local.value_or(std::string()));
    if (!local) {
      // An absent local GUID stays absent, so an empty server snapshot is filled by an upload.
      activeSnapshot.localGuid.reset();
      SaveActiveSnapshot();
    }
  } else {
    engine::Log::Info("is in conflict");
    if (request) SetConflictedState(request);
  }
  engine::Log::Info(std::to_string(activeSnapshot.serverSnapAcceptedVersion) + " " +
                    std::to_string(cloudRequest->snapshotId) + " " + std::to_string(response->snapshotId));
  // This runs before the conflict is raised. If it starts another exchange, the announcement waits
  // for that answer, so listeners get the more recent snapshot.
  HandlePendingRequests();
  if (isInConflict() && !isSynchronizationInProgress() && !conflict->announced) {
    conflict->announced = true;
    // The local handle keeps the conflict alive even if a listener causes the member to be
    // replaced.
    auto raised = conflict;
    onConflict_.Raise(raised);
  }
}

void ZbSnapshotCloudSync::HandlePendingRequests() {
  if (pendingSyncRequests.empty()) return;
  // The entry leaves the queue before it is sent, because an exchange without a backend completes
  // inside DoSynchronize and can come back here.
  PendingSynchronizeNowRequests next = std::move(pendingSyncRequests.front());
  pendingSyncRequests.pop_front();
  DoSynchronize(std::move(next.onComplete));
}

void ZbSnapshotCloudSync::UpdateLastKnownServerValues(int32_t serverSnapshotId, const std::string& serverSnapshotGUID,
                                                      const std::string& localGUID) {
  // Passing equal GUIDs records that nothing is left to upload; differing ones leave an upload
  // due.
  activeSnapshot.serverAcceptedGuid = serverSnapshotGUID;
  activeSnapshot.serverSnapAcceptedVersion = serverSnapshotId;
  activeSnapshot.localGuid = localGUID;
  SaveActiveSnapshot();
}

bool ZbSnapshotCloudSync::ResolveConflictTakeTheirs(const CloudSyncData& response) {
  auto resolver = ConflictResolverBase::instance();
  if (!resolver) return false;
  // The files come first, so a refusal returns with the bookkeeping and the loaded models
  // unchanged.
  if (!CloudSnapshotFiles::TakeCloudFiles(response, resolver->FilesToSync(), ZbFileIO::instance(), &UsableCloudFile)) {
    engine::Log::Error("Cloud sync: the cloud's snapshot was not taken");
    return false;
  }
  // Both GUIDs become the server's, so the files just taken do not count as local changes. The
  // models reload afterwards, and listeners are told last, when they can read the new values.
  UpdateLastKnownServerValues(response.snapshotId, response.snapshotGUID, response.snapshotGUID);
  resolver->OnConflict();
  BroadcastResolved();
  return true;
}

void ZbSnapshotCloudSync::ResolveConflictTakeMine(const CloudSyncData& response) {
  // The local files become the cloud's: the server's snapshot is the accepted base, and a new
  // local GUID makes the next exchange an upload over it.
  UpdateLastKnownServerValues(response.snapshotId, response.snapshotGUID, ZbUID::NewGuid());
  SynchronizeNow(StandardCompletion());
  synchronize();
  BroadcastResolved();
}

void ZbSnapshotCloudSync::SetConflictedState(std::shared_ptr<CloudSyncRequest> request) {
  // Closing the replaced conflict makes a late answer through an old handle do nothing.
  if (conflict) conflict->isResolved = true;
  conflict = std::make_shared<CloudSyncConflict>();
  conflict->conflictRequest = std::move(request);
}

void ZbSnapshotCloudSync::BroadcastResolved() {
  if (auto center = ZbNotificationCenter::instance()) center->Broadcast(MESSAGE_CONFLICT_RESOLVED);
}

bool ZbSnapshotCloudSync::CloudSyncConflict::ResolveConflictUsingServerVersion() {
  if (isResolved) return false;
  auto sync = snapshotInstance();
  const CloudSyncData* response = conflictRequest ? conflictRequest->response() : nullptr;
  if (!sync || !response) return false;
  // The copy keeps the snapshot valid even if conflictRequest is replaced while it is being taken.
  const CloudSyncData snapshot = *response;
  // A snapshot that cannot be taken leaves the conflict open for the player's next answer.
  if (!sync->ResolveConflictTakeTheirs(snapshot)) return false;
  isResolved = true;
  return true;
}

void ZbSnapshotCloudSync::CloudSyncConflict::ResolveConflictUsingLocalVersion() {
  if (isResolved) return;
  // Closed before the upload starts: its answer may arrive inside the call, and with the conflict
  // still open it would only refresh the conflict and not confirm the upload.
  isResolved = true;
  auto sync = snapshotInstance();
  const CloudSyncData* response = conflictRequest ? conflictRequest->response() : nullptr;
  if (sync && response) {
    const CloudSyncData snapshot = *response;
    sync->ResolveConflictTakeMine(snapshot);
  }
}
