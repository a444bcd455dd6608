#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "physics/PhysicsBodyDefinition.h"

namespace ZbPhysics {

// A world's gravity and cloth (PhysicsWorld::PhysicsConstants).
class PhysicsConstants {
 public:
  // Kept for callers; the engine does not read it.
  float airDensity = 1.2f;
  // Only the size of its y component is read.
  engine::Vector3 gravity{0.0f, -9.81f, 0.0f};
  // The cloth: its dynamicFrictionCoefficient slides, its rollingFrictionCoefficient rolls.
  std::shared_ptr<PhysicsBodyDefinition> floorPhysicsDefinitions = std::make_shared<PhysicsBodyDefinition>();
};

}  // namespace ZbPhysics
