/*
 * Turns an object to follow a device attitude, relative to a base pose and headings captured when
 * the gyro is attached. Attaching builds the base orientation, the calibration, the camera base
 * and finally the reference rotation; each later step combines them into a target and moves the
 * object part of the way there. A debug panel shows this state and offers some of the steps as
 * buttons.
 */
#include "multiplayer/local/GyroControllerBase.h"

#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "ui/ImmediateGui.h"

using engine::Quaternion;
using engine::Vector3;

void GyroControllerBase::AttachGyro() {
  gyroEnabled = true;
  // The order matters: the calibration reads the rotation fix set by this reset, and the reference
  // rotation is built from the base orientation and the calibration, so it comes last.
  ResetBaseOrientation();
  UpdateCalibration(true);
  UpdateCameraBaseRotation(true);
  RecalculateReferenceRotation();
}

void GyroControllerBase::ResetBaseOrientation() {
  baseOrientationRotationFix = GetRotFix();
  baseOrientation = baseOrientationRotationFix * baseIdentity;
}

void GyroControllerBase::UpdateCalibration(bool onlyHorizontal) {
  const Quaternion a = CurrentAttitude();
  if (!onlyHorizontal) {
    calibration = a;
    return;
  }
  const Vector3 f = a * Vector3(0, 0, -1);
  const Vector3 flat(f.x, f.y, 0);
  // An identity attitude gives f = (0, 0, -1), which flattens to zero and has no heading to align
  // with, so the correction falls back to identity.
  if (flat.sqrMagnitude() < 1e-10f) {
    calibration = Quaternion::identity();
  } else {
    calibration = Quaternion::FromToRotation(baseOrientationRotationFix * Vector3::up(), flat);
  }
}

void GyroControllerBase::UpdateCameraBaseRotation(bool onlyHorizontal) {
  if (!onlyHorizontal) {
    cameraBase = transform()->rotation();
    return;
  }
  const Vector3 f = transform()->forward();
  // The object's heading lies in the x-z plane, while the attitude's is taken in x-y, before
  // ConvertRotation is applied.
  const Vector3 flat(f.x, 0, f.z);
  cameraBase =
      flat.sqrMagnitude() < 1e-10f ? Quaternion::identity() : Quaternion::FromToRotation(Vector3::forward(), flat);
}

void GyroControllerBase::RecalculateReferenceRotation() {
  referanceRotation = Quaternion::Inverse(baseOrientation) * Quaternion::Inverse(calibration);
}

Quaternion GyroControllerBase::TargetFor(Quaternion attitude) const {
  // An attitude equal to calibration * baseOrientation cancels to identity; ConvertRotation turns
  // that into (0, 0, 0, -1), which is the same rotation, so the target is then cameraBase.
  return cameraBase * ConvertRotation(referanceRotation * attitude) * GetRotFix();
}

void GyroControllerBase::TurnTowards(Quaternion attitude) {
  // Each call covers a fifth of the remaining angle: 10 degrees off becomes 8, then 6.4. The step
  // is per call and not scaled by time.
  transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), TargetFor(attitude), lowPassFilterFactor));
}

void GyroControllerBase::LateUpdate() {
  if (!debug) return;
  using ui::ImmediateGui;
  ImmediateGui::Label("Orientation: " + std::to_string(CurrentOrientation()));
  ImmediateGui::Label("Calibration: " + calibration.ToString());
  ImmediateGui::Label("Camera base: " + cameraBase.ToString());
  ImmediateGui::Label("input.gyro.attitude: " + CurrentAttitude().ToString());
  ImmediateGui::Label("transform.rotation: " + transform()->rotation().ToString());
  if (ImmediateGui::Button(std::string("On/off gyro: ") + (GyroState() ? "True" : "False"), 100)) OnToggleGyro();
  if (ImmediateGui::Button(std::string("On/off gyro controller: ") + (gyroEnabled ? "True" : "False"), 100)) {
    OnToggleController();
  }
  if (ImmediateGui::Button("Update gyro calibration (Horizontal only)", 80)) UpdateCalibration(true);
  if (ImmediateGui::Button("Update camera base rotation (Horizontal only)", 80)) UpdateCameraBaseRotation(true);
  if (ImmediateGui::Button("Reset base orientation", 80)) ResetBaseOrientation();
  if (ImmediateGui::Button("Reset camera rotation", 80)) transform()->SetRotation(Quaternion::identity());
}
