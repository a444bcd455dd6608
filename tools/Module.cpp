#include "tools/Module.h"

#include "tools/matchserver/MatchServerCommand.h"

void RegisterToolsModule() { MatchServerCommand::Register(); }
