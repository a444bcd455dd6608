#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/rules/HitTargetsDefinition.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/table/HighlightDefinition.h"
#include "matchscene/rules/BallMachineController.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"

class PhysicsBall;

// The hit-targets training: a ball machine at the far end fires balls at the local player, who
// returns them into a highlighted rectangle on the other half. Hits are counted against the
// drill's balls; with a stage's game parameters the count gives stars. No opponent, no score.
class TableTennisHitTargets : public TableTennisGameTypeBase {
 public:
  using HitTargetsDefinition = ::HitTargetsDefinition;

  struct ScoreState {
    int hitTargets = 0;
    int ballsFired = 0;
  };
  struct CurrentTargetState {
    int targetIndex = 0;
    int hits = 0;  // hits of the current target
  };

  static constexpr int kBallCount = 4;

  engine::Ref<TableTennisPlayerBase> humanPlayer;
  std::shared_ptr<MatchParameters::MatchParams> matchParams;
  std::optional<ShotParams> currentShot;
  FlightInitialConditionsSearch search;
  MagnusForceAndAirResistanceSquaredBallFlight symFlight;
  std::vector<engine::Ref<PhysicsBall>> balls;
  int currentBallIndex = 0;  // balls mounted so far
  HitTargetsDefinition hitTargetsDefinition;
  ScoreState scoreState;
  CurrentTargetState currentTargetState;
  std::optional<HighlightDefinition> highlightDefinition;
  bool highlightHit = false;  // the rectangle was hit and waits to be counted
  engine::Vector3 highlightHitPos;

  int targetsHit() const { return scoreState.hitTargets; }
  MatchOutcome Outcome() override;
  // The machine's firing point.
  static engine::Vector3 ballPosition();
  engine::Ref<BallMachineController> ballMachine() const { return ballMachine_; }

  void Init(engine::Ref<TableTennisMatchController> match,
            std::shared_ptr<MatchParameters::MatchParams> matchParams) override;
  void StartMatch(int activePlayer) override;
  void OnMissedServe() override {}
  void OnPlayerHitBall(TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight& hitBallParams) override;
  void OnBallHitObject(MatchBall& ball, const engine::Vector3& pos, const engine::Vector3& vel,
                       HitObjectTag hitObjectTag) override;

  void Intro();
  void FireBallEvery();
  // More balls for the drill: every routine stops and the intro starts again.
  void ResumeGameWithBalls(int ballsAvailable);
  void OnGameDone();
  // Null past the end of the list.
  const HitTargetsDefinition::TargetDefinition* GetCurrentTarget() const;
  void SetNewRandomTarget();
  void ShootBall(PhysicsBall& ball, float xPos);
  void OnCameraBehaviourDone() { isMatchReady = true; }

 private:
  engine::Routine IntroRoutine();
  engine::Routine FiringRoutine();
  engine::Routine CheckRoutine();
  // The balls the drill may still fire: false once a drill of n >= 0 balls has fired them all.
  bool HasBallsLeft() const;
  void ShowBallsLeft();
  float DefenceSkill() const;

  engine::Ref<BallMachineController> ballMachine_;
};
