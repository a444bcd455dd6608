#pragma once

#include <nlohmann/json_fwd.hpp>

#include "presentation/camera/TTCameraBehaviour.h"

// Waits on a transform (the ball held for a serve): eases to an offset from where it rests, then,
// once the wait is done, to a second offset from where it was at that moment. Without a wait
// transform it leaves the camera alone.
class TTCameraBehaviourPrepareForAction : public TTCameraBehaviour {
 public:
  engine::Vector3 initialPosOffsetFromBallAtStart;
  engine::Vector3 finalPosOffsetFromBallAtStart;
  engine::Vector3 initialRotation;       // Euler degrees
  engine::Vector3 finalRotation;         // Euler degrees
  float waitMovementSensitivity = 0.0f;  // metres
  // Run-time.
  engine::Ref<engine::Transform> waitTransform;
  bool isWaitDone = false;
  engine::Vector3 positionAtWaitDone;
  engine::Vector3 waitPosition;

  void Start(engine::Ref<engine::Camera> cam, engine::Ref<TTCameraController> camController,
             TTCameraOptions options) override;
  void Update() override;
  void SetWaitTransformAtStart(engine::Ref<engine::Transform> transform);
  void WaitDone();
  const char* kindName() const override { return "PrepareForAction"; }
};

void from_json(const nlohmann::json& j, TTCameraBehaviourPrepareForAction& b);
