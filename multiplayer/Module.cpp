#include "multiplayer/Module.h"

#include <memory>

#include "core/Seam.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "multiplayer/lobby/RankedConnectionDescription.h"
#include "multiplayer/local/RacketCallibrationDB.h"
#include "multiplayer/match/ConnectionSpeedIndicatorConfig.h"
#include "multiplayer/matchserver/ZbServTypes.h"
#include "multiplayer/network/RoomHub.h"
#include "multiplayer/network/RoomServerClient.h"
#include "multiplayer/network/ZbNetworkRoomService.h"

namespace {

// The room space of this process: without a room server the game's rooms live here (no other
// device reaches them).
RoomHub& ProcessRoomHub() {
  static RoomHub hub;
  return hub;
}

// The room server of --room-server=HOST:PORT (or TT_ROOM_SERVER), else the process's own room space.
std::unique_ptr<RoomServiceClient> MakeRoomServiceClient() {
  const std::optional<std::string> setting = engine::CommandLine::Option("room-server", "TT_ROOM_SERVER");
  if (setting && !setting->empty()) {
    if (const auto address = RoomServerClient::ParseAddress(*setting)) {
      engine::Log::Info("Room server " + address->host + ":" + std::to_string(address->port));
      return std::make_unique<RoomServerClient>(address->host, address->port);
    }
    engine::Log::Error("--room-server takes HOST:PORT, not '" + *setting + "'; online play stays on this device");
  }
  return ProcessRoomHub().NewClient();
}

}  // namespace

void RegisterMultiplayerModule() {
  SeamRegistry::OpenLevel("multiplayer");
  ProtoSerializer::AddTypes(&ZbServ::AddZbServTypes);
  engine::Resources::RegisterAssetType<MultiplayerRooms>("MultiplayerRooms");
  engine::Resources::RegisterAssetType<ConnectionSpeedIndicatorConfig>("ConnectionSpeedIndicatorConfig");
  engine::Resources::RegisterAssetType<RankedConnectionDescription>(RankedConnectionDescription::kTypeName);
  // The local racket link's reference poses.
  engine::Resources::RegisterAssetType<RacketCallibrationDB>(RacketCallibrationDB::kAssetName);
  Seam<ZbNetwork::Backend>::Emplace([] {
    auto network = std::make_shared<ZbNetworkRoomService>(MakeRoomServiceClient(), ZbNetworkRoomService::kAppId);
    network->Init();
    return network;
  });
}
