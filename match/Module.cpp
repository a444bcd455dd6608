#include "match/Module.h"

#include "engine/Resources.h"
#include "match/flight/BallFlightConstants.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/PlayerAnimationSet.h"
#include "match/player/AiPlayerDefinitions.h"
#include "match/player/RacketSettings.h"
#include "match/player/TTAiPlayerDefinitions.h"
#include "match/shot/HitParamsDB.h"

void RegisterMatchModule() {
  engine::Resources::RegisterAssetType<BallFlightConstants>("BallFlightConstants");
  engine::Resources::RegisterAssetType<HitParamsDB>("HitParamsDB");
  engine::Resources::RegisterAssetType<KineticAnimationInfoDB>("KineticAnimationInfoDB");
  engine::Resources::RegisterAssetType<PlayerAnimationSet>(PlayerAnimationSet::kAssetName);
  engine::Resources::RegisterAssetType<TTAiPlayerDefinitions>(TTAiPlayerDefinitions::kTypeName);
  engine::Resources::RegisterAssetType<AiPlayerDefinitions>(AiPlayerDefinitions::kTypeName);
  engine::Resources::RegisterAssetType<RacketSettings>(RacketSettings::kTypeName);
}
