/*
 * Holds rooms in memory by name and decides who may enter them. The create and join calls check
 * their request first and return an error with actor 0 on refusal; on success they end in Enter,
 * which hands out the actor number. RoomRules keeps no state and works on records passed to it,
 * while RoomSpace owns the map and the creation counter. A room lives from its creation until its
 * last actor leaves.
 */
#include "multiplayer/network/RoomSpace.h"

#include <algorithm>

bool RoomRules::AcceptsRandomJoin(const RoomRecord& room, const RandomJoinRequest& request, const LobbyFilter* filter) {
  if (room.lobby.type == LobbyType::None || room.lobby != request.lobby || !room.isOpen || !room.isVisible ||
      room.isFull())
    return false;
  if (request.expectedMaxPlayers > 0 && room.maxPlayers != request.expectedMaxPlayers) return false;
  for (const auto& [key, value] : request.expectedProperties) {
    const auto it = room.properties.find(key);
    if (it == room.properties.end() || it->second != value) return false;
  }
  return filter == nullptr || filter->Matches(room.properties, room.listedKeys);
}

// A strict order on rooms: with FillRoom, 3 players beat 1; on equal counts, or in another mode,
// the lower creation number wins.
bool RoomRules::Prefers(const RoomRecord& a, const RoomRecord& b, MatchmakingMode mode) {
  if (mode == MatchmakingMode::FillRoom && a.actors.size() != b.actors.size()) {
    return a.actors.size() > b.actors.size();
  }
  return a.created < b.created;
}

// The order decides which error is seen: a room both full and closed reports RoomFull.
RoomError RoomRules::JoinProblem(const RoomRecord* room) {
  if (room == nullptr) return RoomError::RoomMissing;
  if (room->isFull()) return RoomError::RoomFull;
  if (!room->isOpen) return RoomError::RoomClosed;
  return RoomError::None;
}

RoomSpace::Joined RoomSpace::Enter(RoomRecord& room) {
  // The counter never goes back, so a number is not reused within a room: after 1 and 2 entered
  // and 2 left, the next player gets 3.
  const int actor = room.nextActor++;
  room.actors.push_back(actor);
  return {RoomError::None, room.name, actor};
}

RoomSpace::Joined RoomSpace::Create(const std::string& name, const RoomOptions& options, const TypedLobby& lobby) {
  std::string roomName = name;
  if (roomName.empty()) {
    // With created_ at 3 the search starts at "room-4" and moves on to "room-5" if a caller
    // already took that name.
    uint64_t number = created_ + 1;
    do {
      roomName = "room-" + std::to_string(number++);
    } while (rooms_.contains(roomName));
  }
  if (rooms_.contains(roomName)) return {RoomError::RoomExists, roomName, 0};
  RoomRecord room;
  room.name = roomName;
  room.lobby = lobby;
  room.isVisible = options.isVisible;
  room.isOpen = options.isOpen;
  room.maxPlayers = std::max(0, options.maxPlayers);
  room.properties = options.customProperties;
  room.listedKeys = options.propertiesListedInLobby;
  // Counts only successful creates, so the numbers are unique and give the rooms' age order.
  room.created = ++created_;
  return Enter(rooms_.emplace(roomName, std::move(room)).first->second);
}

RoomSpace::Joined RoomSpace::Join(const std::string& name) {
  const auto it = rooms_.find(name);
  RoomRecord* room = it == rooms_.end() ? nullptr : &it->second;
  if (const RoomError problem = RoomRules::JoinProblem(room); problem != RoomError::None) return {problem, name, 0};
  return Enter(*room);
}

RoomSpace::Joined RoomSpace::JoinOrCreate(const std::string& name, const RoomOptions& options,
                                          const TypedLobby& lobby) {
  if (rooms_.contains(name)) return Join(name);
  return Create(name, options, lobby);
}

RoomSpace::Joined RoomSpace::JoinRandom(const RandomJoinRequest& request) {
  std::optional<LobbyFilter> filter;
  if (!request.filter.empty()) {
    LobbyFilter::Parsed parsed = LobbyFilter::Parse(request.filter);
    // A filter that does not parse fails the join before a room is looked at.
    if (!parsed.filter) return {RoomError::BadFilter, {}, 0};
    filter = std::move(parsed.filter);
  }
  RoomRecord* best = nullptr;
  for (auto& [name, room] : rooms_) {
    if (!RoomRules::AcceptsRandomJoin(room, request, filter ? &*filter : nullptr)) continue;
    if (best == nullptr || RoomRules::Prefers(room, *best, request.mode)) best = &room;
  }
  if (best == nullptr) return {RoomError::NoMatchFound, {}, 0};
  return Enter(*best);
}

void RoomSpace::Leave(const std::string& room, int actor) {
  const auto it = rooms_.find(room);
  if (it == rooms_.end()) return;
  std::erase(it->second.actors, actor);
  // Frees the name for a new room; a pointer from Find to this one is dangling afterwards.
  if (it->second.actors.empty()) rooms_.erase(it);
}

bool RoomSpace::SetProperties(const std::string& room, const RoomProperties& properties) {
  const auto it = rooms_.find(room);
  if (it == rooms_.end()) return false;
  // Merges: keys not named keep their values.
  for (const auto& [key, value] : properties) it->second.properties[key] = value;
  return true;
}

const RoomRecord* RoomSpace::Find(const std::string& name) const {
  const auto it = rooms_.find(name);
  return it == rooms_.end() ? nullptr : &it->second;
}
