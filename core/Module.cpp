#include "core/Module.h"

#include "core/ComponentExtensions.h"
#include "core/config/AppVersioning.h"
#include "core/config/ConfigBase.h"
#include "core/config/SettingsUI.h"
#include "core/screens/PredefinedMessages.h"
#include "core/screens/UIStyle.h"
#include "engine/Resources.h"

void RegisterCoreModule() {
  engine::Resources::RegisterAssetType<ConfigBase>("Config");
  engine::Resources::RegisterAssetType<SettingsUI>("SettingsUI");
  engine::Resources::RegisterAssetType<AppVersioning>("AppVersioning");
  engine::Resources::RegisterAssetType<UIStyle>("UIStyle");
  engine::Resources::RegisterAssetType<PredefinedMessages>("PredefinedMessages");
  ComponentExtensions::RegisterQueuedWaitOperations();
}
