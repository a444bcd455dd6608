#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Full-body inverse kinematics, a stand-in: at the end of every frame in which it is enabled it
// moves the last bone of the right arm (the hand) towards the right-hand effector's position by
// the effector's position weight (0 leaves the pose alone, 1 puts the hand on the effector), and
// turns it towards the effector's rotation by the rotation weight. An effector with a target
// takes the target's world position and rotation first. Children of the hand, such as a racket,
// move with it.
//
// What it does not do: the other limbs and effectors, bending the arm's other bones, or limits
// of reach.
class FullBodyBipedIK : public Component {
 public:
  struct Effector {
    Ref<Transform> target;  // when set, gives position and rotation at every solve
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
  };
  struct Limb {
    std::vector<Ref<Transform>> bones;  // from the shoulder to the hand
    // The hand; empty without bones.
    Ref<Transform> lastBone() const { return bones.empty() ? Ref<Transform>() : bones.back(); }
  };

  Limb rightArm;
  Effector rightHandEffector;
  // Called after each end-of-frame solve (what follows the hand: the arm's other bones).
  std::function<void()> onPostUpdate;

  // Moves the hand now.
  void Solve();

  void OnEnable() override;

 private:
  Routine SolveAtEndOfFrames();
  RoutineHandle solving_;
};

}  // namespace engine
