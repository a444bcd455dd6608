#pragma once

#include <functional>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "match/flight/HitBallParams.h"
#include "match/player/AiPlayerDefinitions.h"
#include "tools/firstgen/GravityFlight.h"
#include "tools/firstgen/PlayerBase.h"

namespace engine {
class Transform;
}

namespace firstgen {

// The first-generation computer opponent: a bare racket it slides over its half and tilts toward
// the ball. It serves from behind the -x corner of its end line after bobbing the ball, moves to
// the top of the ball's rebound on its half when its speed allows, swings and strikes through the
// ball's shot solver, then drifts back. Its draws come from its AiPlayerDefinition, shifted by the
// score difference; the racket definition in use turns the shot strength into a shot.
class AiPlayer : public PlayerBase {
 public:
  static constexpr const char* kTypeName = "AiPlayer";
  using OnMoveComplete = std::function<void()>;
  struct AIHitBallParams {
    HitBallParams hitBallParams;
    float usedSpeed = 0.0f;
  };

  engine::Ref<engine::Transform> racket;  // made at Init when the template has none
  float pingTime = 45.0f;                 // ms the strokes compensate for

  engine::Vector3 racketPosition;
  engine::Vector3 additionalMove;
  engine::Vector3 startMovePos;
  engine::Vector3 endMovePos;
  bool moving = false;
  float moveTime = 0.0f;
  float moveDuration = 0.0f;
  OnMoveComplete onMoveComplete;
  float racketY = 0.0f;
  GravityFlight serveFlight;

  // The definition at the display's AI test button index (a default one without the asset).
  const AiPlayerDefinition& ai() const;
  float scoreDifference() const;

  void Init(int teamTag, int tableSide, engine::Ref<MatchController> match) override;
  void StartServe(engine::Ref<Ball> ball) override;
  void ReceiveServe() override;
  void ReceiveBall(engine::Ref<Ball> ball) override;

  AIHitBallParams GetHitBallParams(engine::Vector3 ballPos) const;
  void HitBall(const HitBallParams& params);
  void PrepareForReturn(Ball& ball);
  float GetNewMoveSpeed() const;
  void MoveToWithSpeed(engine::Vector3 pos, float moveSpeed, OnMoveComplete done);
  void MoveTo(engine::Vector3 pos, float duration, OnMoveComplete done);
  void UpdateMove();
  engine::Routine DoAdditionalMove(engine::Vector3 start, engine::Vector3 end, float delay, float durationBack,
                                   float durationFwd, OnMoveComplete done);

  void Update() override;

 private:
  engine::Routine ReceiveRoutine();
  // At the serving spot: the shot is drawn and the swing that strikes it starts.
  void SwingServe();
  engine::Vector3 RacketNow() const;
  AiPlayerDefinition fallback_;
  // The return the move under way ends with, and the serve's spot and shot (kept here, so that
  // their callbacks hold only a handle and the strokes allocate nothing).
  HitBallParams pendingReturn_;
  engine::Vector3 serveSpot_;
  HitBallParams pendingServe_;
};

}  // namespace firstgen
