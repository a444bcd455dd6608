#pragma once

#include <nlohmann/json_fwd.hpp>

#include "presentation/camera/TTCameraBehaviour.h"

// Stands off the human player's predicted hit point, at a fixed height, at least
// minZTableLength table halves from the net; the controller hands it the hit point while it runs.
class TTCameraBehaviourFollowPosition : public TTCameraBehaviour {
 public:
  engine::Vector3 cameraOffset;
  engine::Vector3 rotation;  // Euler degrees
  float minZTableLength = 1.0f;
  // Run-time: the last hit point update (kept from the last use until the next one).
  engine::Vector3 hitPosition;
  float cameraOffsetSignX = 0.0f;
  float cameraOffsetSignZ = 0.0f;

  void Start(engine::Ref<engine::Camera> cam, engine::Ref<TTCameraController> camController,
             TTCameraOptions options) override;
  void Update() override;
  void SetupUpdate(engine::Vector3 newHitPosition, float signX, float signZ);
  void OnHitPointUpdate(engine::Vector3 hit, float signX, float signZ) override { SetupUpdate(hit, signX, signZ); }
  engine::Vector3 DesiredPosition() override;
  const char* kindName() const override { return "FollowPosition"; }
};

void from_json(const nlohmann::json& j, TTCameraBehaviourFollowPosition& b);
