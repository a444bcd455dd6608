#include "models/Module.h"

#include "models/pool/PoolModelTypes.h"
#include "models/snooker/SnookerModelTypes.h"

void RegisterModelsModule() {
  ProtoSerializer::AddTypes(&snooker::AddSnookerModelTypes);
  ProtoSerializer::AddTypes(&pool::AddPoolModelTypes);
}
