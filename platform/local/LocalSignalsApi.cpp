#include "platform/local/LocalSignalsApi.h"

#include "engine/Log.h"

void LocalSignalsApi::AskPlatform() { engine::Log::Info("Age signals requested"); }
