#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

// A camera component that nothing drives: it finds the main camera and keeps the positions it is
// given; UpdateCamera moves nothing.
class CameraPositioningController : public engine::Component {
 public:
  engine::Vector3 hitPosition;
  engine::Vector3 playerPositionWhenHit;
  engine::Ref<engine::Camera> camera;
  engine::Vector3 cameraOffset;
  float cameraDamp = 1.0f;
  float cameraSpeed = 3.0f;

  void UpdateCamera() {}
  void SetPositionInfo(engine::Vector3 newHitPosition, engine::Vector3 newPlayerPositionWhenHit) {
    hitPosition = newHitPosition;
    playerPositionWhenHit = newPlayerPositionWhenHit;
  }

  void Awake() override;
};
