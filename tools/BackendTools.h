#pragma once

#include <chrono>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class CloudSyncCallerDemo;
class FakeLeadPositionRequest;
class FakeUpdateUser;
class PlayerPositionRequestTest;
class ZbLeaderboardsPopulation;

// Asks the friends' profiles when it is created.
class CloudSyncCallerDemo : public engine::Component {
 public:
  void Start() override;
};

// The back-end tool scenes, run by `tabletennis-tools populate-leaderboards`, `player-positions`
// and `friend-profiles` against the configured back end (--backend-url): the driver reads the
// command line into the scene's components, clicks the test button (or creates the demo), waits
// for the completion with frames paced to the wall clock, reports and quits: 0 when every request
// succeeded, 1 when one failed or the run took longer than its time limit, 2 for bad input.
class BackendTools : public engine::Component {
 public:
  static constexpr const char* kPopulationScene = "LeaderboardsPopulation";
  static constexpr const char* kPositionsScene = "PlayerPositionsTest";
  static constexpr const char* kFriendsScene = "FriendProfilesDemo";
  enum class Mode { Population, Positions, Friends };

  static void Register();

  Mode mode = Mode::Population;
  std::chrono::seconds timeLimit{120};
  engine::Ref<ZbLeaderboardsPopulation> population;
  engine::Ref<FakeUpdateUser> updateButton;
  engine::Ref<PlayerPositionRequestTest> positions;
  engine::Ref<FakeLeadPositionRequest> positionsButton;

  void Start() override;
  void Update() override;

 private:
  bool ReadRange(int& start, int& end);
  void Finish();

  engine::ScopedConnection friendsConnection_;
  bool started_ = false;
  bool done_ = false;
  std::chrono::steady_clock::time_point startedAt_;
};
