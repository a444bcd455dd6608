#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/kinetic/HitAnimationsStateEnum.h"
#include "match/kinetic/KineticPlan.h"

namespace engine {
class Transform;
}
class HitAnimationInfo;

// A shot demo on a character with a kinetic plan: places a ball around the near end of the table
// from three values, plans the moves to the spot from which a hit animation reaches the ball,
// queues them and the hit, and measures where the racket centre really was at the hit moment.
class HitBallDemo : public engine::Component {
 public:
  HitAnimationsStateEnum hitAnimEnum = HitAnimationsStateEnum::BackhandTopspin1Hit1;
  float crossFadeDuration = 0.05f;
  float timeScale = 1.0f;
  float xBall = 0.0f, yBall = 0.5f, zBall = 0.0f;
  float desiredSpeed = 4.0f;
  engine::Ref<engine::Transform> ball;
  engine::Ref<engine::Transform> start;
  engine::Ref<engine::Transform> racketCenter;

  engine::Vector3 realHitPoint;
  engine::Vector3 calculatedHitPoint;
  engine::Vector3 movePositionOnFloor;
  engine::Vector3 prevRacketCenter;
  float prevTime = 0.0f;
  // Set once a hit moment has been measured.
  bool measured = false;

  // Where a chain of queued moves leaves the body.
  struct MovesEnd {
    engine::Vector3 position;
    engine::Quaternion rotation;
    int moves = 0;
  };
  // Queues the solution's moves on the plan, each ending on its planned spot with its adjustment;
  // speed(distance, clip length) gives each one's animator speed. With log, writes each move's
  // "Anim ... Adjust vector ... desired change ..." line.
  static MovesEnd QueueMoves(KineticPlan& kinetic, const KineticPlan::AnimSearchSolution& solution,
                             float crossFadeDuration, const std::function<float(float, float)>& speed, bool log);

  const HitAnimationInfo* hitAnimation() const;
  void UpdateBallPos();
  KineticPlan::AnimSearchSolution FindSolutionToPosition(engine::Vector3 position) const;
  // Queues the moves and the hit; the moves planned, or -1 without a plan, ball, start or hit.
  int HitBall();

  void Update() override;
  void LateUpdate() override;

 private:
  engine::Ref<KineticPlan> plan() const { return GetComponent<KineticPlan>(); }
};
