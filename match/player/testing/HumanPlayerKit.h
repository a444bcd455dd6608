#pragma once

#include <optional>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/testing/EngineTest.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "match/player/SwipeToHitParams.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/testing/PlayerBodyKit.h"

namespace body_testing {

// A match that records what a player tells it and otherwise does nothing.
class RecordingMatch : public MatchControllerInterface {
 public:
  struct Stroke {
    engine::Ref<TableTennisPlayerBase> player;
    HitBallParamsPhysicsFlight params;
  };
  bool ready = true;
  int shots = 0;
  std::vector<Stroke> strokes;
  std::vector<SwipeToHitParams> swings;
  int swipes = 0;
  int tosses = 0;
  int chosenPlans = 0;
  int willMiss = 0;

  bool isMatchReady() const override { return ready; }
  int shotsInPoint() override { return shots; }
  void OnPlayerChosenHitPlan(TableTennisPlayerBase&, const PlayerAnimationsController::HitPlan&) override {
    ++chosenPlans;
  }
  void StartGame() override {}
  void StartServe(TableTennisPlayerBase&) override {}
  void OnPlayerHitBall(TableTennisPlayerBase&, const HitBallParams&) override {}
  void OnPlayerHitBall(TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight& params) override {
    strokes.push_back({engine::Ref<TableTennisPlayerBase>(&player), params});
  }
  void OnSwipe(TableTennisPlayerBase&) override { ++swipes; }
  void OnGameWon(bool) override {}
  engine::Ref<TableTennisPlayerBase> CreateHumanPlayer(int, bool) override { return {}; }
  engine::Ref<TableTennisPlayerBase> CreateOpponentPlayer(int, bool) override { return {}; }
  void PlayerWillMissShot(TableTennisPlayerBase&) override { ++willMiss; }
  engine::Ref<TableTennisPlayerBase> Other(const TableTennisPlayerBase&) override { return {}; }
  engine::Ref<TableTennisPlayerBase> GetPlayer(int) override { return {}; }
  void OnHitPlanAdded(const SwipeToHitParams& params) override { swings.push_back(params); }
  void OnStartServeToss() override { ++tosses; }
  void OnMissedServe() override {}
};

// The local human player on the near half (side -1), bound to a recording match, and the main
// camera behind it looking down the table over a 1280 x 720 screen.
struct HumanRig {
  Body body;
  engine::Ref<TableTennisHumanPlayer> human;
  engine::Ref<RecordingMatch> match;
  engine::Ref<engine::Camera> camera;

  // Where a world point shows on the screen.
  engine::Vector2 Screen(engine::Vector3 world) const;
};
HumanRig MakeHumanRig(engine::Vector3 position = {0.0f, 0.0f, -2.0f});

// A test of the human player in a vacuum at 60 frames a second: its rig, a ball and the flight
// model it is fed with, and the steps that drive it.
class HumanPlayerFixture : public engine::testing::EngineTest {
 protected:
  void SetUp() override;

  TableTennisHumanPlayer& human() { return *rig_.human; }

  // Steps until the predicate holds; false after `frames` frames.
  template <class Pred>
  bool StepUntil(Pred pred, int frames = 400) {
    for (int i = 0; i < frames; ++i) {
      if (pred()) return true;
      StepFrame();
    }
    return pred();
  }
  // A swipe over the table between two points of the table top (x, z), in `steps` moves.
  void SwipeOnTable(int finger, engine::Vector2 from, engine::Vector2 to, int steps = 4);
  // Feeds a ball from the far half that lands at (x, z) on the player's half after t seconds.
  void Feed(float x, float z, float t);
  // Steps until the player has struck (or the ball's flight is over).
  const RecordingMatch::Stroke* WaitForStroke(size_t count = 1, int frames = 300);

  std::optional<flight_testing::ScopedFlightConstants> constants_;
  MagnusForceAndAirResistanceSquaredBallFlight model_;
  HumanRig rig_;
  engine::Ref<PhysicsBall> ball_;

 private:
  static void StepFrame();
};

}  // namespace body_testing
