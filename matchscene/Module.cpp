#include "matchscene/Module.h"

#include <memory>
#include <vector>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "match/player/TableTennisPlayerBase.h"
#include "matchscene/MatchEndServices.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/online/RemotePlayerSettings.h"
#include "presentation/looks/ArenaCustomizer.h"

void RegisterMatchsceneModule() {
  SeamRegistry::OpenLevel("matchscene");
  engine::Resources::RegisterAssetType<RemotePlayerSettings>("RemotePlayerSettings");
  // What the end of a match reads and writes of the saved player and the app's services.
  Seam<MatchEndServices>::Emplace();
}
