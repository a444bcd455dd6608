/*
 * Joins a physics body to its scene object: the shape goes from the object's component to the
 * body, and the pose comes back each frame.
 */
#include "physics/scene/ZbPBody.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "physics/MathEx.h"
#include "physics/scene/ZbPShape.h"

namespace ZbPhysics {

std::shared_ptr<PhysicsBody> ZbPBody::GetBodyWithShape() {
  const engine::Ref<ZbPShape> shapeComponent = GetComponent<ZbPShape>();
  std::shared_ptr<Shape> shape = shapeComponent ? shapeComponent->shape() : nullptr;
  if (!shape || !body) {
    engine::Log::Error(name() + " has not got any shape");
    return nullptr;
  }
  // The shape is set anew on every call, so the body takes whatever the component supplies at that
  // time.
  body->shape = std::move(shape);
  return body;
}

void ZbPBody::CopyPose(const PhysicsBody::Transform& pose) {
  // The height comes from this object even when another transform receives the position.
  const float height = transform()->position().y;
  engine::Transform& positionTarget = positionUpdateTransform ? *positionUpdateTransform : *transform();
  engine::Transform& rotationTarget = rotationUpdateTransform ? *rotationUpdateTransform : *transform();
  positionTarget.SetPosition(ZbPhysicsVector3Ex::OnGround(pose.position, height));
  rotationTarget.SetRotation(pose.rotation);
}

void ZbPBody::SyncMotorTransform() {
  if (body) CopyPose(body->currentTransform);
}

void ZbPBody::SyncMotorTransformWithTime(float fixedDelta, float t) {
  if (!body) return;
  CopyPose(PhysicsBody::Transform::Lerp(body->currentTransform, body->TransformAfterDelta(fixedDelta), t));
}

void ZbPBody::LateUpdate() {
  // The flag is used up even when updateTransform is off, so it never carries over to a later
  // frame.
  if (skipUpdateForAFrame) {
    skipUpdateForAFrame = false;
    return;
  }
  if (updateTransform) SyncMotorTransform();
}

}  // namespace ZbPhysics
