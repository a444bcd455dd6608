#include "presentation/Module.h"

#include "engine/Resources.h"
#include "presentation/ArenaCustomizations.h"

void RegisterPresentationModule() { engine::Resources::RegisterAssetType<ArenaCustomizations>("ArenaCustomizations"); }
