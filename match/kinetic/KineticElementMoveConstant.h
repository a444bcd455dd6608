#pragma once

#include "match/kinetic/KineticPlanElement.h"

// A straight walk at constant speed while the walking blend plays ("SpeedX", "SpeedY" in the
// player's own frame); the animation's root motion is not applied.
class KineticElementMoveConstant : public KineticPlanElement {
 public:
  engine::Vector3 desiredEndPosition;
  float duration = 0.0f;  // seconds of game time
  engine::Vector3 speed;  // displacement per second, computed at start

  float length() const override { return duration; }
  float durationTillEnd() const override { return duration - ellapsedTime; }
  KineticPlan::TransformState GetEndState(const KineticPlan::TransformState& state) const override;
  void OnStart(const engine::Ref<engine::Transform>& body) override;
  void ApplyFrameMotion() override;
  void AfterFrameUpdate() override;

 protected:
  const char* kind() const override { return "KineticElementMoveConstant"; }

 private:
  void SetWalkParameters() const;
};
