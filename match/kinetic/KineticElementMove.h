#pragma once

#include "match/kinetic/KineticAnimationInfo.h"
#include "match/kinetic/KineticPlanElement.h"

// Plays one recorded animation and moves the body by its root motion, blending in a correction
// towards a desired end and taking out drift against the recorded checkpoints.
//
// An element whose animation state does not become the playing one within kMaxStateWait seconds,
// or whose record has no length, ends at once with a logged error instead of holding the body.
class KineticElementMove : public KineticPlanElement {
 public:
  static constexpr float kMaxStateWait = 1.0f;

  const MoveAnimationInfo* animInfo = nullptr;  // owned by the animation database
  engine::Vector3 desiredEndPosition;
  bool useDesiredEnd = false;
  bool canMove = true;  // write the computed pose to the body
  engine::Vector3 adjustPosition;
  float adjustAngle = 0.0f;  // degrees about the vertical
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Vector3 positionChange;     // root motion since the start, world axes
  engine::Quaternion rotationChange;  // root turn since the start
  bool useSmoothStep = false;
  bool startFromCurrentPosition = false;
  float crossFadeDuration = 0.0f;  // normalised transition length; 0 switches at once
  float lastCheckpointTime = 0.0f;

  engine::Vector3 errorPositionChange() const { return errorPositionChange_; }
  void SetErrorPositionChange(engine::Vector3 error) { errorPositionChange_ = error; }

  float length() const override;
  float durationTillEnd() const override;
  KineticPlan::TransformState GetEndState(const KineticPlan::TransformState& state) const override;
  void OnStart(const engine::Ref<engine::Transform>& body) override;
  void ApplyFrameMotion() override;
  void AfterFrameUpdate() override {}

  virtual engine::Vector3 AdjustPosition();
  virtual void CalculateCheckpointErorr(const KineticAnimationInfo::CheckpointInfo& checkpoint, float prevTime,
                                        float time);
  virtual void EndAnimation();

  // Seconds the element has waited for its animation state (diagnostic).
  float stateWait() const { return stateWait_; }

 protected:
  const char* kind() const override { return "KineticElementMove"; }
  // The root-motion pass with a time step of dt.
  void ApplyFrameMotionWith(float dt);
  // Pins axes of the frame's computed position (the serve step).
  virtual void ConstrainPosition(engine::Vector3& /*p*/) const {}
  // Counts a frame without the element's state; ends the element after kMaxStateWait.
  void WaitForState(float dt);
  // clipLength, or 0 without a record.
  float clipLength() const { return animInfo != nullptr ? animInfo->clipLength : 0.0f; }
  // ellapsedTime as a fraction of the clip; 1 for a clip without length.
  float NormalizedElapsed() const;

  engine::Vector3 errorPositionChange_;
  engine::Vector3 frameDelta_;  // the root motion of the current pass (world)
  int stateHash_ = 0;
  float stateWait_ = 0.0f;
};
