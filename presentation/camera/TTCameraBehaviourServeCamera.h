#pragma once

#include <nlohmann/json_fwd.hpp>

#include "presentation/camera/TTCameraBehaviour.h"

// Stands at a fixed offset from the serving human player, rising and falling with the tossed
// ball, and aims at a point that shifts with the ball. Needs a human player in the options.
class TTCameraBehaviourServeCamera : public TTCameraBehaviour {
 public:
  engine::Vector3 offsetFromPlayer;
  engine::Vector3 lookAtPosition;
  float offsetYScale = 0.0f;
  float lookAtScale = 0.0f;
  float offsetXScale = 0.0f;
  // Run-time.
  engine::Ref<TableTennisHumanPlayer> humanPlayer;

  void Start(engine::Ref<engine::Camera> cam, engine::Ref<TTCameraController> camController,
             TTCameraOptions options) override;
  void Update() override;
  const char* kindName() const override { return "ServeCamera"; }
};

void from_json(const nlohmann::json& j, TTCameraBehaviourServeCamera& b);
