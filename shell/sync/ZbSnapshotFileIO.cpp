#include "shell/sync/ZbSnapshotFileIO.h"

#include "shell/sync/ZbSnapshotCloudSync.h"

bool ZbSnapshotFileIO::Write(const std::string& path, const std::string& text) {
  const bool written = ZbFileIO::instance().Write(path, text);
  Updated();
  return written;
}

bool ZbSnapshotFileIO::Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  const bool written = ZbFileIO::instance().Write(path, bytes);
  Updated();
  return written;
}

std::optional<std::string> ZbSnapshotFileIO::ReadText(const std::string& path) {
  return ZbFileIO::instance().ReadText(path);
}

std::optional<std::vector<uint8_t>> ZbSnapshotFileIO::Read(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  return ZbFileIO::instance().Read(path);
}

bool ZbSnapshotFileIO::FileExists(const std::string& path) { return ZbFileIO::instance().FileExists(path); }

void ZbSnapshotFileIO::Updated() {
  if (snapshotSync) snapshotSync->UpdateSnapshot();
}
