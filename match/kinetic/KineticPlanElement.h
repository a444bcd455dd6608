#pragma once

#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "match/kinetic/KineticPlan.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

// One step of a body on its kinetic plan. The plan starts it at the head of its queue, hands it
// the frame's root-motion and after-update passes, and removes it once it has cleared isActive.
// Times are game time (ZbGameTime::deltaTime) unless an element says otherwise.
class KineticPlanElement {
 public:
  virtual ~KineticPlanElement() = default;

  engine::Ref<engine::Transform> character;  // the body, given at start
  bool continueWithIdle = true;              // idle once the plan runs empty after this element
  float animatorSpeed = 1.0f;
  engine::Vector3 startPosition;
  engine::Quaternion startRotation;  // all zero until set or started
  bool isActive = false;
  bool isStarted = false;
  float ellapsedTime = 0.0f;

  // The body's skeletal animation; empty without a character.
  engine::Ref<engine::Animator> animator() const;

  virtual float length() const { return 0.0f; }
  virtual float durationTillEnd() const { return 0.0f; }
  virtual KineticPlan::TransformState GetEndState(const KineticPlan::TransformState& state) const { return state; }
  virtual void OnStart(const engine::Ref<engine::Transform>& body);
  virtual void ApplyFrameMotion();
  virtual void AfterFrameUpdate() {}

 protected:
  // The element's text for log lines.
  virtual const char* kind() const { return "KineticPlanElement"; }
  // Writes the pose to the body; a rotation that is all zero leaves the body's rotation alone.
  void WritePose(engine::Vector3 position, engine::Quaternion rotation) const;

  engine::Ref<engine::Animator> cachedAnimator_;
};
