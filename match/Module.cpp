/*
 * Opens the "match" seam level, emplaces a PlayerSources and ties each asset name to the C++ type
 * that engine::Resources loads it as. A load by one of these names relies on this function having
 * run.
 */
#include "match/Module.h"

#include "core/Seam.h"
#include "engine/Resources.h"
#include "match/flight/BallFlightConstants.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/PlayerAnimationSet.h"
#include "match/player/AiPlayerDefinitions.h"
#include "match/player/PlayerSources.h"
#include "match/player/RacketSettings.h"
#include "match/player/TTAiPlayerDefinitions.h"
#include "match/shot/HitParamsDB.h"

void RegisterMatchModule() {
  SeamRegistry::OpenLevel("match");
  // The players' sources without a saved player (the progression module fills its own).
  Seam<PlayerSources>::Emplace();
  engine::Resources::RegisterAssetType<BallFlightConstants>("BallFlightConstants");
  engine::Resources::RegisterAssetType<HitParamsDB>("HitParamsDB");
  engine::Resources::RegisterAssetType<KineticAnimationInfoDB>("KineticAnimationInfoDB");
  // From here on the names come from constants of the types themselves. The three literals above
  // have to stay equal to the strings that callers pass to Load.
  engine::Resources::RegisterAssetType<PlayerAnimationSet>(PlayerAnimationSet::kAssetName);
  engine::Resources::RegisterAssetType<TTAiPlayerDefinitions>(TTAiPlayerDefinitions::kTypeName);
  engine::Resources::RegisterAssetType<AiPlayerDefinitions>(AiPlayerDefinitions::kTypeName);
  engine::Resources::RegisterAssetType<RacketSettings>(RacketSettings::kTypeName);
}
