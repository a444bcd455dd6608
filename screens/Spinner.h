#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// Turns a transform about its z axis at a constant rate of the engine's scaled time.
class Spinner : public engine::Component {
 public:
  engine::Ref<engine::Transform> spinnerTransform;
  float speed = 500.0f;
  void Update() override;
};
