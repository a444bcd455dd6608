#pragma once

#include <nlohmann/json_fwd.hpp>

#include "presentation/camera/TTCameraBehaviour.h"

// Cuts close to the options' player and eases round to a pose at an angle and distance from where
// it stood at the start, looking at its "HEAD" part (the world origin without one). Needs a player.
class TTCameraBehaviourZoomToPlayer : public TTCameraBehaviour {
 public:
  engine::Vector3 initialPositionOffset;
  float angle = 0.0f;  // degrees
  float horizontalDistance = 0.0f;
  float height = 0.0f;
  engine::Vector3 lookAtOffset;
  // Run-time.
  engine::Vector3 posToAim;
  engine::Vector3 facePosition;

  void Start(engine::Ref<engine::Camera> cam, engine::Ref<TTCameraController> camController,
             TTCameraOptions options) override;
  void Update() override;
  const char* kindName() const override { return "ZoomToPlayer"; }

 private:
  engine::Vector3 FindFace() const;
};

void from_json(const nlohmann::json& j, TTCameraBehaviourZoomToPlayer& b);
