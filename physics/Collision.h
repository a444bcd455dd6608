#pragma once

#include <string_view>

#include "engine/math/Vector3.h"
#include "physics/AABBBounds.h"
#include "physics/PhysicsBody.h"

namespace ZbPhysics {

// Records passed between detection, resolution and stepping. They hold bodies by plain pointer:
// they live within one step, while the world's lists keep the bodies alive.

// A body and where it will be at the end of the swept span.
struct ColliderBody {
  PhysicsBody* body = nullptr;
  PhysicsBody::Transform nextTransform;

  // The body's swept ground box; all zero without a shape.
  AABBBounds bounds() const;
};

// One side of a collision.
struct CollidingBody {
  PhysicsBody* body = nullptr;
  PhysicsBody::Transform transformAtCollision;
  PhysicsBody::MotionParams motionBeforeCollision;
  // The motion after the collision.
  PhysicsBody::MotionParams motionResolution;
  // The pose to keep after the collision.
  PhysicsBody::Transform transformResolution;
  bool useMassMult = false;
  float massMult = 0.0f;

  // No body, identity poses, zero motions.
  static CollidingBody identity();
  // The shape's mass, times massMult when useMassMult.
  float mass() const;
  // Copies the body's motion into motionBeforeCollision (when there is a body).
  void SetMotionBeforCollision();
  // Writes transformResolution and motionResolution into the body.
  void ApplyResolution();
};

// Two bodies that meet within a swept span. A cleared record (every field zero or false, as a
// default-constructed one) is no collision.
struct Collision {
  CollidingBody body1;
  CollidingBody body2;
  bool isColliding = false;
  // The point of contact at the time of impact.
  engine::Vector3 collisionPoint;
  // Fraction of the swept span at which the bodies touch, 0 to 1.
  float timeOfImpact = 0.0f;
  // Set by an onCollision handler to skip the resolution.
  bool isCanceled = false;

  // Both sides CollidingBody::identity(), isColliding true, the rest zero.
  static Collision indentity();

  PhysicsBody* collidingBody1() const { return body1.body; }
  PhysicsBody* collidingBody2() const { return body2.body; }
  void setCollidingBody1(PhysicsBody* body) { body1.body = body; }
  void setCollidingBody2(PhysicsBody* body) { body2.body = body; }
  engine::Vector3 collidingBody1PositionAtCollision() const { return body1.transformAtCollision.position; }
  engine::Vector3 collidingBody2PositionAtCollision() const { return body2.transformAtCollision.position; }
  void setCollidingBody1PositionAtCollision(engine::Vector3 p) { body1.transformAtCollision.position = p; }
  void setCollidingBody2PositionAtCollision(engine::Vector3 p) { body2.transformAtCollision.position = p; }

  void SetMotionsBeforeCollisions() {
    body1.SetMotionBeforCollision();
    body2.SetMotionBeforCollision();
  }
  // body1 when its body has the tag, otherwise body2 (without testing it).
  CollidingBody& CollidingBodyForTag(std::string_view tag);
  bool ContainsTag(std::string_view tag) const;
  // body1 when its body is b, otherwise body2.
  CollidingBody& CollidingBodyForBody(const PhysicsBody* b);
  // body2 when body1's body is b, otherwise body1.
  CollidingBody& OtherCollidingBody(const PhysicsBody* b);
  // Fills both sides' resolutions (CollisionResolution::ResolveCollision3) without applying them.
  void ResolveCollision();
  // The same, then ApplyResolution on body1 and on body2.
  void ResolveCollisionAndApply();
  bool ContainsBody(const PhysicsBody* b) const { return body1.body == b || body2.body == b; }
  PhysicsBody* OtherBody(const PhysicsBody* b) const { return body1.body == b ? body2.body : body1.body; }
};

struct ContactBody {
  PhysicsBody* body = nullptr;
};

// Two dynamic balls that touch or overlap.
struct Contact {
  ContactBody body1;
  ContactBody body2;
};

}  // namespace ZbPhysics
