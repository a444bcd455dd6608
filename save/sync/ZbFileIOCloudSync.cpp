/*
 * Makes the one cloud-sync facade on first use and supplies the behaviour that applies when
 * nothing is synced. instance() picks a maker by the configured kind, finds it through its seam,
 * and puts the base class on the same object when no facade comes of that.
 */
#include "save/sync/ZbFileIOCloudSync.h"

#include <memory>
#include <utility>

#include "engine/Log.h"
#include "save/store/ZbFileIO.h"

namespace {

using Kind = ZbFileIOCloudSync::Kind;

// Each kind has a seam type of its own, so the kind must be known at compile time; the caller maps
// the configured value to one of these calls.
template <Kind K>
engine::Ref<ZbFileIOCloudSync> Make(engine::GameObject& object) {
  const auto* make = Seam<ZbFileIOCloudSync::KindMaker<K>>::Find();
  return make ? (*make)(object) : engine::Ref<ZbFileIOCloudSync>();
}

}  // namespace

engine::Ref<ZbFileIOCloudSync> ZbFileIOCloudSync::instance() {
  using Handle = engine::Ref<ZbFileIOCloudSync>;
  if (Handle kept = SceneInstance::instance()) return kept;
  const Kind kind = ConfigBase::instance().cloudSyncType;
  auto object = engine::GameObject::Create("ZbFileIOCloudSync");
  Handle facade;
  if (kind == Kind::WhisperSync || kind == Kind::ZbCloudSync || kind == Kind::ZbSnapshotCloudSync) {
    facade = kind == Kind::WhisperSync   ? Make<Kind::WhisperSync>(*object)
             : kind == Kind::ZbCloudSync ? Make<Kind::ZbCloudSync>(*object)
                                         : Make<Kind::ZbSnapshotCloudSync>(*object);
    if (!facade) {
      engine::Log::Warning("Cloud sync kind " + std::to_string(static_cast<int>(kind)) +
                           " is not part of this build; saves stay local");
    }
    // Decided before the fallback below, so a base facade standing in for a missing kind still
    // goes with its scene.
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
