#pragma once

#include <nlohmann/json_fwd.hpp>

#include "presentation/camera/TTCameraBehaviour.h"

// Eases to a fixed observing pose; leaves the field of view alone.
class TTCameraBehaviourObserveAction : public TTCameraBehaviour {
 public:
  engine::Vector3 cameraObservePosition;
  engine::Vector3 cameraObserveRotation;  // Euler degrees

  void Update() override;
  const char* kindName() const override { return "ObserveAction"; }
};

void from_json(const nlohmann::json& j, TTCameraBehaviourObserveAction& b);
