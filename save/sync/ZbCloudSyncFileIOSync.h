#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Seam.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "save/records/CloudSyncRecords.h"
#include "save/store/ZbFileIO.h"
#include "save/sync/ZbFileIOCloudSync.h"

class ZbCloudSyncFileIOSync;

// The file access of the per-file sync: plain local files, where every write also stamps the
// file with a new GUID (the file is then staged for the next upload).
class ZbCloudSyncFileIO : public ZbFileIO {
 public:
  explicit ZbCloudSyncFileIO(engine::Ref<ZbCloudSyncFileIOSync> owner) : sync(owner) {}

  engine::Ref<ZbCloudSyncFileIOSync> sync;

  bool Write(const std::string& path, const std::string& text) override;
  bool Write(const std::string& path, const std::vector<uint8_t>& bytes) override;
  std::optional<std::string> ReadText(const std::string& path) override;
  // The bytes when the file exists, else none.
  std::optional<std::vector<uint8_t>> Read(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  int64_t LastWriteTimeUTC(const std::string& path) override { return ZbFileIO::instance().LastWriteTimeUTC(path); }
  std::unique_ptr<std::istream> FileReadStream(const std::string& path) override {
    return ZbFileIO::instance().FileReadStream(path);
  }
  bool Rename(const std::string& from, const std::string& to) override { return ZbFileIO::instance().Rename(from, to); }
  bool Flush() override { return ZbFileIO::instance().Flush(); }
  using ZbFileIO::Write;

 private:
  void Stamp(const std::string& path);
};

// The own-server per-file kind of the cloud-sync facade: each save file is synchronised on its
// own with the back end's cloud save store. Every write through its file access stamps the file
// with a new GUID; a sync, delayed and limited in frequency by the configuration, uploads the
// files whose GUID the server does not have, or downloads the server's states when nothing is
// staged. Each answer records the server's state of every file it names and flags a file in
// conflict when the server brought a version that is neither the last known one nor this
// device's upload; the resolver asset then gets OnConflict with this sync (the game's resolver
// merges nothing, so a flagged local file stays and is uploaded again while it differs).
//
// The exchange itself (an upload of a change list or a download) goes through the seam Exchange,
// which the module of the back-end client fills; without one every sync fails at once.
class ZbCloudSyncFileIOSync : public ZbFileIOCloudSync {
 public:
  static constexpr const char* kTypeName = "ZbCloudSyncFileIOSync";
  static constexpr const char* cloudSyncInfoFileName = "cloudSyncInfo.bytes";

  // The end of an exchange: whether it succeeded and the server's answer.
  using Answer = std::function<void(bool success, std::optional<CloudSyncData> answer)>;
  // Sends the change list (an upload) or, without one, a download; `answer` is called once.
  struct Exchange : SeamCall<void(ZbCloudSyncFileIOSync& sync, std::optional<CloudSyncData> upload, Answer answer)> {
    using SeamCall::SeamCall;
  };

  engine::Sink<ZbCloudSyncFileIOSync&> onNewCloudData() { return onNewCloudData_.sink(); }
  CloudSyncInfo cloudSyncInfo;
  std::unique_ptr<ZbCloudSyncFileIO> syncFileIO;
  // A delayed sync is waiting to be sent.
  bool isInSync = false;
  // Local ticks at which the current one-minute window began.
  int64_t cloudSyncStartTime = 0;
  // Delayed syncs started in the current window.
  int syncCountForMinute = 0;

  ZbCloudSyncFileIOSync();

  // Loads (or creates) the bookkeeping, stages every synced file it does not know, schedules a sync.
  void Init();

  ZbFileIO& GetDefaultFileIO() override;
  // This kind has no cloud copy of its own: the plain local store.
  ZbFileIO& GetCloudFileIO() override;
  bool IsInConflict(const std::string& filename) override;
  // Sends at once.
  void synchronize() override;

  // Schedules a sync (one at a time), after ConfigBase::cloudSyncTimeDelay of game time or, past
  // maxSyncFrequency syncs in the minute, at the end of the minute.
  void SyncWithDelay();
  void SetGuid(const std::string& filename, const std::string& guid);
  // The file's entry, or null.
  CloudSyncInfo::CloudSyncFileInfo* GetCloudSyncFileInfo(const std::string& filename);
  void SaveCloudSyncInfo();

  // The entries with no server state or whose local GUID differs from the server's.
  bool IsStaged(const CloudSyncInfo::CloudSyncFileInfo& entry) const;
  CloudSyncData GetDataListForChangesSinceLastSync();
  // Records the server's state of every file of the answer (a failed exchange changes nothing);
  // raises onNewCloudData in every case.
  void OnCloudSyncFinished(bool success, const std::optional<CloudSyncData>& sent,
                           const std::optional<CloudSyncData>& answer);

  // For a resolver.
  std::optional<std::vector<uint8_t>> GetLocalBytes(const std::string& filename);
  std::optional<std::vector<uint8_t>> GetServerBytes(const std::string& filename);
  std::optional<std::vector<uint8_t>> GetPreviousServerBytes(const std::string& filename);
  std::string GetLocalFileGuid(const std::string& filename);
  std::string GetServerFileGuid(const std::string& filename);
  std::string GetPreviousServerFileGuid(const std::string& filename);
  void MarkResolved(const std::string& filename);

  // Resuming: SyncWithDelay.
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine DoSyncWithDelay();
  engine::Signal<ZbCloudSyncFileIOSync&> onNewCloudData_;
};
