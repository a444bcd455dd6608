#pragma once

#include "save/records/ProtoSerializer.h"

namespace ZbServ {

// Every message and enumeration of the match-server protocol.
void AddZbServTypes(ProtoSerializer::Registrar& registrar);

}  // namespace ZbServ
