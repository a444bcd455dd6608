#pragma once

#include "save/records/ProtoSerializer.h"

// Every record and enum type of the save module.
void AddSaveRecordTypes(ProtoSerializer::Registrar& registrar);
