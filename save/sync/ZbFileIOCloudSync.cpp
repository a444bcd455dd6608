#include "save/sync/ZbFileIOCloudSync.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/Log.h"
#include "save/store/ZbFileIO.h"

namespace {

std::map<ZbFileIOCloudSync::Kind, ZbFileIOCloudSync::KindMaker>& kindMakers() {
  static std::map<ZbFileIOCloudSync::Kind, ZbFileIOCloudSync::KindMaker> makers;
  return makers;
}

}  // namespace

ZbFileIOCloudSync::KindMaker ZbFileIOCloudSync::RegisterKind(Kind kind, KindMaker maker) {
  return std::exchange(kindMakers()[kind], std::move(maker));
}

engine::Ref<ZbFileIOCloudSync> ZbFileIOCloudSync::instance() {
  using Handle = engine::Ref<ZbFileIOCloudSync>;
  if (Handle kept = SceneInstance::instance()) return kept;
  const Kind kind = ConfigBase::instance().cloudSyncType;
  auto object = engine::GameObject::Create("ZbFileIOCloudSync");
  Handle facade;
  if (kind == Kind::WhisperSync || kind == Kind::ZbCloudSync || kind == Kind::ZbSnapshotCloudSync) {
    auto it = kindMakers().find(kind);
    if (it != kindMakers().end() && it->second) {
      facade = it->second(*object);
    } else {
      engine::Log::Warning("Cloud sync kind " + std::to_string(static_cast<int>(kind)) +
                           " is not part of this build; saves stay local");
    }
    if (facade && kind != Kind::WhisperSync) engine::Object::DontDestroyOnLoad(object);
  }
  if (!facade) facade = object->AddComponent<ZbFileIOCloudSync>();
  SetInstance(facade);
  return facade;
}

ZbFileIO& ZbFileIOCloudSync::GetDefaultFileIO() { return ZbFileIO::instance(); }

ZbFileIO& ZbFileIOCloudSync::GetCloudFileIO() { return ZbFileIO::instance(); }

bool ZbFileIOCloudSync::IsInConflict(const std::string&) { return false; }

void ZbFileIOCloudSync::synchronize() {}

bool ZbFileIOCloudSync::isCloudSyncNotification(std::string_view message) {
  return message == NOTIFICATION_NEW_DATA || message == NOTIFICATION_DATA_UPLOADED;
}
