#pragma once

#include "engine/Ref.h"
#include "save/store/ZbFileIO.h"

class ZbSnapshotCloudSync;

// The file access of the snapshot sync: plain local files, where every write also gives the
// snapshot a new local GUID.
class ZbSnapshotFileIO : public ZbFileIO {
 public:
  explicit ZbSnapshotFileIO(engine::Ref<ZbSnapshotCloudSync> owner) : snapshotSync(owner) {}

  engine::Ref<ZbSnapshotCloudSync> snapshotSync;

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
  void Updated();
};
