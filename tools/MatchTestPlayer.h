#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "tools/MultiplayerConnectMain.h"

class FakeRoom;
class RoomServiceClone;

// One simulated player of the matchmaking simulator: it tries to join an open room within a
// skill window that grows over each cycle, else opens a room of its own and waits in it, and
// records when it got into a match.
class MatchTestPlayer : public engine::Component {
 public:
  std::shared_ptr<FakeRoom> room;
  engine::Ref<RoomServiceClone> roomServiceClone;
  MultiplayerConnectMain::PlayerDescription desc;
  float startTime = 0;
  float connectTime = 0;
  float connectDuration = 0;
  int joinAttempts = 0;

  const std::string& myName() const { return desc.name; }
  bool isConnected() const;

  void Init(const MultiplayerConnectMain::PlayerDescription& desc, engine::Ref<RoomServiceClone> service);
  void SetConnected(std::shared_ptr<FakeRoom> room);
  engine::RoutineHandle CreateRoom(float skill);

  // The half width of attempt k of n: it grows from 0 to maxDifference; with no tries (n 0) the
  // window is empty (negative), so no room is asked for.
  static float HalfWidth(float maxDifference, int k, int n);

 private:
  engine::Routine TryToConnect2();
};
