#include "save/Module.h"

#include "save/records/SaveRecordTypes.h"

void RegisterSaveModule() { ProtoSerializer::AddTypes(&AddSaveRecordTypes); }
