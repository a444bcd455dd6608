#include "save/sync/CloudSnapshotFiles.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/Log.h"
#include "save/store/Base64.h"
#include "save/store/ZbFileIO.h"
#include "save/store/ZbFileIOMotor.h"

CloudSyncData CloudSnapshotFiles::BuildPayload(const std::vector<std::string>& names, ZbFileIO& store,
                                               int32_t snapshotId, const std::string& snapshotGUID) {
  CloudSyncData payload;
  payload.snapshotId = snapshotId;
  payload.snapshotGUID = snapshotGUID;
  for (const std::string& name : names) {
    if (ZbFileIOMotor::IsOwnerOnly(name)) {
      engine::Log::Warning("Cloud sync: '" + name + "' is the owner's alone and stays on this device");
      continue;
    }
    CloudSyncData::CloudSyncFile file;
    file.key = name;
    file.guid = std::string();
    file.revision = 0;
    std::optional<std::vector<uint8_t>> bytes;
    if (store.FileExists(name)) bytes = store.Read(name);
    file.data = bytes ? base64::Encode(*bytes) : std::string();
    payload.files.push_back(std::move(file));
  }
  return payload;
}

bool CloudSnapshotFiles::TakeCloudFiles(const CloudSyncData& snapshot, const std::vector<std::string>& allowed,
                                        ZbFileIO& store, const FileCheck& check) {
  struct Taken {
    std::string name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Taken> taken;
  std::set<std::string> seen;
  for (const auto& file : snapshot.files) {
    const std::string key = file.key.value_or(std::string());
    const bool known = std::find(allowed.begin(), allowed.end(), key) != allowed.end();
    if (!known || !ZbFileIOMotor::IsSafeName(key) || ZbFileIOMotor::IsOwnerOnly(key)) {
      engine::Log::Warning("Cloud sync: refused the cloud file '" + key + "': not a synced file");
      continue;
    }
    if (!seen.insert(key).second) {
      engine::Log::Warning("Cloud sync: refused a second cloud file '" + key + "'");
      continue;
    }
    const std::string& data = file.data ? *file.data : std::string();
    if (data.empty()) {
      engine::Log::Info("Cloud sync: the cloud's '" + key + "' is empty; the local file stays");
      continue;
    }
    auto bytes = base64::Decode(data);
    if (!bytes) {
      engine::Log::Error("Cloud sync: the cloud's '" + key + "' is not Base64; no cloud file is taken");
      return false;
    }
    if (check && !check(key, *bytes)) {
      engine::Log::Error("Cloud sync: the cloud's '" + key + "' cannot be read; no cloud file is taken");
      return false;
    }
    taken.push_back({key, std::move(*bytes)});
  }

  std::vector<std::pair<std::string, std::optional<std::vector<uint8_t>>>> before;
  for (const Taken& file : taken) {
    before.emplace_back(file.name, store.FileExists(file.name) ? store.Read(file.name) : std::nullopt);
  }
  for (size_t i = 0; i < taken.size(); ++i) {
    if (store.Write(taken[i].name, taken[i].bytes)) continue;
    engine::Log::Error("Cloud sync: cannot write '" + taken[i].name + "'; the local files are put back");
    for (size_t j = 0; j < i; ++j) {
      if (before[j].second) store.Write(before[j].first, *before[j].second);
    }
    return false;
  }
  return true;
}
