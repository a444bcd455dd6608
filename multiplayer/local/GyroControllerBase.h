#pragma once

#include "engine/Component.h"
#include "engine/math/Quaternion.h"

// The rotation state shared by the stand-alone gyro pair: a phone lying flat as the base pose, a
// horizontal heading correction of the phone and of the driven object, and the reference rotation
// built from them; a target rotation for an attitude, reached by a low-pass step per sample.
class GyroControllerBase : public engine::Component {
 public:
  static constexpr float lowPassFilterFactor = 0.2f;

  bool gyroEnabled = true;
  engine::Quaternion baseIdentity = engine::Quaternion::Euler(90, 0, 0);
  engine::Quaternion baseOrientationRotationFix = engine::Quaternion::identity();
  engine::Quaternion baseOrientation = engine::Quaternion::Euler(90, 0, 0);
  engine::Quaternion calibration = engine::Quaternion::identity();
  engine::Quaternion cameraBase = engine::Quaternion::identity();
  engine::Quaternion referanceRotation = engine::Quaternion::identity();
  bool debug = true;

  void AttachGyro();
  void DetachGyro() { gyroEnabled = false; }
  void ResetBaseOrientation();
  void UpdateCalibration(bool onlyHorizontal);
  void UpdateCameraBaseRotation(bool onlyHorizontal);
  void RecalculateReferenceRotation();
  static engine::Quaternion ConvertRotation(engine::Quaternion q) { return {q.x, q.y, -q.z, -q.w}; }
  static engine::Quaternion GetRotFix() { return engine::Quaternion::identity(); }
  engine::Quaternion TargetFor(engine::Quaternion attitude) const;

  void Start() override { AttachGyro(); }
  void LateUpdate() override;

 protected:
  // The attitude the calibration takes: the device's, or the last sample's.
  virtual engine::Quaternion CurrentAttitude() const = 0;
  virtual int CurrentOrientation() const = 0;
  virtual bool GyroState() const = 0;
  virtual void OnToggleGyro() {}
  virtual void OnToggleController() {}
  // One low-pass step towards the target of the attitude.
  void TurnTowards(engine::Quaternion attitude);
};
