#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class AimIK;
class Animator;
class FullBodyBipedIK;
}  // namespace engine

// An animation test on a character with an animator: plays "HopLeft" and "HopRight" in an
// endless slow-motion cycle (`repetitions` hops to each side, `playDuration` seconds of scaled
// time apart) while it steers the right hand towards `handTarget` through the animator's hand
// goal and through the full-body and aim solvers, with the target's offset from
// `originalTarget` taken in world axes, in the target's frame or blended by `localToGlobal`.
// The animation's root translation moves the character.
class MotionTestController : public engine::Component {
 public:
  struct HitAnimation {
    engine::AnimationClip anim;
  };

  float transitionDuration = 0.2f;
  int repetitions = 1;  // at least 1: the cycle is not started otherwise
  float timeScale = 0.2f;
  float playDuration = 0.5f;
  engine::Ref<engine::Transform> handTarget;
  engine::Ref<engine::Transform> originalTarget;
  engine::Ref<engine::Transform> hand;
  engine::Ref<engine::Transform> handIKTarget;
  engine::Ref<engine::FullBodyBipedIK> bodyIK;
  engine::Ref<engine::AimIK> aimIK;
  bool aimIKOn = false;
  bool useWorldCoords = false;
  bool useRotation = false;
  bool local = false;
  engine::AnimationCurve localToGlobal;

  std::vector<HitAnimation> hitAnimations;
  std::string status;
  float handInfluence = 0.0f;
  float normTime = 0.0f;
  engine::Ref<engine::Transform> racketCentre;
  engine::Vector3 prevPos;

  engine::Vector3 startPosition;
  engine::Quaternion startRotation = engine::Quaternion::identity();

  // The animator on the same object, looked up at first use.
  engine::Ref<engine::Animator> animator();

  void Play(std::string_view name);
  engine::Routine PlayEvery(float duration);
  void AterFullBodyIK() {}

  // Hops started so far and the state of the last one.
  int hopsStarted() const { return hopsStarted_; }
  const std::string& lastHop() const { return lastHop_; }

  void Start() override;
  void Update() override;
  void OnAnimatorIK(int layer) override;
  void LateUpdate() override;
  void OnAnimatorMove() override;

 private:
  float IkWeight();

  engine::Ref<engine::Animator> animator_;
  engine::RoutineHandle cycle_;
  int hopsStarted_ = 0;
  std::string lastHop_;
};
