#pragma once

// The cloud save payload and the bookkeeping of the two own-server sync kinds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/records/ProtoRecord.h"

// The cloud save payload, exchanged with the back end as Base64 text; never saved to a file.
// Keeps the members it does not know and writes them back after its own.
struct CloudSyncData {
  // One file of a payload. Its texts are written whenever set, also when empty; revision always.
  struct CloudSyncFile {
    // The save file's name ("player.bytes").
    std::optional<std::string> key;
    int32_t revision = 0;
    std::optional<std::string> guid;
    // The file's bytes as Base64 text; empty for a file that does not exist.
    std::optional<std::string> data;
    ProtoExtensionStore extensions;

    bool operator==(const CloudSyncFile&) const = default;
    static const RecordDescriptor<CloudSyncFile>& Descriptor();
  };

  std::vector<CloudSyncFile> files;
  int32_t snapshotId = 0;
  // Left out when empty.
  std::string snapshotGUID;
  ProtoExtensionStore extensions;

  bool operator==(const CloudSyncData&) const = default;
  static const RecordDescriptor<CloudSyncData>& Descriptor();
};

// The per-file sync's bookkeeping ("cloudSyncInfo.bytes", local only). Plain records.
struct CloudSyncInfo {
  struct CloudSyncFileInfo {
    std::optional<std::string> filename;
    Nested<CloudSyncData::CloudSyncFile> previousServerState;
    Nested<CloudSyncData::CloudSyncFile> serverState;
    // GUID of the last local write of the file.
    std::optional<std::string> localGuid;
    bool isInConflict = false;

    bool operator==(const CloudSyncFileInfo&) const = default;
    static const RecordDescriptor<CloudSyncFileInfo>& Descriptor();
  };

  std::vector<CloudSyncFileInfo> files;

  bool operator==(const CloudSyncInfo&) const = default;
  static const RecordDescriptor<CloudSyncInfo>& Descriptor();
};

// The snapshot sync's bookkeeping ("snapshotSync.bytes", local only). A plain record; the sync
// creates it with the three versions at -1.
struct SnapshotSyncInfo {
  int32_t localSnapVersion = 0;
  std::optional<std::string> localGuid;
  int32_t serverSnapSentVersion = 0;
  std::optional<std::string> serverSentGuid;
  int32_t serverSnapAcceptedVersion = 0;
  // Local changes exist while it differs from localGuid.
  std::optional<std::string> serverAcceptedGuid;

  bool operator==(const SnapshotSyncInfo&) const = default;
  static const RecordDescriptor<SnapshotSyncInfo>& Descriptor();
};
