#include "services/cloud/ZbWhisperSyncFileIOSync.h"

#include "services/cloud/ZbAmazonGameCircle.h"

namespace {

// The bridge is made and started by its first use; none while the app is going away.
engine::Ref<ZbAmazonGameCircle> Bridge() { return ZbAmazonGameCircle::instance(); }

}  // namespace

bool ZbWhisperSyncFileIO::Write(const std::string& path, const std::string& text) {
  return Write(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool ZbWhisperSyncFileIO::Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  auto bridge = Bridge();
  if (!bridge) return false;
  return bridge->wsSetBytes(path, bytes, !localVersion);
}

std::optional<std::vector<uint8_t>> ZbWhisperSyncFileIO::Read(const std::string& path) {
  auto bridge = Bridge();
  if (!bridge) return std::nullopt;
  return localVersion ? bridge->wsGetBytes(path) : bridge->wsGetCloudBytes(path);
}

std::optional<std::string> ZbWhisperSyncFileIO::ReadText(const std::string& path) {
  auto bytes = Read(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

bool ZbWhisperSyncFileIO::FileExists(const std::string& path) {
  auto bridge = Bridge();
  if (!bridge) return false;
  return localVersion ? bridge->wsIsSet(path) : !bridge->wsGetCloudString(path).empty();
}

bool ZbWhisperSyncFileIOSync::IsInConflict(const std::string& name) {
  auto bridge = Bridge();
  return bridge && bridge->wsIsInConflict(name);
}

void ZbWhisperSyncFileIOSync::synchronize() {
  if (auto bridge = Bridge()) bridge->wsSynchronize();
}
