/*
 * Keeps a saved list with one entry per file, holding its local GUID and the server's last two
 * states, and works out from it what to upload and what is in conflict. A write through the file
 * access stores the bytes, gives the entry a new GUID and schedules a sync. After the delay,
 * synchronize() sends the staged entries, or asks for a download when there are none. The reply
 * goes to OnCloudSyncFinished, which updates the entries and calls the resolver. Init() comes
 * first, as it loads the list and creates the stamping file access.
 */
#include "save/sync/ZbCloudSyncFileIOSync.h"

#include <algorithm>
#include <utility>

#include "core/ZbDebug.h"
#include "core/config/ConfigBase.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "save/store/Base64.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbUID.h"
#include "save/sync/ConflictResolverBase.h"

namespace {

constexpr int64_t kMinuteTicks = 60 * engine::WallClock::kTicksPerSecond;

std::optional<std::vector<uint8_t>> DataOf(const Nested<CloudSyncData::CloudSyncFile>& state) {
  if (!state || !state->data) return std::nullopt;
  return base64::Decode(*state->data);
}

}  // namespace

bool ZbCloudSyncFileIO::Write(const std::string& path, const std::string& text) {
  ZbDebug::DebugLog("CloudSyncWrite");
  const bool written = ZbFileIO::instance().Write(path, text);
  // Stamped after the write because the stamp schedules a sync, which reads the file again and
  // must find the new bytes.
  Stamp(path);
  return written;
}

bool ZbCloudSyncFileIO::Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  ZbDebug::DebugLog("CloudSyncWrite");
  const bool written = ZbFileIO::instance().Write(path, bytes);
  Stamp(path);
  return written;
}

void ZbCloudSyncFileIO::Stamp(const std::string& path) {
  // The path is the entry's key exactly as given, so two spellings of one file get two entries.
  // Once the owning sync is gone, the bytes are still written but nothing is staged.
  if (sync) sync->SetGuid(path, ZbUID::NewGuid());
}

std::optional<std::string> ZbCloudSyncFileIO::ReadText(const std::string& path) {
  return ZbFileIO::instance().ReadText(path);
}

std::optional<std::vector<uint8_t>> ZbCloudSyncFileIO::Read(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  return ZbFileIO::instance().Read(path);
}

bool ZbCloudSyncFileIO::FileExists(const std::string& path) { return ZbFileIO::instance().FileExists(path); }

ZbCloudSyncFileIOSync::ZbCloudSyncFileIOSync() : cloudSyncStartTime(engine::WallClock::LocalNowTicks()) {}

void ZbCloudSyncFileIOSync::Init() {
  isInSync = false;
  syncFileIO = std::make_unique<ZbCloudSyncFileIO>(engine::Ref<ZbCloudSyncFileIOSync>(this));
  std::optional<CloudSyncInfo> loaded;
  if (ProtoIO::LoadFromFile(cloudSyncInfoFileName, loaded)) {
    cloudSyncInfo = std::move(*loaded);
  } else {
    cloudSyncInfo = CloudSyncInfo{};
    SaveCloudSyncInfo();
  }
  if (auto resolver = ConflictResolverBase::instance()) {
    for (const std::string& name : resolver->FilesToSync()) {
      ZbDebug::DebugLog(name);
      if (GetCloudSyncFileInfo(name)) continue;
      ZbDebug::DebugLog("info is null");
      // With two unknown files, the first call starts the delayed sync. While it waits, the second
      // call and the one at the end of Init() schedule nothing more, so one upload carries both.
      SetGuid(name, ZbUID::NewGuid());
    }
  }
  SyncWithDelay();
}

ZbFileIO& ZbCloudSyncFileIOSync::GetDefaultFileIO() {
  // Before Init() there is no stamping access, so writes made through this result are not staged.
  return syncFileIO ? static_cast<ZbFileIO&>(*syncFileIO) : ZbFileIO::instance();
}

ZbFileIO& ZbCloudSyncFileIOSync::GetCloudFileIO() { return ZbFileIO::instance(); }

bool ZbCloudSyncFileIOSync::IsInConflict(const std::string& filename) {
  const auto* entry = GetCloudSyncFileInfo(filename);
  return entry && entry->isInConflict;
}

CloudSyncInfo::CloudSyncFileInfo* ZbCloudSyncFileIOSync::GetCloudSyncFileInfo(const std::string& filename) {
  auto it = std::find_if(cloudSyncInfo.files.begin(), cloudSyncInfo.files.end(),
                         [&](const CloudSyncInfo::CloudSyncFileInfo& entry) { return entry.filename == filename; });
  return it == cloudSyncInfo.files.end() ? nullptr : &*it;
}

void ZbCloudSyncFileIOSync::SetGuid(const std::string& filename, const std::string& guid) {
  auto* entry = GetCloudSyncFileInfo(filename);
  // A new entry has no server state, so it is staged whatever its GUID. An existing entry keeps
  // its conflict flag: a new GUID alone does not resolve a conflict.
  if (!entry) {
    entry = &cloudSyncInfo.files.emplace_back();
    entry->filename = filename;
    entry->isInConflict = false;
  }
  entry->localGuid = guid;
  // Saved before scheduling, so that if the game ends during the delay the next Init() still finds
  // the file staged.
  SaveCloudSyncInfo();
  SyncWithDelay();
}

void ZbCloudSyncFileIOSync::SaveCloudSyncInfo() { ProtoIO::SaveToFile(cloudSyncInfoFileName, cloudSyncInfo); }

void ZbCloudSyncFileIOSync::SyncWithDelay() {
  // Writes made while a sync waits need none of their own: the change list is built when the delay
  // ends and picks them up.
  if (isInSync) return;
  isInSync = true;
  ++syncCountForMinute;
  const int64_t now = engine::WallClock::LocalNowTicks();
  if (cloudSyncStartTime + kMinuteTicks < now) {
    // A new window; the sync that opens it is not counted.
    syncCountForMinute = 0;
    cloudSyncStartTime = now;
  }
  if (!gameObject()->activeInHierarchy()) {
    // With no coroutine started, nothing else would clear the flag and every later call would
    // return at the top.
    isInSync = false;
    return;
  }
  StartCoroutine(DoSyncWithDelay());
}

engine::Routine ZbCloudSyncFileIOSync::DoSyncWithDelay() {
  ZbDebug::DebugLog("Starting sync");
  float currentDelay = 0;
  const ConfigBase& config = ConfigBase::instance();
  float syncDelay = config.cloudSyncTimeDelay;
  // The count includes this sync. With maxSyncFrequency 3, the sync that raises it to 3 waits for
  // the window to end: 45 seconds in, that is 15 seconds. A window already over gives zero, not a
  // negative wait.
  if (syncCountForMinute >= config.maxSyncFrequency) {
    const int64_t left = cloudSyncStartTime + kMinuteTicks - engine::WallClock::LocalNowTicks();
    syncDelay = std::max(0.0f, static_cast<float>(left) / static_cast<float>(engine::WallClock::kTicksPerSecond));
  }
  // Time is added before each wait: with a delay of 0.05 and frames of 0.02 the sum runs 0.02,
  // 0.04, 0.06, so three frames pass. A delay of zero sends without waiting.
  while (currentDelay < syncDelay) {
    currentDelay += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  synchronize();
  isInSync = false;
}

bool ZbCloudSyncFileIOSync::IsStaged(const CloudSyncInfo::CloudSyncFileInfo& entry) const {
  return !entry.serverState || entry.localGuid != entry.serverState->guid;
}

CloudSyncData ZbCloudSyncFileIOSync::GetDataListForChangesSinceLastSync() {
  ZbDebug::DebugLog("changes list");
  CloudSyncData changes;
  changes.snapshotId = 0;
  for (const auto& entry : cloudSyncInfo.files) {
    if (!IsStaged(entry)) continue;
    const std::string name = entry.filename.value_or(std::string());
    ZbDebug::DebugLog(name);
    CloudSyncData::CloudSyncFile file;
    file.key = name;
    file.guid = entry.localGuid.value_or(std::string());
    // A file with no known server state starts at revision 0; one the server holds at revision 4
    // is sent as 5.
    file.revision = entry.serverState ? entry.serverState->revision + 1 : 0;
    std::optional<std::vector<uint8_t>> bytes = syncFileIO ? syncFileIO->Read(name) : std::nullopt;
    file.data = bytes ? base64::Encode(*bytes) : std::string();
    ZbDebug::DebugLog(*file.data);
    changes.files.push_back(std::move(file));
  }
  return changes;
}

void ZbCloudSyncFileIOSync::synchronize() {
  ZbDebug::DebugLog("Sending sync");
  auto resolver = ConflictResolverBase::instance();
  if (resolver) resolver->OnBeginSync();
  const bool staged = std::any_of(cloudSyncInfo.files.begin(), cloudSyncInfo.files.end(),
                                  [this](const auto& entry) { return IsStaged(entry); });
  std::optional<CloudSyncData> upload;
  if (staged) upload = GetDataListForChangesSinceLastSync();
  engine::Ref<ZbCloudSyncFileIOSync> self(this);
  // The reply may come after this component is destroyed, hence the checked handle. The callback
  // keeps its own copy of the upload, because a file can get a new GUID meanwhile and the reply
  // must be compared with what was sent.
  Answer answer = [self, upload](bool success, std::optional<CloudSyncData> reply) {
    if (self) self->OnCloudSyncFinished(success, upload, reply);
  };
  const Exchange* exchange = Seam<Exchange>::Find();
  if (exchange == nullptr) {
    answer(false, std::nullopt);
    return;
  }
  (*exchange)(*this, upload, std::move(answer));
}

void ZbCloudSyncFileIOSync::OnCloudSyncFinished(bool success, const std::optional<CloudSyncData>& sent,
                                                const std::optional<CloudSyncData>& answer) {
  ZbDebug::DebugLog("on cloud sync finished");
  if (success && answer) {
    for (const auto& file : answer->files) {
      const std::string key = file.key.value_or(std::string());
      auto* entry = GetCloudSyncFileInfo(key);
      if (!entry) {
        // A file this device has never seen: in conflict, and not staged.
        entry = &cloudSyncInfo.files.emplace_back();
        entry->filename = key;
        entry->localGuid = file.guid;
      }
      // The old state is moved aside first, as the conflict test needs both. Say the last known
      // GUID is A and this device uploaded B. A reply of A is no conflict; B is flagged, then
      // cleared below as this device's own upload; C stays flagged, and the local B keeps the file
      // staged.
      entry->previousServerState = entry->serverState;
      entry->serverState = file;
      entry->isInConflict = !entry->previousServerState || entry->previousServerState->guid != file.guid;
      if (sent) {
        const bool ours = std::any_of(sent->files.begin(), sent->files.end(), [&](const auto& uploaded) {
          return uploaded.key == file.key && uploaded.guid == file.guid;
        });
        if (ours) entry->isInConflict = false;
      }
    }
    SaveCloudSyncInfo();
    // Called after every successful reply, conflict or not, so a resolver has to ask
    // IsInConflict() for each file.
    if (auto resolver = ConflictResolverBase::instance()) resolver->OnConflict(*this);
  }
  onNewCloudData_.Raise(*this);
}

std::optional<std::vector<uint8_t>> ZbCloudSyncFileIOSync::GetLocalBytes(const std::string& filename) {
  return syncFileIO ? syncFileIO->Read(filename) : std::nullopt;
}

std::optional<std::vector<uint8_t>> ZbCloudSyncFileIOSync::GetServerBytes(const std::string& filename) {
  const auto* entry = GetCloudSyncFileInfo(filename);
  return entry ? DataOf(entry->serverState) : std::nullopt;
}

std::optional<std::vector<uint8_t>> ZbCloudSyncFileIOSync::GetPreviousServerBytes(const std::string& filename) {
  const auto* entry = GetCloudSyncFileInfo(filename);
  return entry ? DataOf(entry->previousServerState) : std::nullopt;
}

std::string ZbCloudSyncFileIOSync::GetLocalFileGuid(const std::string& filename) {
  const auto* entry = GetCloudSyncFileInfo(filename);
  return entry ? entry->localGuid.value_or(std::string()) : std::string();
}

std::string ZbCloudSyncFileIOSync::GetServerFileGuid(const std::string& filename) {
  const auto* entry = GetCloudSyncFileInfo(filename);
  return entry && entry->serverState ? entry->serverState->guid.value_or(std::string()) : std::string();
}

std::string ZbCloudSyncFileIOSync::GetPreviousServerFileGuid(const std::string& filename) {
  const auto* entry = GetCloudSyncFileInfo(filename);
  return entry && entry->previousServerState ? entry->previousServerState->guid.value_or(std::string()) : std::string();
}

void ZbCloudSyncFileIOSync::MarkResolved(const std::string& filename) {
  if (auto* entry = GetCloudSyncFileInfo(filename)) entry->isInConflict = false;
}

void ZbCloudSyncFileIOSync::OnApplicationPause(bool paused) {
  if (!paused) SyncWithDelay();
}
