#pragma once

#include "engine/math/Vector3.h"
#include "physics/Collision.h"

namespace ZbPhysics {

// Turns a detected collision into new motion: the normal impulse with restitution, a cushion's
// height offset that puts spin on a ball, the friction of the touching surfaces with its
// optional throw, and the exchange of horizontal spin. Nothing here changes a body: the results
// are written into the collision record, which CollidingBody::ApplyResolution applies.
//
// Beyond the plain formulas: a dynamic ball that strikes a static body listed first in the pair
// is resolved as the reverse order would be (it would otherwise stop dead); and two balls whose
// centres coincide take their normal along the relative velocity, else along x.
class CollisionResolution {
 public:
  struct LinearImpulseResult {
    // Spin change about the horizontal axis n x down, radians per second.
    float angularSpeedChange = 0.0f;
    // The first body's normal speed after the impact.
    float vn1 = 0.0f;

    engine::Vector3 GetAngularVelocityChange(engine::Vector3 normal) const {
      return engine::Vector3::Cross(normal, engine::Vector3::down()) * angularSpeedChange;
    }
  };

  // Fills both sides' motionResolution and transformResolution.
  static void ResolveCollision3(Collision& collision);
  // The normal impulse for cb1 of normal speeds un1 (its own) and un2 (the other side's).
  static LinearImpulseResult ResolveLinearImpulse(const CollidingBody& cb1, const CollidingBody& cb2, float un1,
                                                  float un2);
  // The normal of a collision: from body1's centre at impact towards the contact, or for
  // coincident centres along the relative velocity, else along x. Always of unit length in the
  // ground plane.
  static engine::Vector3 CollisionNormal(const Collision& collision);
};

}  // namespace ZbPhysics
