#include "platform/GameNetwork.h"

#include "core/config/ConfigBase.h"

bool GameNetwork::isPlatformSupported() const { return !ConfigBase::instance().leaderboardId.empty(); }
