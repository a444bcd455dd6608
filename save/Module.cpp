#include "save/Module.h"

#include "core/Seam.h"
#include "save/records/SaveRecordTypes.h"
#include "save/records/ZbUserLogin.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIOMotor.h"
#include "save/sync/ZbCloudSyncFileIOSync.h"

void RegisterSaveModule() {
  SeamRegistry::OpenLevel("save");
  ProtoSerializer::AddTypes(&AddSaveRecordTypes);
  // The login's tokens are the owner's alone.
  ZbFileIOMotor::SetOwnerOnly(ZbUserLogin::filename);
  // Saves whose records always hold a value: an empty file of these lost its content. (An empty
  // "cs.bytes", "pg.bytes" or "mp.bytes" is what a career or a lobby without results saves.)
  ProtoIO::SetNeverEmpty("player.bytes");
  ProtoIO::SetNeverEmpty("tournamentCareerStats.bytes");
  // The per-file kind of the cloud-sync facade (its exchange, the WhisperSync kind and the
  // snapshot kind come from the modules above).
  Seam<ZbFileIOCloudSync::KindMaker<ZbFileIOCloudSync::Kind::ZbCloudSync>>::Emplace([](engine::GameObject& object) {
    auto sync = object.AddComponent<ZbCloudSyncFileIOSync>();
    sync->Init();
    return engine::Ref<ZbFileIOCloudSync>(sync);
  });
}
