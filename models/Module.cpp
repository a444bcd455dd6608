/*
 * Opens the "models" level in the seam registry, then gives the record codec the type-adding
 * functions of the snooker, pool, other and bocce families.
 */
#include "models/Module.h"

#include "core/Seam.h"
#include "models/bocce/BocceModelTypes.h"
#include "models/other/OtherModelTypes.h"
#include "models/pool/PoolModelTypes.h"
#include "models/snooker/SnookerModelTypes.h"

void RegisterModelsModule() {
  SeamRegistry::OpenLevel("models");
  ProtoSerializer::AddTypes(&snooker::AddSnookerModelTypes);
  ProtoSerializer::AddTypes(&pool::AddPoolModelTypes);
  ProtoSerializer::AddTypes(&other::AddOtherModelTypes);
  ProtoSerializer::AddTypes(&bocce::AddBocceModelTypes);
}
