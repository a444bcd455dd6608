#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/math/FloatRange.h"
#include "presentation/camera/TTCameraBehaviour.h"

// The rally camera behind the human player: follows its hit point (or its position) from behind,
// at least minDistance table halves from the net, higher the farther back it stands, looking down
// the table. Needs a human player in the options.
class TTCameraBehaviourPlayCamera : public TTCameraBehaviour {
 public:
  engine::Vector3 offsetFromHitPoint;
  FloatRange distanceRange;  // in table halves
  float minDistance = 1.0f;  // in table halves
  FloatRange heightRange;
  engine::Vector3 lookAtPoint;
  float lookStraightStrength = 1.0f;
  bool usePlayerPosition = false;
  // Run-time.
  engine::Ref<TableTennisHumanPlayer> humanPlayer;
  bool updateWhenBallNotGoingTowardsPlayer = false;
  bool useOrigPositionForOffset = false;

  void Start(engine::Ref<engine::Camera> cam, engine::Ref<TTCameraController> camController,
             TTCameraOptions options) override;
  void Update() override;
  // Eases towards the pose for the ground point p.
  void UpdateCameras(engine::Vector3 p);
  const char* kindName() const override { return "PlayCamera"; }
};

void from_json(const nlohmann::json& j, TTCameraBehaviourPlayCamera& b);
