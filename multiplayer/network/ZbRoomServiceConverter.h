#pragma once

#include <cstdint>

#include "multiplayer/network/RoomTypes.h"

// The system's own connection-state names and the room service's detailed states.
class ZbRoomServiceConverter {
 public:
  enum class ZbPeerState : int32_t {
    JoinedLobby = 0,
    Joined = 1,
    Joining = 2,
    Disconnecting = 3,
    ConnectedToMaster = 4
  };
  // Declared; nothing uses it.
  enum class ZbConnectionState : int32_t { Connected = 0, Disconnected = 1 };

  // The detailed state of the same meaning; any other value logs "UNKNOWN STATE" and gives
  // Authenticated.
  static PeerState ToRoomService(ZbPeerState state);
};
