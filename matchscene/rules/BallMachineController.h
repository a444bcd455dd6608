#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class PhysicsBall;

// The ball machine of the hit-targets training: a head that turns smoothly towards its look-at
// point, a mount that holds the next ball, and a "GetUp" animation.
class BallMachineController : public engine::Component {
 public:
  engine::Ref<engine::Transform> shooterHead;      // the head that turns
  engine::Ref<engine::Transform> lookAtTransform;  // the point the head turns to
  engine::Vector3 eulerOffset;                     // degrees added to the head's aim
  engine::Ref<engine::Transform> ballMount;        // where a ball sits before it is fired
  engine::Quaternion prevQuaternion = engine::Quaternion::identity();

  // Activates the machine and starts smoothing from the head's current rotation.
  void Show();
  void GetUp();
  // Holds the ball at the mount.
  void MountBall(PhysicsBall& ball);
  void PointAt(engine::Vector3 position);
  // The skeletal animation of the machine, found on first use; null when it has none.
  engine::Ref<engine::Animator> animator();

  void LateUpdate() override;

 private:
  engine::Ref<engine::Animator> animator_;
};
