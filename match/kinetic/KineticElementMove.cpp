#include "match/kinetic/KineticElementMove.h"

#include <algorithm>
#include <string>

#include "core/ZbGameTime.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"

using engine::Quaternion;
using engine::Vector3;

float KineticElementMove::length() const { return clipLength(); }

float KineticElementMove::durationTillEnd() const {
  const float left = length() - ellapsedTime;
  return animatorSpeed > 0.0f ? left / animatorSpeed : left;
}

KineticPlan::TransformState KineticElementMove::GetEndState(const KineticPlan::TransformState& state) const {
  const Vector3 posePosition = isActive ? startPosition : state.position;
  const Quaternion poseRotation = isActive ? startRotation : state.rotation;
  KineticPlan::TransformState end;
  end.rotation = animInfo != nullptr ? poseRotation * animInfo->rotationChange : poseRotation;
  if (useDesiredEnd) {
    end.position = desiredEndPosition;
  } else {
    const Vector3 change = animInfo != nullptr ? animInfo->positionChange : Vector3::zero();
    end.position = posePosition + end.rotation * change + adjustPosition;
  }
  end.duration = durationTillEnd();
  return end;
}

float KineticElementMove::NormalizedElapsed() const {
  const float len = clipLength();
  return len > 0.0f ? ellapsedTime / len : 1.0f;
}

void KineticElementMove::OnStart(const engine::Ref<engine::Transform>& body) {
  KineticPlanElement::OnStart(body);
  positionChange = Vector3::zero();
  rotationChange = Quaternion::identity();
  lastCheckpointTime = 0.0f;
  stateWait_ = 0.0f;
  if (startFromCurrentPosition && character) {
    startPosition = character->position();
    startRotation = character->rotation();
  }
  position = startPosition;
  rotation = startRotation;
  errorPositionChange_ = Vector3::zero();
  if (canMove) WritePose(position, rotation);
  if (animInfo == nullptr || !(animInfo->clipLength > 0.0f)) {
    engine::Log::Error(std::string(kind()) + ": the animation " +
                       (animInfo != nullptr ? "\"" + animInfo->animatorStateName + "\"" : std::string("record")) +
                       " has no length; the element ends");
    EndAnimation();
    return;
  }
  stateHash_ = engine::Animator::StringToHash(animInfo->animatorStateName);
  if (const engine::Ref<engine::Animator> anim = animator()) {
    anim->speed = animatorSpeed;
    if (crossFadeDuration != 0.0f) {
      anim->CrossFade(animInfo->animatorStateName, crossFadeDuration, 0, 0.0f);
    } else {
      anim->Play(animInfo->animatorStateName, 0, 0.0f);
    }
  }
  if (useDesiredEnd) adjustPosition = desiredEndPosition - (startPosition + startRotation * animInfo->positionChange);
}

void KineticElementMove::WaitForState(float dt) {
  if (!isActive) return;
  stateWait_ += dt;
  if (stateWait_ < kMaxStateWait) return;
  engine::Log::Error(std::string(kind()) + ": the animation state \"" +
                     (animInfo != nullptr ? animInfo->animatorStateName : std::string()) +
                     "\" did not start; the element ends");
  EndAnimation();
}

void KineticElementMove::ApplyFrameMotion() { ApplyFrameMotionWith(ZbGameTime::cappedDeltaTime()); }

void KineticElementMove::ApplyFrameMotionWith(float dt) {
  if (!isActive || animInfo == nullptr) return;
  const engine::Ref<engine::Animator> anim = animator();
  if (!anim) {
    WaitForState(dt);
    return;
  }
  const engine::Animator::StateInfo current = anim->GetCurrentAnimatorStateInfo(0);
  if (current.shortNameHash != stateHash_) {
    WaitForState(dt);
    return;
  }
  frameDelta_ = anim->deltaPosition();
  const float prev = ellapsedTime;
  ellapsedTime += dt * animatorSpeed;
  for (const KineticAnimationInfo::CheckpointInfo& checkpoint : animInfo->checkpoints) {
    if (checkpoint.time < prev) continue;
    if (checkpoint.time < ellapsedTime) CalculateCheckpointErorr(checkpoint, prev, ellapsedTime);
    break;
  }
  const float f = animInfo->adjustmentsTimeWindow.InverseLerp(NormalizedElapsed());
  float blend = std::clamp(f, 0.0f, 1.0f);
  if (useSmoothStep) blend = blend * blend * (3.0f - 2.0f * blend);
  const Quaternion turn =
      Quaternion::Slerp(Quaternion::identity(), Quaternion::AngleAxis(adjustAngle, Vector3::up()), blend).normalized();
  positionChange += Quaternion::Inverse(turn) * frameDelta_;
  rotationChange = anim->deltaRotation() * rotationChange;
  const Vector3 adj = AdjustPosition();
  position = startPosition + positionChange + adj;
  ConstrainPosition(position);
  rotation = turn * rotationChange * startRotation;
  if (canMove) WritePose(position, rotation);
  const bool stateDone = current.normalizedTime >= 1.0f && !anim->IsInTransition(0);
  if (stateDone || clipLength() <= ellapsedTime + animatorSpeed * crossFadeDuration) EndAnimation();
}

void KineticElementMove::CalculateCheckpointErorr(const KineticAnimationInfo::CheckpointInfo& checkpoint,
                                                  float prevTime, float time) {
  const float step = time - prevTime;
  const float u = step > 0.0f ? std::clamp((checkpoint.time - prevTime) / step, 0.0f, 1.0f) : 1.0f;
  const Vector3 reached = positionChange + frameDelta_ * u;
  errorPositionChange_ = startRotation * (checkpoint.positionChange - Quaternion::Inverse(startRotation) * reached);
  lastCheckpointTime = time;
}

Vector3 KineticElementMove::AdjustPosition() {
  if (animInfo == nullptr) return Vector3::zero();
  const float f = std::clamp(animInfo->adjustmentsTimeWindow.InverseLerp(NormalizedElapsed()), 0.0f, 1.0f);
  const float rest = clipLength() - lastCheckpointTime;
  const float g = rest > 0.0f ? std::clamp((ellapsedTime - lastCheckpointTime) / rest, 0.0f, 1.0f) : 1.0f;
  return adjustPosition * f + errorPositionChange_ * g;
}

void KineticElementMove::EndAnimation() {
  isActive = false;
  if (canMove) WritePose(position, rotation);
}
