#pragma once

#include <nlohmann/json_fwd.hpp>

#include "presentation/camera/TTCameraBehaviour.h"

// Moves into place, then flies round an ellipse about the vertical axis through the table's
// centre, turning with it; raises the controller's onBehaviourDoneNotify once the angle has swept
// sweepAngleBeforeDone (and in every later frame). No field-of-view step.
class TTCameraBehaviourFlyAroundObject : public TTCameraBehaviour {
 public:
  engine::Vector3 ellipseCentre;  // only sets the starting angle
  float zSemiAxis = 0.0f;
  float xSemiAxis = 0.0f;
  float moveIntoPositionSpeed = 0.0f;    // per second
  float baseCircleRotationSpeed = 0.0f;  // degrees per second
  engine::Vector3 initialPos;
  engine::Vector3 initialRot;     // Euler degrees
  float currentAngleWrtZ = 0.0f;  // run-time: radians from +z
  float numericTol = 0.01f;
  float sweepAngleBeforeDone = 0.0f;  // radians
  // Run-time.
  bool hasStartedFly = false;
  float angleForFullRevolution = 0.0f;  // radians

  void Start(engine::Ref<engine::Camera> cam, engine::Ref<TTCameraController> camController,
             TTCameraOptions options) override;
  void Update() override;
  void FlyAroundCourt();
  const char* kindName() const override { return "FlyAroundObject"; }
};

void from_json(const nlohmann::json& j, TTCameraBehaviourFlyAroundObject& b);
