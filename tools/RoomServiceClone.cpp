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
  if (!(min <= max)) return "[empty]";
  return "[" + Number(min) + "," + Number(max) + "]";
}

void RoomServiceClone::SendToLobby(const engine::Ref<MatchTestPlayer>& player) {
  if (player && lobbyParent) player->transform()->SetParent(lobbyParent);
}

engine::RoutineHandle RoomServiceClone::CreateRoom(const engine::Ref<MatchTestPlayer>& player,
                                                   std::shared_ptr<FakeRoom> room) {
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
  rooms.push_back(room);
  engine::Log::Info({"ROOM CREATED ", room->name, " c0 ", Number(room->c0)});
}

void RoomServiceClone::Join(const engine::Ref<MatchTestPlayer>& player, float min, float max) {
  if (!player) return;
  const std::string window = Window(min, max);
  const std::string playerName = player->gameObject()->name();
  engine::Log::Info({"JOIN RANDOM ROOM - ", playerName, " filter", window});
  if (!(min <= max)) return;
  const auto found = std::find_if(rooms.begin(), rooms.end(), [&](const std::shared_ptr<FakeRoom>& room) {
    return room->c0 >= min && room->c0 <= max && !room->isPlayerInside(*player);
  });
  if (found == rooms.end()) return;
  const std::shared_ptr<FakeRoom> room = *found;
  rooms.erase(found);
  room->Add(player);
  if (room->roomTransform && activeMatchesParent) room->roomTransform->SetParent(activeMatchesParent);
  engine::Log::Info(
      {"MATCH CREATED - ", playerName, " filter", window, " ROOM ", room->name, " c0 ", Number(room->c0)});
}

void RoomServiceClone::RemoveRoom(const std::shared_ptr<FakeRoom>& room) {
  if (!room) return;
  for (const engine::Ref<MatchTestPlayer>& player : room->players) SendToLobby(player);
  if (room->roomTransform) engine::Object::DestroyImmediate(room->roomTransform->gameObject());
  room->roomTransform.Reset();
  rooms.erase(std::remove(rooms.begin(), rooms.end(), room), rooms.end());
}
