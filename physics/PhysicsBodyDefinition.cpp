/*
 * Picks the one material that governs a contact between two bodies and reads its restitution or
 * sliding friction; the two values are never blended. The overload with a speed passes it to the
 * chosen material's FrictionForVelocity, which returns the fixed coefficient unless
 * useVelocityFriction is set.
 */
#include "physics/PhysicsBodyDefinition.h"

#include <cmath>

namespace ZbPhysics {

std::shared_ptr<PhysicsBodyDefinition> PhysicsBodyDefinition::Clone() const {
  auto copy = std::make_shared<PhysicsBodyDefinition>(*this);
  copy->shouldRollAlongMotionAfterCollision = false;
  return copy;
}

float PhysicsBodyDefinition::Restitution(const PhysicsBodyDefinition& a, const PhysicsBodyDefinition& b) {
  return a.coefficientOfRestitutionPriority > b.coefficientOfRestitutionPriority ? a.restitutionCoefficient
                                                                                 : b.restitutionCoefficient;
}

float PhysicsBodyDefinition::DynamicFriction(const PhysicsBodyDefinition& a, const PhysicsBodyDefinition& b) {
  return a.dynamicFrictionPriority > b.dynamicFrictionPriority ? a.dynamicFrictionCoefficient
                                                               : b.dynamicFrictionCoefficient;
}

float PhysicsBodyDefinition::DynamicFriction(const PhysicsBodyDefinition& a, const PhysicsBodyDefinition& b, float v) {
  const PhysicsBodyDefinition& chosen = a.dynamicFrictionPriority > b.dynamicFrictionPriority ? a : b;
  return chosen.FrictionForVelocity(std::fabs(v));
}

float PhysicsBodyDefinition::FrictionForVelocity(float v) const {
  if (!useVelocityFriction) return dynamicFrictionCoefficient;
  // With coefficients (0.01, 0.1, 1) friction is 0.11 at rest and about 0.047 at speed 1, and it
  // approaches 0.01 as the speed grows.
  return frictionCoefficients.x + frictionCoefficients.y * std::exp(-frictionCoefficients.z * std::fabs(v));
}

}  // namespace ZbPhysics
