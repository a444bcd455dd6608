#include "multiplayer/match/DisconnectHandler.h"

#include "core/config/ConfigBase.h"

int DisconnectHandler::maxExits() { return ConfigBase::instance().maxDisconnects; }
