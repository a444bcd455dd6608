#include "match/kinetic/KineticElementMoveConstant.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/animation/Animator.h"

KineticPlan::TransformState KineticElementMoveConstant::GetEndState(const KineticPlan::TransformState& state) const {
  KineticPlan::TransformState end = state;
  end.position = desiredEndPosition;
  return end;
}

void KineticElementMoveConstant::SetWalkParameters() const {
  const engine::Ref<engine::Animator> anim = animator();
  if (!anim || !character) return;
  const float sigma = character->position().z >= 0.0f ? -1.0f : 1.0f;
  anim->SetFloat("SpeedX", speed.x * sigma);
  anim->SetFloat("SpeedY", speed.z * sigma);
}

void KineticElementMoveConstant::OnStart(const engine::Ref<engine::Transform>& body) {
  KineticPlanElement::OnStart(body);
  if (character) {
    startPosition = character->position();
    startRotation = character->rotation();
  }
  speed = duration > 0.0f ? (desiredEndPosition - startPosition) / duration : engine::Vector3::zero();
  SetWalkParameters();
}

void KineticElementMoveConstant::ApplyFrameMotion() {
  KineticPlanElement::ApplyFrameMotion();
  if (isActive && ellapsedTime >= duration) {
    AfterFrameUpdate();
    isActive = false;
  }
}

void KineticElementMoveConstant::AfterFrameUpdate() {
  if (!isActive) return;
  SetWalkParameters();
  const float t = duration > 0.0f ? std::clamp(ellapsedTime / duration, 0.0f, 1.0f) : 1.0f;
  if (character) character->SetPosition(startPosition + (desiredEndPosition - startPosition) * t);
}
