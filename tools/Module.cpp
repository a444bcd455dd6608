#include "tools/Module.h"

#include "engine/Resources.h"
#include "match/player/AiPlayerDefinitions.h"
#include "tools/firstgen/FirstGenerationScene.h"
#include "tools/firstgen/FirstGenerationSettings.h"
#include "tools/matchserver/MatchServerCommand.h"

void RegisterToolsModule() {
  MatchServerCommand::Register();
  engine::Resources::RegisterAssetType<firstgen::FirstGenerationSettings>(firstgen::FirstGenerationSettings::kTypeName);
  engine::Resources::RegisterAssetType<AiPlayerDefinitions>(firstgen::FirstGenerationSettings::kAiDefinitions);
  firstgen::FirstGenerationScene::Register();
}
