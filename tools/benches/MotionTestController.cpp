/*
 * Cycles a character through left and right hops in slow motion while its right hand is steered
 * towards a target. Start launches a coroutine that cross-fades the hops, and Update keeps
 * applying the global time scale. The animator's "IKWeight" value drives the hand: OnAnimatorIK
 * passes it to the animator's own hand goal, and LateUpdate passes it to the body solver and
 * places the shared goal transform. OnAnimatorMove carries the clips' translation over to the
 * character.
 */
#include "tools/benches/MotionTestController.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/AimIK.h"
#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyBipedIK.h"

using engine::Quaternion;
using engine::Vector3;

// A failed lookup is not remembered, so an animator added later is still found on the next call.
engine::Ref<engine::Animator> MotionTestController::animator() {
  if (!animator_) animator_ = GetComponent<engine::Animator>();
  return animator_;
}

float MotionTestController::IkWeight() {
  const engine::Ref<engine::Animator> anim = animator();
  return anim ? anim->GetFloat("IKWeight") : 0.0f;
}

// The hop is counted and named even when there is no animator to play it.
void MotionTestController::Play(std::string_view name) {
  if (const engine::Ref<engine::Animator> anim = animator()) anim->CrossFade(name, transitionDuration, 0, 0.0f);
  ++hopsStarted_;
  lastHop_ = std::string(name);
}

// The parameter is unused: each wait reads playDuration afresh, so a change takes effect from the
// next hop. With repetitions at 2 the order is left, left, right, right.
engine::Routine MotionTestController::PlayEvery(float /*duration*/) {
  for (;;) {
    // Without a wait in each block the loop would never yield.
    if (repetitions < 1) {
      engine::Log::Error("MotionTestController: repetitions must be at least 1, got " + std::to_string(repetitions) +
                         "; the hop cycle stops");
      co_return;
    }
    for (int i = 0; i < repetitions; ++i) {
      Play("HopLeft");
      co_await engine::WaitForSeconds{playDuration};
    }
    for (int i = 0; i < repetitions; ++i) {
      Play("HopRight");
      co_await engine::WaitForSeconds{playDuration};
    }
  }
}

void MotionTestController::Start() {
  startPosition = transform()->position();
  startRotation = transform()->rotation();
  if (repetitions < 1) {
    engine::Log::Error("MotionTestController: repetitions must be at least 1, got " + std::to_string(repetitions) +
                       "; the hop cycle is not started");
    return;
  }
  cycle_ = StartCoroutine(PlayEvery(playDuration));
}

void MotionTestController::Update() { engine::Time::SetTimeScale(timeScale); }

void MotionTestController::OnAnimatorIK(int /*layer*/) {
  const engine::Ref<engine::Animator> anim = animator();
  if (!anim) return;
  const float w = anim->GetFloat("IKWeight");
  // The weights are set before the target check, so the hand goal follows "IKWeight" even when no
  // targets are assigned.
  anim->SetIKPositionWeight(engine::AvatarIKGoal::RightHand, w);
  anim->SetIKRotationWeight(engine::AvatarIKGoal::RightHand, w);
  if (!handIKTarget || !handTarget) return;
  handIKTarget->SetLocalPosition(handTarget->localPosition());
  const engine::Ref<engine::Transform> frame = handTarget->parent();
  // The rotation comes from the target's parent, not from the target itself; a target without a
  // parent gives identity.
  handIKTarget->SetLocalRotation(frame ? frame->localRotation() : Quaternion::identity());
  anim->SetIKPosition(engine::AvatarIKGoal::RightHand, handIKTarget->position());
  anim->SetIKRotation(engine::AvatarIKGoal::RightHand, handIKTarget->rotation());
}

void MotionTestController::LateUpdate() {
  const float w = IkWeight();
  if (bodyIK) bodyIK->rightHandEffector.positionWeight = w;
  if (handIKTarget && handTarget && originalTarget && hand) {
    const Vector3 offset = handTarget->position() - originalTarget->position();
    // In world axes only the goal's position is written; its rotation and the effector's rotation
    // weight keep their values.
    if (useWorldCoords) {
      handIKTarget->SetPosition(hand->position() + offset);
    } else {
      const engine::Ref<engine::Transform> frame = handTarget->parent();
      const Vector3 localOffset = frame ? frame->InverseTransformDirection(offset) : offset;
      if (bodyIK) bodyIK->rightHandEffector.rotationWeight = useRotation ? w : 0.0f;
      if (local) {
        handIKTarget->SetLocalPosition(handTarget->localPosition());
      } else {
        // Two candidate places: a carries the target's offset over into the hand's frame, b keeps
        // it in world axes. A curve value of 0.25 puts the goal a quarter of the way from a to b.
        const Vector3 a = hand->position() + hand->TransformDirection(localOffset);
        const Vector3 b = hand->position() + offset;
        float t = localToGlobal.Evaluate(w);
        // NaN needs its own test because clamp would let it through; it counts as 0, which selects
        // a.
        t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
        handIKTarget->SetPosition(a + (b - a) * t);
      }
      handIKTarget->SetLocalRotation(handTarget->localRotation());
    }
  }
  if (aimIKOn && aimIK) {
    // The bone is first turned to the original target, so the aim towards the hand target starts
    // from that direction.
    if (aimIK->bone && originalTarget) aimIK->bone->LookAt(originalTarget->position());
    if (handTarget) aimIK->targetPosition = handTarget->position();
  }
}

// Only the position is taken over; the animator's rotation change is not applied, so a turning
// clip does not turn the character.
void MotionTestController::OnAnimatorMove() {
  const engine::Ref<engine::Animator> anim = animator();
  if (!anim) return;
  // Through the character's frame and back: the animator's world move, unchanged.
  const engine::Ref<engine::Transform> self = transform();
  self->SetPosition(self->position() +
                    self->TransformDirection(self->InverseTransformDirection(anim->deltaPosition())));
}
