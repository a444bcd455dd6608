#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

class FakeRoom;
class MatchTestPlayer;

// The matchmaking simulator's imitation of the realtime room service: open rooms, a join that
// takes the first open room (in opening order) whose skill value lies in the asked window, and a
// room creation, each answered after a fixed delay. Nothing of it touches the network. The open
// rooms are also kept by skill value, so that a join looks only at the values in its window and
// costs the same however many rooms are open.
class RoomServiceClone : public engine::Component {
 public:
  engine::Ref<engine::Transform> lobbyParent;
  engine::Ref<engine::Transform> roomsParent;
  engine::Ref<engine::Transform> activeMatchesParent;
  float timeToJoin = 0.2f;
  float timeToCreate = 0.2f;
  // The open rooms by opening number, so in opening order.
  std::map<long long, std::shared_ptr<FakeRoom>> rooms;
  // The service's answers so far: rooms opened and joins answered (found or not).
  long long roomsOpened = 0;
  long long joinsAnswered = 0;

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
  void Close(long long number);
  float loadedAt_ = 0;
  // The open rooms by skill value, each value's rooms by opening number (a NaN value is not kept:
  // no window holds it), and each open room's number.
  std::map<float, std::map<long long, std::shared_ptr<FakeRoom>>> byValue_;
  std::unordered_map<const FakeRoom*, long long> numbers_;
};
