/*
 * Answers room creations and joins from coroutines that wait a fixed delay and then run the real
 * work. An opened room takes the next number and is entered under it in rooms, by skill value in
 * byValue_ and by address in numbers_. A join searches byValue_, closes the room it picks and adds
 * the player, so a matched room cannot be found again. Closing a room must keep the three
 * containers in step.
 */
#include "tools/RoomServiceClone.h"

#include <algorithm>
#include <charconv>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "tools/FakeRoom.h"
#include "tools/MatchTestPlayer.h"

namespace {
// The shortest text that reads back as the value ("100", "0.5").
std::string Number(float value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}
}  // namespace

void RoomServiceClone::Awake() { loadedAt_ = engine::Time::time(); }

float RoomServiceClone::SceneTime() const { return engine::Time::time() - loadedAt_; }

std::string RoomServiceClone::Window(float min, float max) {
  // Written as a negation so that a NaN bound, which fails every comparison, also counts as empty.
  if (!(min <= max)) return "[empty]";
  return "[" + Number(min) + "," + Number(max) + "]";
}

void RoomServiceClone::SendToLobby(const engine::Ref<MatchTestPlayer>& player) {
  if (player && lobbyParent) player->transform()->SetParent(lobbyParent);
}

engine::RoutineHandle RoomServiceClone::CreateRoom(const engine::Ref<MatchTestPlayer>& player,
                                                   std::shared_ptr<FakeRoom> room) {
  // The lambda holds its own copies of the player and the room, as the caller's references may be
  // gone when the delay ends.
  return StartCoroutine(WaitAndExecute(timeToCreate, [this, player, room] { OpenRoom(player, room); }));
}

engine::RoutineHandle RoomServiceClone::JoinRandomRoom(const engine::Ref<MatchTestPlayer>& player, float min,
                                                       float max) {
  return StartCoroutine(WaitAndExecute(timeToJoin, [this, player, min, max] { Join(player, min, max); }));
}

engine::Routine RoomServiceClone::WaitAndExecute(float time, std::function<void()> d) {
  co_await engine::WaitForSeconds{time};
  if (d) d();
}

void RoomServiceClone::OpenRoom(const engine::Ref<MatchTestPlayer>& player, const std::shared_ptr<FakeRoom>& room) {
  if (!room) return;
  engine::Ref<engine::GameObject> go = engine::GameObject::Create(room->name, roomsParent);
  room->roomTransform = go->transform();
  room->Add(player);
  // The first room gets number 0, so the next number is also the count of rooms opened.
  const long long number = roomsOpened++;
  rooms.emplace(number, room);
  numbers_[room.get()] = number;
  // False just for NaN, which would break the ordering the map relies on. The value must not
  // change while the room is open, because Close looks the room up by it again.
  if (room->c0 == room->c0) byValue_[room->c0].emplace(number, room);
  engine::Log::Info({"ROOM CREATED ", room->name, " c0 ", Number(room->c0)});
}

void RoomServiceClone::Join(const engine::Ref<MatchTestPlayer>& player, float min, float max) {
  if (!player) return;
  const std::string window = Window(min, max);
  const std::string playerName = player->gameObject()->name();
  engine::Log::Info({"JOIN RANDOM ROOM - ", playerName, " filter", window});
  // Counted before the window is checked, so a join with an empty window is an answer too.
  ++joinsAnswered;
  if (!(min <= max)) return;
  // The earliest opened room among the values in the window, each value's first that the player
  // is not in (a player is in at most its own room, so that is its first or second).
  std::shared_ptr<FakeRoom> room;
  long long number = 0;
  // Values are walked in ascending order while the lowest number wins. With room 1 at 120, room 2
  // at 100 and the window [90,130], room 2 is met first and room 1 then replaces it.
  for (auto value = byValue_.lower_bound(min); value != byValue_.end() && value->first <= max; ++value) {
    for (const auto& [opened, candidate] : value->second) {
      // Numbers rise within one value, so nothing further in this list can beat the room already
      // held.
      if (room && opened > number) break;
      if (candidate->isPlayerInside(*player)) continue;
      room = candidate;
      number = opened;
      break;
    }
  }
  if (!room) return;
  Close(number);
  room->Add(player);
  if (room->roomTransform && activeMatchesParent) room->roomTransform->SetParent(activeMatchesParent);
  engine::Log::Info(
      {"MATCH CREATED - ", playerName, " filter", window, " ROOM ", room->name, " c0 ", Number(room->c0)});
}

void RoomServiceClone::RemoveRoom(const std::shared_ptr<FakeRoom>& room) {
  if (!room) return;
  // Players leave before the room's object is destroyed, so with a lobby set none is still
  // parented under it.
  for (const engine::Ref<MatchTestPlayer>& player : room->players) SendToLobby(player);
  if (room->roomTransform) engine::Object::DestroyImmediate(room->roomTransform->gameObject());
  room->roomTransform.Reset();
  const auto found = numbers_.find(room.get());
  // A matched room was closed by Join and has no number any more; then there is nothing left to
  // close.
  if (found != numbers_.end()) Close(found->second);
}

void RoomServiceClone::Close(long long number) {
  const auto open = rooms.find(number);
  if (open == rooms.end()) return;
  // This copy keeps the room alive past the erase, since its address and skill value are still
  // needed.
  const std::shared_ptr<FakeRoom> room = open->second;
  rooms.erase(open);
  numbers_.erase(room.get());
  const auto value = byValue_.find(room->c0);
  if (value == byValue_.end()) return;
  value->second.erase(number);
  // A value goes with its last room, so a join never walks over empty lists.
  if (value->second.empty()) byValue_.erase(value);
}
