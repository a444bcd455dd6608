#pragma once

#include <optional>
#include <string>
#include <vector>

#include "save/store/ZbFileIO.h"
#include "save/sync/ZbFileIOCloudSync.h"

// A file access over the games platform's key-value storage (ZbAmazonGameCircle): one value per
// file name, holding the file's bytes as Base64 text. The local one reads and writes the local
// value; the cloud one reads the cloud value and writes with the conflict marked resolved.
class ZbWhisperSyncFileIO : public ZbFileIO {
 public:
  explicit ZbWhisperSyncFileIO(bool local) : localVersion(local) {}

  bool localVersion;

  bool Write(const std::string& path, const std::string& text) override;
  bool Write(const std::string& path, const std::vector<uint8_t>& bytes) override;
  std::optional<std::string> ReadText(const std::string& path) override;
  // None for a value that is empty or not Base64.
  std::optional<std::vector<uint8_t>> Read(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  using ZbFileIO::Write;
};

// The WhisperSync kind of the cloud-sync facade: the save files live in the games platform's
// key-value storage, which keeps a local and a cloud value per name and reports conflicts (here
// its off-device form, ZbAmazonGameCircle).
class ZbWhisperSyncFileIOSync : public ZbFileIOCloudSync {
 public:
  static constexpr const char* kTypeName = "ZbWhisperSyncFileIOSync";

  ZbWhisperSyncFileIO local{true};
  ZbWhisperSyncFileIO cloud{false};

  ZbFileIO& GetDefaultFileIO() override { return local; }
  ZbFileIO& GetCloudFileIO() override { return cloud; }
  bool IsInConflict(const std::string& name) override;
  void synchronize() override;
};
