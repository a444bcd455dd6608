#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {

// Aim inverse kinematics, a stand-in: at the end of every frame in which it is enabled it turns
// its bone about the bone's own position so that the bone's aiming axis (given in the bone's
// frame) points at the target position, by the weight (0 leaves the bone alone, 1 aims it fully).
// Children of the bone turn with it. A target at the bone's position leaves the bone as it is.
//
// What it does not do: chains of bones, a pole or twist axis, clamping of the turn, or limits.
class AimIK : public Component {
 public:
  Ref<Transform> bone;
  Vector3 axis = Vector3::forward();
  Vector3 targetPosition;
  float weight = 1.0f;

  // Turns the bone now.
  void Solve();

  void OnEnable() override;

 private:
  Routine SolveAtEndOfFrames();
  RoutineHandle solving_;
};

}  // namespace engine
