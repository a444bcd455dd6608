#include "presentation/Module.h"

#include "engine/Resources.h"
#include "presentation/ArenaCustomizations.h"
#include "presentation/CameraBehavioursDB.h"
#include "presentation/CameraSettings.h"

void RegisterPresentationModule() {
  engine::Resources::RegisterAssetType<ArenaCustomizations>("ArenaCustomizations");
  engine::Resources::RegisterAssetType<CameraBehavioursDB>("CameraBehavioursDB");
  engine::Resources::RegisterAssetType<CameraSettings>("CameraSettings");
}
