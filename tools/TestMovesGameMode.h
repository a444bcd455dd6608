#pragma once

#include <memory>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"

// The developer game type of the match scene's test switch: no opponent and no score; a ball is
// launched at the local player from above the far end line every `delay` seconds, and the player
// returns it with the ordinary controls. Nothing is refereed and no point is ever awarded.
class TestMovesGameMode : public TableTennisGameTypeBase {
 public:
  bool breakOnSwipe = false;  // log a break at the player's swipe (there is no editor to pause)
  float x = 0;                // sideways aim in half widths, with random off
  float z = 1;                // aim along the table in half lengths
  float playerX = 0;          // sideways placement of the player in half widths, with random off
  float heightAboveNet = 0.2f;
  float strength = 0.5f;  // between the slowest (0) and the fastest (1) good launch, clamped
  float spin = 0;
  bool random = true;  // random sideways aim, no reset between balls
  float delay = 2;     // seconds after each launch

  engine::Ref<TableTennisPlayerBase> humanPlayer;
  FlightInitialConditionsSearch search;
  MagnusForceAndAirResistanceSquaredBallFlight symFlight;
  int ballsLaunched = 0;
  float lastLaunchSpeed = 0;
  engine::Vector3 lastTarget;

  TestMovesGameMode() { canPause = true; }

  void Init(engine::Ref<TableTennisMatchController> match,
            std::shared_ptr<MatchParameters::MatchParams> matchParams) override;
  // Starts the launches; nobody serves.
  void StartMatch(int activePlayer) override;
  void OnMissedServe() override {}
  void OnPlayerHitBall(TableTennisPlayerBase& /*player*/,
                       const HitBallParamsPhysicsFlight& /*hitBallParams*/) override {}
  void OnSwipe(TableTennisPlayerBase& player) override;
  void OnBallHitObject(MatchBall& /*ball*/, const engine::Vector3& /*pos*/, const engine::Vector3& /*vel*/,
                       HitObjectTag /*hitObjectTag*/) override {}
  void ContinueFromLastPoint(const AwardPointParams& /*lastPoint*/) override {}

  // The launch point above the far end line.
  static engine::Vector3 ballPosition();
  // Cancels the player's moves and strokes and puts it at its place behind the net.
  void SetPlayerPosition();
  // One ball at the player, aimed as the settings say.
  void ShootBall();
  void ShootBall(engine::Vector3 position, engine::Vector3 forwardDirection, float angle,
                 float angularVelocityMagnitude, float strength);

 private:
  engine::Routine ShootBallEvery(float humanDelay);
};
