#pragma once

#include <functional>

#include "engine/Ref.h"
#include "match/kinetic/KineticElementMove.h"

namespace engine {
class FullBodyBipedIK;
}
class FlightSequence;
class PhysicsBall;

// A stroke timed against the ball: its playback speed is steered each frame so that the
// animation's hit moment meets the ball's arrival, the hand is pulled to the ball's height by
// inverse kinematics, and a callback fires once in the last frame before the ball arrives.
class KineticElementHit final : public KineticElementMove {
 public:
  using OnHitDelegate = std::function<void(KineticElementHit& element)>;

  OnHitDelegate onHitDelegate;
  engine::Vector3 hitPosition;  // world point where the racket meets the ball
  float flightTimeWhenHit = 0.0f;
  bool adjustHandToHitPosition = true;
  float desiredAnimatorSpeed = 0.0f;
  bool useIK = false;
  float animatorSpeedAfterHit = 0.0f;  // 0 keeps desiredAnimatorSpeed

  // Times the stroke against this ball's flight sequence (none: an untimed swing).
  void SetTrackFlight(const engine::Ref<PhysicsBall>& ball) { trackFlightBall_ = ball; }
  void ClearTrackFlight() { trackFlightBall_.Reset(); }
  // The flight the stroke is timed against; null when untimed or once the ball is gone.
  const FlightSequence* trackFlight() const;

  const HitAnimationInfo* hitInfo() const { return dynamic_cast<const HitAnimationInfo*>(animInfo); }
  engine::Ref<engine::FullBodyBipedIK> ik() const;
  engine::Ref<engine::Transform> hitHandTransform() const;

  void OnStart(const engine::Ref<engine::Transform>& body) override;
  void AfterFrameUpdate() override;
  engine::Vector3 AdjustPosition() override { return KineticElementMove::AdjustPosition(); }
  void EndAnimation() override;

 protected:
  const char* kind() const override { return "KineticElementHit"; }

 private:
  void SetIKEnabled(bool enabled) const;

  engine::Ref<PhysicsBall> trackFlightBall_;
  // The body's IK, looked up once per body.
  mutable engine::Ref<engine::Transform> ikBody_;
  mutable engine::Ref<engine::FullBodyBipedIK> ik_;
};
