#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

class FakeRoom;
class MatchTestPlayer;

// The matchmaking simulator's imitation of the realtime room service: open rooms, a join that
// takes the first open room (in opening order) whose skill value lies in the asked window, and a
// room creation, each answered after a fixed delay. Nothing of it touches the network.
class RoomServiceClone : public engine::Component {
 public:
  engine::Ref<engine::Transform> lobbyParent;
  engine::Ref<engine::Transform> roomsParent;
  engine::Ref<engine::Transform> activeMatchesParent;
  float timeToJoin = 0.2f;
  float timeToCreate = 0.2f;
  std::vector<std::shared_ptr<FakeRoom>> rooms;  // the open rooms, in opening order

  void Awake() override;
  // Seconds since the scene was loaded (since this service was made).
  float SceneTime() const;

  void SendToLobby(const engine::Ref<MatchTestPlayer>& player);
  engine::RoutineHandle CreateRoom(const engine::Ref<MatchTestPlayer>& player, std::shared_ptr<FakeRoom> room);
  // After timeToJoin: the first open room with c0 in [min, max] that the player is not in. An
  // empty window (min above max, or not numbers) finds none.
  engine::RoutineHandle JoinRandomRoom(const engine::Ref<MatchTestPlayer>& player, float min, float max);
  void RemoveRoom(const std::shared_ptr<FakeRoom>& room);
  engine::Routine WaitAndExecute(float time, std::function<void()> d);

  // "[min,max]" as the log lines write a window; "[empty]" for an empty one.
  static std::string Window(float min, float max);

 private:
  void OpenRoom(const engine::Ref<MatchTestPlayer>& player, const std::shared_ptr<FakeRoom>& room);
  void Join(const engine::Ref<MatchTestPlayer>& player, float min, float max);
  float loadedAt_ = 0;
};
