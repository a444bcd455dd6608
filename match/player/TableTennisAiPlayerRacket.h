#pragma once

#include <functional>

#include "core/math/FloatRange.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "match/flight/GravityBallFlight.h"
#include "match/flight/HitBallParams.h"
#include "match/player/AiPlayerDefinitions.h"
#include "match/player/TableTennisPlayerBase.h"

namespace engine {
class Transform;
}
class PhysicsBall;

// The computer side of the racket-only game: a floating racket that serves from behind its end
// line, judges whether it can reach the top of the ball's bounce on its side in time, glides
// there while winding back and swings through the ball. Its choices are draws from its
// AiPlayerDefinition, several shifted by the score difference. After each shot it puts out the
// ball follower's fire effect on the match's display (when it has one).
class TableTennisAiPlayerRacket : public TableTennisPlayerBase {
 public:
  using OnMoveComplete = std::function<void()>;

  struct AIHitBallParams {
    HitBallParams hitBallParams;
    float usedSpeed = 0;  // swing speed in table lengths per second the shot stands for
  };

  engine::Ref<PhysicsBall> ball;
  bool isInServe = false;
  engine::Ref<engine::Transform> racket;  // made at Init when the template has none
  FloatRange speedRange{0.0f, 1.0f};      // not read
  engine::Vector3 startMovePos;
  engine::Vector3 endMovePos;
  bool moving = false;
  float moveTime = 0;
  float moveDuration = 0;
  float pingTime = 45;  // simulated ping, ms
  float rotateDuration = 0.3f;
  float rotateMoveBackDuration = 0.1f;
  float rotateAngle = 35;
  engine::Vector3 racketRotateAxis{1.0f, 0.0f, 0.0f};
  engine::Vector3 additionalMove;  // the swing's offset on the racket's path
  OnMoveComplete onMoveComplete;
  engine::Quaternion additionalRotation = engine::Quaternion::identity();  // not read
  float racketY = 0;
  engine::Vector3 racketPosition;  // the path position, without the swing
  GravityBallFlight serveFlight;

  bool IsInServe() override { return isInServe; }
  void Init(int teamTag, int tableSide, engine::Ref<MatchControllerInterface> match, bool canAlwaysHit) override;
  void StartServe(MatchBall& ball) override;
  void AwaitServe() override;
  void ReceiveBall(MatchBall& ball) override;

  // The definition at the display's AI test button's index (a default one without the asset).
  const AiPlayerDefinition& ai();
  float scoreDifference();
  AIHitBallParams GetHitBallParams(engine::Vector3 position);
  void HitBall(const HitBallParams& params);
  // The analytic shot, struck through BallStrike (the player keeps its handle on the ball); false
  // when nothing was played.
  bool HitBallShot(const HitBallParams& shot);
  float GetNewMoveSpeed();
  void MoveTo(engine::Vector3 position, float duration, OnMoveComplete done);
  void MoveToWithSpeed(engine::Vector3 position, float speed, OnMoveComplete done);
  engine::Routine DoAdditionalMove(engine::Vector3 start, engine::Vector3 end, float delay, float back, float forward,
                                   OnMoveComplete done);
  void PrepareForReturn(PhysicsBall& ball);
  void RotateToHit();
  // One frame of the move; done runs once it ends.
  void UpdateMove(float deltaTime);

  void Update() override;

 private:
  engine::Routine ReceiveRoutine();
  engine::Routine RotateRoutine();
  engine::Ref<PhysicsBall> BallOf(MatchBall& ball) const;

  AiPlayerDefinition fallback_;
};
