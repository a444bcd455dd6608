#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/kinetic/HitAnimationsStateEnum.h"
#include "match/kinetic/KineticPlan.h"

namespace engine {
class Transform;
}
class BallFlight;
class BallHitTest;
class HitAnimationInfo;
class KineticElementHit;
class PhysicsBall;

// A shot demo on a character with a kinetic plan: launches a ball from a ball-hit bench, finds
// where on its own side the hit animation can take it, queues the moves and the hit timed to the
// ball's arrival (faster where needed), and at the hit moment logs how far the racket was from the
// planned point, sends the ball back and pauses play until Resume.
class ReturnBallDemo : public engine::Component {
 public:
  // Above this the moves are not worth playing: the demo gives up.
  static constexpr float kMaxMoveSpeed = 2.5f;

  float timeScale = 1.0f;
  bool instantMove = false;
  HitAnimationsStateEnum hitAnimEnum = HitAnimationsStateEnum::BackhandTopspin1Hit1;
  engine::Ref<BallHitTest> hitTest;
  engine::Ref<PhysicsBall> ball;
  engine::Ref<engine::Transform> start;
  engine::Ref<engine::Transform> racketCenter;

  engine::Vector3 realHitPoint;
  engine::Vector3 calculatedHitPoint;
  engine::Vector3 prevRacketCenter;
  float prevTime = 0.0f;

  // The animator speeds of the last HitBall's moves and hit.
  float moveSpeed = 1.0f, hitSpeed = 1.0f;
  // The planned hit's time within the stage that carries the ball to it, and its place.
  float plannedStageTime = 0.0f;
  engine::Vector3 plannedHitPosition;
  // Set at the hit moment; play stands still (time scale 0) until Resume.
  bool paused = false;

  const HitAnimationInfo* hitAnimation() const;
  // False without a ball, a bench or a hit point on this side.
  bool LaunchBall();
  // False when the ball has no point on this side that the hit animation reaches.
  bool CalculateHitPoint();
  // Queues the moves and the hit; false when nothing is queued (no plan, or moves above 2.5×).
  bool HitBall(engine::Vector3 hitPosition, const BallFlight& hitFlight, float hitTime, float hitTimeInFinalSegment);
  // Sends the ball from hitPosition at hitVelocity, without spin, already timeSinceHit on its way.
  void HitBall(engine::Vector3 hitPosition, engine::Vector3 hitVelocity, float timeSinceHit);
  KineticPlan::AnimSearchSolution FindSolutionToPosition(engine::Vector3 position) const;
  void OnHitDelegate(KineticElementHit& hit);
  void Resume() { paused = false; }

  void Update() override;
  void LateUpdate() override;

 private:
  engine::Ref<KineticPlan> plan() const { return GetComponent<KineticPlan>(); }
};
