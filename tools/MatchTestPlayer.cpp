/*
 * Plays one simulated user looking for an opponent. Init starts a coroutine that tries to join
 * rooms within a widening skill range, then opens a room of its own and waits there, and repeats
 * this stage by stage. The room calls SetConnected when somebody enters, and the coroutine sees
 * the result through isConnected after each wait.
 */
#include "tools/MatchTestPlayer.h"

#include <algorithm>

#include "tools/FakeRoom.h"
#include "tools/RoomServiceClone.h"

bool MatchTestPlayer::isConnected() const { return room && room->isInMatch(); }

void MatchTestPlayer::Init(const MultiplayerConnectMain::PlayerDescription& description,
                           engine::Ref<RoomServiceClone> service) {
  desc = description;
  roomServiceClone = std::move(service);
  if (roomServiceClone) roomServiceClone->SendToLobby(engine::Ref<MatchTestPlayer>(this));
  // Taken before the coroutine starts, because a connection made at once already subtracts it from
  // connectTime.
  startTime = roomServiceClone ? roomServiceClone->SceneTime() : 0.0f;
  StartCoroutine(TryToConnect2());
}

void MatchTestPlayer::SetConnected(std::shared_ptr<FakeRoom> newRoom) {
  room = std::move(newRoom);
  // The opener's own arrival also comes through here, with one player inside. It stores the room
  // but takes no time.
  if (room && room->isInMatch()) {
    connectTime = roomServiceClone ? roomServiceClone->SceneTime() : 0.0f;
    connectDuration = connectTime - startTime;
  }
}

engine::RoutineHandle MatchTestPlayer::CreateRoom(float skill) {
  auto newRoom = std::make_shared<FakeRoom>();
  newRoom->c0 = skill;
  newRoom->name = desc.name + "-Room";
  return roomServiceClone->CreateRoom(engine::Ref<MatchTestPlayer>(this), newRoom);
}

// Widens the range evenly with each try: with a maximum of 2 and n of 4, k = 1 gives 0.5 and k = 4
// gives 2. Without tries it returns -1, which turns the range around, so skill 5 asks for 6 to 4.
float MatchTestPlayer::HalfWidth(float maxDifference, int k, int n) {
  if (n <= 0) return -1.0f;
  return maxDifference * std::clamp(static_cast<float>(k) / static_cast<float>(n), 0.0f, 1.0f);
}

engine::Routine MatchTestPlayer::TryToConnect2() {
  if (desc.connectionTry.empty() || !roomServiceClone) co_return;
  const int last = static_cast<int>(desc.connectionTry.size()) - 1;
  int stageIndex = 0;
  int cycles = 0;
  MultiplayerConnectMain::PlayerDescription::ConnectionTry stage = desc.connectionTry[0];
  const engine::Ref<MatchTestPlayer> self(this);
  while (true) {
    const int n = stage.numConnectionTries;
    for (int k = 0;;) {
      const float b = HalfWidth(stage.maxSkillLevelDifference, k, n);
      ++joinAttempts;
      co_await roomServiceClone->JoinRandomRoom(self, desc.skillLevel - b, desc.skillLevel + b);
      ++k;
      // Since k starts at 0, n of 3 makes four attempts, the last at full width. Leaving here
      // skips the wait after the last one.
      if (k > n || isConnected()) break;
      co_await engine::WaitForSeconds{stage.timeBetweenConnectTries};
    }
    if (isConnected()) co_return;
    co_await CreateRoom(desc.skillLevel);
    co_await engine::WaitForSeconds{stage.waitInRoom.Random()};
    if (isConnected()) co_return;
    // Nobody came, so the room is withdrawn before the next round of joining.
    roomServiceClone->RemoveRoom(room);
    room.reset();
    ++cycles;
    // A negative repeatTimes stays on this stage for good, and 2 moves on after two rounds. The
    // last stage repeats until a match is found.
    if (stage.repeatTimes >= 0 && cycles >= stage.repeatTimes) {
      stageIndex = std::min(stageIndex + 1, last);
      cycles = 0;
    }
    stage = desc.connectionTry[static_cast<size_t>(std::min(stageIndex, last))];
  }
}
