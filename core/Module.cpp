/*
 * Opens the core seam level, then ties three asset names to their types and makes the queued waits
 * callable by name.
 */
#include "core/Module.h"

#include "core/ComponentExtensions.h"
#include "core/Seam.h"
#include "core/config/AppVersioning.h"
#include "core/config/ConfigBase.h"
#include "core/config/SettingsUI.h"
#include "engine/Resources.h"

void RegisterCoreModule() {
  // Comes first so that any seam first filled below belongs to this level.
  SeamRegistry::OpenLevel("core");
  engine::Resources::RegisterAssetType<ConfigBase>("Config");
  engine::Resources::RegisterAssetType<SettingsUI>("SettingsUI");
  engine::Resources::RegisterAssetType<AppVersioning>("AppVersioning");
  ComponentExtensions::RegisterQueuedWaitOperations();
}
