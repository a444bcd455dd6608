/*
 * Starts a plan element on its body, adds up its time frame by frame and writes its poses, with
 * the animator looked up at the start and reused by later calls.
 */
#include "match/kinetic/KineticPlanElement.h"

#include "core/ZbGameTime.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"

engine::Ref<engine::Animator> KineticPlanElement::animator() const {
  if (cachedAnimator_) return cachedAnimator_;
  return character ? character->GetComponent<engine::Animator>() : engine::Ref<engine::Animator>();
}

void KineticPlanElement::OnStart(const engine::Ref<engine::Transform>& body) {
  character = body;
  cachedAnimator_ = body ? body->GetComponent<engine::Animator>() : engine::Ref<engine::Animator>();
  isStarted = true;
  ellapsedTime = 0.0f;
  isActive = true;
}

void KineticPlanElement::ApplyFrameMotion() { ellapsedTime += ZbGameTime::cappedDeltaTime(); }

void KineticPlanElement::WritePose(engine::Vector3 position, engine::Quaternion rotation) const {
  if (!character) return;
  // The squared length is 1 for a unit quaternion and 0 for an all-zero one, which stands for no
  // rotation given.
  if (engine::Quaternion::Dot(rotation, rotation) > 1e-12f) {
    character->SetPositionAndRotation(position, rotation);
  } else {
    character->SetPosition(position);
  }
}
