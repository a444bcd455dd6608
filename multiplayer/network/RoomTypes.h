#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

// The values the room service keeps and compares: room properties, room options and lobbies.

// A room property: a number (lobby filters compare numbers) or a text.
using RoomValue = std::variant<double, std::string>;
using RoomProperties = std::map<std::string, RoomValue>;

enum class LobbyType : uint8_t {
  Default = 0,
  // Rooms of this lobby are found by a filter text over their listed properties.
  SqlLobby = 1,
  // Not a lobby: a room created here is found by its name only.
  None = 2,
};

// A lobby by name and kind; the empty name is the application's default lobby.
struct TypedLobby {
  std::string name;
  LobbyType type = LobbyType::Default;

  static TypedLobby NoLobby() { return {"", LobbyType::None}; }
  bool operator==(const TypedLobby&) const = default;
  auto operator<=>(const TypedLobby&) const = default;
};

struct RoomOptions {
  bool isVisible = true;
  bool isOpen = true;
  // 0 for no limit.
  int maxPlayers = 0;
  RoomProperties customProperties;
  // The keys of customProperties that the lobby lists (and its filters can test).
  std::vector<std::string> propertiesListedInLobby;
};

// How a random join picks among the rooms that match.
enum class MatchmakingMode : uint8_t {
  // The fullest room, then the oldest.
  FillRoom = 0,
  // The oldest room.
  SerialMatching = 1,
};

// Why a room operation failed; None on success.
enum class RoomError : uint8_t {
  None = 0,
  RoomExists,
  RoomMissing,
  RoomFull,
  RoomClosed,
  NoMatchFound,
  BadFilter,
  NotReady,
  MaxUsersReached,
  ServerError,
};

const char* RoomErrorText(RoomError error);

// The client's coarse connection state.
enum class ClientState : uint8_t { Disconnected = 0, Connecting = 1, Connected = 2 };

// The client's detailed state, from the connect request to the joined room.
enum class PeerState : uint8_t {
  Uninitialized = 0,
  Authenticated,
  ConnectingToMaster,
  ConnectedToMaster,
  JoiningLobby,
  JoinedLobby,
  Joining,
  Joined,
  Leaving,
  Disconnecting,
  Disconnected,
};

const char* PeerStateName(PeerState state);
