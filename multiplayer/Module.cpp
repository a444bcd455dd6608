#include "multiplayer/Module.h"

#include <memory>

#include "engine/Resources.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "multiplayer/network/RoomHub.h"
#include "multiplayer/network/ZbNetworkRoomService.h"

namespace {

// The room service's application id: rooms of other ids never meet these.
constexpr const char* kRoomServiceAppId = "5d7c3f2a-8e41-4b9a-a6d2-1f0e9b3c7a55";

// The room space of this process: until a room server is configured, the game's rooms live here
// (no other device reaches them).
RoomHub& ProcessRoomHub() {
  static RoomHub hub;
  return hub;
}

}  // namespace

void RegisterMultiplayerModule() {
  engine::Resources::RegisterAssetType<MultiplayerRooms>("MultiplayerRooms");
  ZbNetwork::SetBackend([] {
    auto network = std::make_shared<ZbNetworkRoomService>(ProcessRoomHub().NewClient(), kRoomServiceAppId);
    network->Init();
    return network;
  });
}
