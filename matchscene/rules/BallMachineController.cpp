/*
 * Turns the shooter head towards a movable look-at point a little each frame, and parents a
 * waiting ball to the mount. PointAt only moves the look-at transform; LateUpdate reads it later
 * and does the turning, carrying the smoothed rotation from frame to frame in prevQuaternion.
 */
#include "matchscene/rules/BallMachineController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "match/ball/PhysicsBall.h"

using engine::Quaternion;
using engine::Vector3;

void BallMachineController::Show() {
  gameObject()->SetActive(true);
  if (shooterHead) prevQuaternion = shooterHead->rotation();
}

engine::Ref<engine::Animator> BallMachineController::animator() {
  if (!animator_) animator_ = GetComponentInChildren<engine::Animator>(true);
  return animator_;
}

void BallMachineController::GetUp() {
  if (engine::Ref<engine::Animator> a = animator()) a->SetTrigger("GetUp");
}

void BallMachineController::MountBall(PhysicsBall& ball) {
  ball.ParentToObject(ballMount ? ballMount : transform());
  ball.SetLocalPosition(Vector3::zero());
}

void BallMachineController::PointAt(Vector3 position) {
  if (lookAtTransform) lookAtTransform->SetPosition(position);
}

void BallMachineController::LateUpdate() {
  if (!shooterHead || !lookAtTransform) return;
  const Vector3 look = lookAtTransform->position() - shooterHead->position();
  // With both transforms at the same place there is no direction to face, so the head keeps its
  // rotation.
  if (look.sqrMagnitude() <= 0.0f) return;
  const Quaternion target = Quaternion::LookRotation(look) * Quaternion::Euler(eulerOffset);
  // Unscaled time keeps the head turning while the game is frozen. A 0.02 s frame covers 0.06 of
  // the remaining turn; the clamp stops a 0.5 s frame at the target.
  const float f = std::clamp(3.0f * engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
  prevQuaternion = Quaternion::Lerp(prevQuaternion, target, f);
  shooterHead->SetRotation(prevQuaternion);
}
