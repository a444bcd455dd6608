#include "matchscene/Module.h"

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "match/player/TableTennisPlayerBase.h"
#include "matchscene/CareerResultScreensInMatch.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/online/RemotePlayerSettings.h"
#include "presentation/looks/ArenaCustomizer.h"

void RegisterMatchsceneModule() {
  engine::Resources::RegisterAssetType<RemotePlayerSettings>("RemotePlayerSettings");
  CareerResultScreens::Set(std::make_unique<CareerResultScreensInMatch>());
  ArenaCustomizer::SetPlayersSource([](const ArenaCustomizer::MatchRef& matchRef) {
    const engine::Ref<TableTennisMatchController> match = matchRef.As<TableTennisMatchController>();
    std::vector<engine::Ref<engine::GameObject>> objects;
    if (!match) return objects;
    for (const engine::Ref<TableTennisPlayerBase>& player : match->players) {
      if (player) objects.push_back(player->gameObject());
    }
    return objects;
  });
}
