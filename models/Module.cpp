#include "models/Module.h"

#include "models/snooker/SnookerModelTypes.h"

void RegisterModelsModule() { ProtoSerializer::AddTypes(&snooker::AddSnookerModelTypes); }
