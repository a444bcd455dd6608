#include "match/kinetic/KineticElementHit.h"

#include <algorithm>

#include "core/ZbGameTime.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyBipedIK.h"
#include "match/ball/PhysicsBall.h"
#include "match/kinetic/KineticAnimationInfoDB.h"

using engine::Quaternion;
using engine::Vector3;

const FlightSequence* KineticElementHit::trackFlight() const {
  return trackFlightBall_ ? &trackFlightBall_->flightSequence : nullptr;
}

engine::Ref<engine::FullBodyBipedIK> KineticElementHit::ik() const {
  if (!character) return {};
  if (!ik_ || !(ikBody_ == character)) {
    ikBody_ = character;
    ik_ = character->GetComponent<engine::FullBodyBipedIK>();
  }
  return ik_;
}

engine::Ref<engine::Transform> KineticElementHit::hitHandTransform() const {
  const engine::Ref<engine::FullBodyBipedIK> solver = ik();
  return solver ? solver->rightArm.lastBone() : engine::Ref<engine::Transform>();
}

void KineticElementHit::SetIKEnabled(bool enabled) const {
  if (const engine::Ref<engine::FullBodyBipedIK> solver = ik()) solver->SetEnabled(enabled);
}

void KineticElementHit::OnStart(const engine::Ref<engine::Transform>& body) {
  KineticElementMove::OnStart(body);
  desiredAnimatorSpeed = animatorSpeed;
  if (const engine::Ref<engine::Animator> anim = animator()) anim->speed = 1.0f;
}

void KineticElementHit::AfterFrameUpdate() {
  const engine::Ref<engine::Animator> anim = animator();
  if (!anim || !isActive) return;
  const HitAnimationInfo* hit = hitInfo();
  // The ball's own capped step: the countdown to the ball runs at the ball's pace.
  const float dt = ZbGameTime::cappedDeltaTime();
  const FlightSequence* flight = trackFlight();
  float speed = desiredAnimatorSpeed;
  float untilBall = 0.0f;
  if (flight != nullptr) {
    untilBall = std::max(flightTimeWhenHit - flight->flightTime, 0.0f);
    if (untilBall == 0.0f) {
      speed = 1.0f;
    } else {
      const float n = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
      const float len = clipLength();
      const float h = hit != nullptr ? hit->hitTime : 0.0f;
      const float g = len * (h - n * len) / untilBall;
      const float w = std::clamp(anim->GetFloat("AdjustSpeedWeight"), 0.0f, 1.0f);
      const float d = desiredAnimatorSpeed;
      if (g < 0.5f) {
        speed = d + w * (0.1f * g - d);
      } else if (g < 1.0f) {
        speed = d + w * (g - d);
      } else {
        speed = g;
      }
      speed = std::min(speed, 2.0f);
    }
  } else {
    speed = animatorSpeedAfterHit > 0.0f ? animatorSpeedAfterHit : desiredAnimatorSpeed;
  }
  animatorSpeed = speed;
  if (flight != nullptr && untilBall - dt <= 0.0f && !anim->IsInTransition(0) && onHitDelegate) {
    OnHitDelegate callback = std::move(onHitDelegate);
    onHitDelegate = nullptr;
    ClearTrackFlight();
    callback(*this);
  }
  // The animator steps by the engine's frame time: on frames slower than the cap it plays the
  // share the ball gets, so the swing reaches its hit pose with the ball.
  anim->speed = animatorSpeed * ZbGameTime::frameShare();

  if (!adjustHandToHitPosition || !useIK || hit == nullptr) {
    SetIKEnabled(false);
    return;
  }
  const engine::Ref<engine::FullBodyBipedIK> solver = ik();
  if (!solver) return;
  solver->SetEnabled(true);
  const Vector3 up(0.0f, hitPosition.y - (startPosition.y + (startRotation * hit->hitPosition).y), 0.0f);
  const Vector3 local = Quaternion::Inverse(hit->handRotationAtHit * startRotation) * up;
  const engine::Ref<engine::Transform> hand = solver->rightArm.lastBone();
  const Vector3 dir = hand ? hand->TransformDirection(local) : Vector3::zero();
  const float weight = anim->GetFloat("IKWeight");
  solver->rightHandEffector.positionWeight = weight;
  const std::shared_ptr<KineticAnimationInfoDB> db = KineticAnimationInfoDB::instance();
  const float m = std::clamp(db ? db->globalPosInfluenceWithIKWeight.Evaluate(weight) : 0.0f, 0.0f, 1.0f);
  solver->rightHandEffector.position = hand ? hand->position() + dir + (up - dir) * m : Vector3::zero();
}

void KineticElementHit::EndAnimation() {
  SetIKEnabled(false);
  KineticElementMove::EndAnimation();
}
