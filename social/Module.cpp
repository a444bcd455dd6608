#include "social/Module.h"

#include "engine/Resources.h"
#include "social/AILooksDB.h"
#include "social/CustomisationConfig.h"

void RegisterSocialModule() {
  engine::Resources::RegisterAssetType<CustomisationConfig>(CustomisationConfig::kAssetName);
  engine::Resources::RegisterAssetType<AILooksDB>(AILooksDB::kAssetName);
}
