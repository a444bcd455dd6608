#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "multiplayer/network/LobbyFilter.h"
#include "multiplayer/network/RoomTypes.h"

// One room as the room service keeps it.
struct RoomRecord {
  std::string name;
  TypedLobby lobby;
  bool isVisible = true;
  bool isOpen = true;
  int maxPlayers = 0;  // 0 for no limit
  RoomProperties properties;
  std::vector<std::string> listedKeys;
  // Creation order within the room space (older rooms have smaller numbers).
  uint64_t created = 0;
  // Actor numbers of the players in the room, in joining order.
  std::vector<int> actors;
  int nextActor = 1;

  bool isFull() const { return maxPlayers > 0 && static_cast<int>(actors.size()) >= maxPlayers; }
};

// What a random join asks of a room.
struct RandomJoinRequest {
  TypedLobby lobby;
  RoomProperties expectedProperties;
  // 0 for any size; else the room's maximum must be this.
  int expectedMaxPlayers = 0;
  MatchmakingMode mode = MatchmakingMode::FillRoom;
  // The lobby filter text (SQL lobbies only); empty for none.
  std::string filter;
};

// The rules the room service keeps, shared by the in-process hub and the room server: which room
// a random join may take and which it prefers, and when a create or a join fails.
namespace RoomRules {

// Whether a room of the request's lobby can take a random join: open, visible, not full, its
// properties equal to the expected ones, its maximum as asked and the filter passed.
bool AcceptsRandomJoin(const RoomRecord& room, const RandomJoinRequest& request, const LobbyFilter* filter);
// Of two acceptable rooms, whether a is preferred to b (fill-room: fuller, then older; serial:
// older).
bool Prefers(const RoomRecord& a, const RoomRecord& b, MatchmakingMode mode);
// Why a player cannot join the room (None when it can).
RoomError JoinProblem(const RoomRecord* room);

}  // namespace RoomRules

// The rooms of one application namespace (application id and name) in memory, with the rules
// above. Single-threaded.
class RoomSpace {
 public:
  struct Joined {
    RoomError error = RoomError::None;
    std::string room;
    int actor = 0;
  };

  // An empty name gets a unique one.
  Joined Create(const std::string& name, const RoomOptions& options, const TypedLobby& lobby);
  Joined Join(const std::string& name);
  // Joins when the room exists (and has room), else creates it.
  Joined JoinOrCreate(const std::string& name, const RoomOptions& options, const TypedLobby& lobby);
  Joined JoinRandom(const RandomJoinRequest& request);
  // The actor leaves; an empty room is removed.
  void Leave(const std::string& room, int actor);
  bool SetProperties(const std::string& room, const RoomProperties& properties);

  const RoomRecord* Find(const std::string& name) const;
  size_t roomCount() const { return rooms_.size(); }

 private:
  Joined Enter(RoomRecord& room);

  std::map<std::string, RoomRecord> rooms_;
  uint64_t created_ = 0;
};
