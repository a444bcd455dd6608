#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "save/records/CloudSyncRecords.h"

class ZbFileIO;

// The files of a cloud snapshot: building the payload from the local files and taking the
// cloud's files into the local store, checked before anything is written.
class CloudSnapshotFiles {
 public:
  // Whether the bytes of a file are usable as that file (a record that decodes, ...).
  using FileCheck = std::function<bool(const std::string& name, std::span<const uint8_t> bytes)>;

  CloudSnapshotFiles() = delete;

  // The payload with the given snapshot id and GUID and one entry per name, in order: the file's
  // bytes as Base64 (empty data for a missing file), revision 0, empty GUID. Owner-only files
  // never leave the device: their names are left out with a warning.
  static CloudSyncData BuildPayload(const std::vector<std::string>& names, ZbFileIO& store, int32_t snapshotId,
                                    const std::string& snapshotGUID);

  // Writes the files of a cloud snapshot into the store, all or none. Only keys of `allowed` are
  // taken; any other key (a path, "..", a bookkeeping or owner-only file) is refused with a
  // warning and skipped. Every taken entry must decode from Base64 and pass `check` (when set)
  // before anything is written; one that does not leaves every local file as it was and gives
  // false. An entry with empty data never replaces a local file: it is skipped. A write that
  // fails puts the files already written back as they were (a file that was missing before stays
  // written: the store cannot remove files) and gives false.
  static bool TakeCloudFiles(const CloudSyncData& snapshot, const std::vector<std::string>& allowed, ZbFileIO& store,
                             const FileCheck& check = nullptr);
};
