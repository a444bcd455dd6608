#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "physics/PhysicsBody.h"

namespace ZbPhysics {

// A moving object of the physics world (a ball): it supplies its engine body, which the world
// holds too, and after every frame's updates copies the body's pose back to the scene, keeping
// the object's own height.
class ZbPBody : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ZbPhysics.ZbPBody";

  std::shared_ptr<PhysicsBody> body = std::make_shared<PhysicsBody>();
  bool updateTransform = true;
  // Objects whose position and rotation follow the body; empty: this object.
  engine::Ref<engine::Transform> positionUpdateTransform;
  engine::Ref<engine::Transform> rotationUpdateTransform;
  // Skips the next copy once.
  bool skipUpdateForAFrame = false;

  // The body with the shape of this object's shape component; null, with the error
  // "<name> has not got any shape", when there is none.
  std::shared_ptr<PhysicsBody> GetBodyWithShape();
  // The body's pose to the scene: position on the horizontal plane at this object's height.
  void SyncMotorTransform();
  // The same with the pose interpolated between now and fixedDelta later, at t.
  void SyncMotorTransformWithTime(float fixedDelta, float t);

  void LateUpdate() override;

 private:
  void CopyPose(const PhysicsBody::Transform& pose);
};

}  // namespace ZbPhysics
