#include "save/sync/ZbFileIOCloudSync.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Services.h"
#include "save/ZbFileIO.h"

engine::Ref<ZbFileIOCloudSync> ZbFileIOCloudSync::instance() {
  using Handle = engine::Ref<ZbFileIOCloudSync>;
  if (std::shared_ptr<Handle> kept = engine::Services::Find<Handle>(); kept && *kept) return *kept;
  Handle facade = engine::GameObject::Create("ZbFileIOCloudSync")->AddComponent<ZbFileIOCloudSync>();
  engine::Services::Put<Handle>(std::make_shared<Handle>(facade));
  return facade;
}

void ZbFileIOCloudSync::SetInstance(engine::Ref<ZbFileIOCloudSync> facade) {
  using Handle = engine::Ref<ZbFileIOCloudSync>;
  engine::Services::Put<Handle>(facade ? std::make_shared<Handle>(std::move(facade)) : nullptr);
}

ZbFileIO& ZbFileIOCloudSync::GetDefaultFileIO() { return ZbFileIO::instance(); }

ZbFileIO& ZbFileIOCloudSync::GetCloudFileIO() { return ZbFileIO::instance(); }

bool ZbFileIOCloudSync::IsInConflict(const std::string&) { return false; }

void ZbFileIOCloudSync::synchronize() {}

bool ZbFileIOCloudSync::isCloudSyncNotification(std::string_view message) {
  return message == NOTIFICATION_NEW_DATA || message == NOTIFICATION_DATA_UPLOADED;
}
