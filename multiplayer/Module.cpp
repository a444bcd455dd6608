#include "multiplayer/Module.h"

#include <memory>

#include "engine/Resources.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "multiplayer/local/LocalNetwork.h"

void RegisterMultiplayerModule() {
  engine::Resources::RegisterAssetType<MultiplayerRooms>("MultiplayerRooms");
  ZbNetwork::SetBackend([] { return std::make_shared<LocalNetwork>(); });
}
