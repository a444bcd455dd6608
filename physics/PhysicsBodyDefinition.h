#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"

namespace ZbPhysics {

// A material, shared by reference between the bodies that use it: changing it changes them all.
class PhysicsBodyDefinition {
 public:
  // Sliding friction of ball-ball and ball-cushion contacts; on the world's floor definition the
  // cloth's sliding friction.
  float dynamicFrictionCoefficient = 0.0f;
  // On the floor definition, the cloth's rolling friction.
  float rollingFrictionCoefficient = 0.0f;
  float restitutionCoefficient = 0.0f;
  float dynamicFrictionPriority = 0.0f;
  float coefficientOfRestitutionPriority = 0.0f;
  // Linear decay of the spin about y, radians per second per second.
  float rotationAroundYAxisDragDeceleration = 10.0f;
  // Kept for callers; the engine does not read it.
  float maxFractionOfOriginallyDirectedSpinLeft = 1.0f;
  // Kept for callers; the engine does not read it.
  int32_t radiusFractionAboveCentreOfCollisionPriority = 0;
  // Kept for callers; the engine does not read it, and a clone does not copy it.
  bool shouldRollAlongMotionAfterCollision = false;
  bool applyThrow = false;
  // On a struck static body: the contact lies above the ball's centre.
  bool useHeightOffsetInCollision = false;
  // On a struck body: the contact's height above the ball's centre, as a fraction of its radius.
  float heightOffsetRadiusFactor = 0.4f;
  // Friction a + b e^(-c |v|) with (a, b, c) = frictionCoefficients instead of the fixed coefficient.
  bool useVelocityFriction = false;
  engine::Vector3 frictionCoefficients;

  // A copy of every field but shouldRollAlongMotionAfterCollision, which stays false.
  std::shared_ptr<PhysicsBodyDefinition> Clone() const;

  // The restitution of a when a's priority is strictly higher, otherwise b's (a tie takes b).
  static float Restitution(const PhysicsBodyDefinition& a, const PhysicsBodyDefinition& b);
  // The sliding friction of a when a's priority is strictly higher, otherwise b's.
  static float DynamicFriction(const PhysicsBodyDefinition& a, const PhysicsBodyDefinition& b);
  // The chosen definition's FrictionForVelocity(|v|), chosen by the same rule.
  static float DynamicFriction(const PhysicsBodyDefinition& a, const PhysicsBodyDefinition& b, float v);

  float FrictionForVelocity(float v) const;
};

}  // namespace ZbPhysics
