/*
 * Carries a collision record from detection to the bodies: it picks sides by tag or body, hands
 * the record to CollisionResolution, and writes the resolved poses and motions back. Bodies change
 * only in ApplyResolution, so a record can be resolved and inspected first. Applying needs a
 * resolution filled in beforehand, as it copies whatever the record holds.
 */
#include "physics/Collision.h"

#include "physics/CollisionResolution.h"
#include "physics/Shape.h"

namespace ZbPhysics {

AABBBounds ColliderBody::bounds() const {
  // The box without a shape is a point, not an empty box, so CanCollide can still find it
  // overlapping another.
  if (body == nullptr || !body->shape) return {};
  return body->shape->GetBounds(body->currentTransform, nextTransform);
}

CollidingBody CollidingBody::identity() {
  CollidingBody side;
  side.transformAtCollision = PhysicsBody::Transform::Identity();
  side.transformResolution = PhysicsBody::Transform::Identity();
  return side;
}

float CollidingBody::mass() const {
  if (body == nullptr || !body->shape) return 0.0f;
  // With a shape mass of 2 and a massMult of 1.5 this gives 3; the shape itself keeps its 2.
  return useMassMult ? body->shape->mass * massMult : body->shape->mass;
}

void CollidingBody::SetMotionBeforCollision() {
  if (body != nullptr) motionBeforeCollision = body->myMotion;
}

void CollidingBody::ApplyResolution() {
  if (body == nullptr) return;
  body->currentTransform = transformResolution;
  body->myMotion = motionResolution;
}

Collision Collision::indentity() {
  Collision c;
  c.body1 = CollidingBody::identity();
  c.body2 = CollidingBody::identity();
  c.isColliding = true;
  return c;
}

CollidingBody& Collision::CollidingBodyForTag(std::string_view tag) {
  // When both bodies carry the tag, body1 wins.
  return body1.body != nullptr && body1.body->tag == tag ? body1 : body2;
}

bool Collision::ContainsTag(std::string_view tag) const {
  return (body1.body != nullptr && body1.body->tag == tag) || (body2.body != nullptr && body2.body->tag == tag);
}

CollidingBody& Collision::CollidingBodyForBody(const PhysicsBody* b) { return body1.body == b ? body1 : body2; }

CollidingBody& Collision::OtherCollidingBody(const PhysicsBody* b) { return body1.body == b ? body2 : body1; }

void Collision::ResolveCollision() { CollisionResolution::ResolveCollision3(*this); }

void Collision::ResolveCollisionAndApply() {
  // Both sides are resolved before either body is written.
  ResolveCollision();
  body1.ApplyResolution();
  body2.ApplyResolution();
}

}  // namespace ZbPhysics
