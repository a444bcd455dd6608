#include "match/Module.h"

#include "engine/Resources.h"
#include "match/flight/BallFlightConstants.h"
#include "match/shot/HitParamsDB.h"

void RegisterMatchModule() {
  engine::Resources::RegisterAssetType<BallFlightConstants>("BallFlightConstants");
  engine::Resources::RegisterAssetType<HitParamsDB>("HitParamsDB");
}
