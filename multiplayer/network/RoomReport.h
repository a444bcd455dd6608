#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "multiplayer/network/RoomTypes.h"

// One report of the room service to a client, as the clients queue it for their Service().
struct RoomReport {
  enum class Kind : uint8_t {
    ConnectedToMaster = 0,
    FailedToConnect,
    MaxCcuReached,
    ConnectionFail,
    Disconnected,
    JoinedLobby,
    CreatedRoom,
    CreateRoomFailed,
    JoinedRoom,
    JoinRoomFailed,
    JoinRandomFailed,
    LeftRoom,
    PlayerEntered,
    PlayerLeft,
    Event,
    PropertiesChanged,
  };
  static constexpr uint8_t kLastKind = static_cast<uint8_t>(Kind::PropertiesChanged);

  static RoomReport Of(Kind kind, RoomError error = RoomError::None) {
    RoomReport r;
    r.kind = kind;
    r.error = error;
    return r;
  }

  Kind kind = Kind::ConnectedToMaster;
  RoomError error = RoomError::None;
  // Joined or created room: its name, this player's actor number, the others and the
  // properties. PlayerEntered, PlayerLeft, Event: actor is the other player.
  std::string room;
  int actor = 0;
  std::vector<int> others;
  RoomProperties properties;
  uint8_t code = 0;
  std::vector<uint8_t> content;
};
