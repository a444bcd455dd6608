#pragma once

#include "engine/Component.h"
#include "engine/math/Vector3.h"

// Turns its object every frame to face away from the main camera.
class RotateTowardsCamera : public engine::Component {
 public:
  engine::Vector3 up = engine::Vector3(0, 1, 0);
  void Update() override;
};
