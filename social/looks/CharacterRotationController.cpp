#include "social/looks/CharacterRotationController.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "ui/InputControl.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

Vector3 Direction(Vector3 v) { return v.magnitude() > 0.00001f ? v / v.magnitude() : Vector3(); }

}  // namespace

void CharacterRotationController::SetRotationEnabled(engine::Ref<engine::Camera> camera,
                                                     engine::Ref<engine::Transform> transform,
                                                     const RotationControllerSettings* newSettings, bool isEnabled) {
  if (newSettings) settings = *newSettings;
  engine::Log::Info("Set Rotation Enabled");
  displayCamera = std::move(camera);
  rotationTransform = std::move(transform);
  ++bindings;
  if (rotationTransform) {
    startPosition = rotationTransform->position();
    startRotation = rotationTransform->rotation();
    const Vector3 character = playerModel ? playerModel->transform()->position() : Vector3();
    const Vector3 v = Flat(character - startPosition);
    const Vector3 f = rotationTransform->forward();
    const float along = Vector3::Dot(Direction(f), Direction(v));
    // The point on the line of sight as far along the horizontal direction to the character as
    // the character itself; the start position when the two do not meet.
    lookAtPoint = std::fabs(along) > 0.00001f ? startPosition + f * (v.magnitude() / along) : startPosition;
  }
  if (!isEnabled && rotationTransform) {
    engine::Log::Info("transform to rotate " + rotationTransform->ToString() + " displayCamera " +
                      (displayCamera ? displayCamera->ToString() : std::string("null")));
    if (displayCamera) {
      displayCamera->transform()->SetPosition(rotationTransform->position());
      displayCamera->transform()->SetRotation(rotationTransform->rotation());
    }
  }
  enableRotation = isEnabled;
  rotStarted = false;
  rot = Vector3();
  rotVelocity = Vector3();
}

void CharacterRotationController::RotateAround(engine::Transform& t, Vector3 start, Quaternion startRot,
                                               Vector3 aroundPoint, Quaternion rotation, float extension) {
  const Vector3 o = start - aroundPoint;
  t.SetPosition(aroundPoint + rotation * (o + Direction(o) * extension));
  t.SetRotation(rotation * startRot);
}

void CharacterRotationController::Update() {
  const Vector3 pointer = engine::Input::mousePosition();
  if (ui::InputControl::activeButtonDown() && enableRotation) {
    const Vector3 v = displayCamera ? displayCamera->ScreenToViewportPoint(pointer) : Vector3(-1, -1, -1);
    const auto in01 = [](float c) { return c >= 0.0f && c <= 1.0f; };
    rotStarted = in01(v.x) && in01(v.y) && in01(v.z);
    inPoint = pointer;
  }
  if (!enableRotation) {
    rotStarted = false;
  } else if (rotStarted) {
    curPoint = pointer;
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    const float height = static_cast<float>(std::max(1, engine::Screen::height()));
    rotVelocity.x = (curPoint.x - inPoint.x) * 360.0f / width;
    rotVelocity.y = (curPoint.y - inPoint.y) * 90.0f / height;
  }
  if (!ui::InputControl::activeMouseButton() && enableRotation) {
    rotStarted = false;
    rotVelocity = rotVelocity / friction;
  }
  if (std::fabs(rotVelocity.x) > 0.2f || std::fabs(rotVelocity.y) > 0.2f) {
    rot = rot + rotVelocity;
    if (settings.useVerticalLimits) rot.y = settings.verticalAngleLimits.Clamp(rot.y);
    if (settings.useHorizontalLimits) rot.x = settings.horizontalAngleLimits.Clamp(rot.x);
    inPoint = curPoint;
    const float extension = settings.extension.Lerp(settings.extensionAngleRange.InverseLerp(rot.y));
    const Vector3 d = Flat(lookAtPoint - startPosition);
    const Vector3 axis = Vector3::Cross(d, Vector3::up());
    const Quaternion q = Quaternion::AngleAxis(rot.x, Vector3::up()) * Quaternion::AngleAxis(rot.y, axis);
    if (displayCamera)
      RotateAround(*displayCamera->transform(), startPosition, startRotation, lookAtPoint, q, extension);
    if (rotationTransform) RotateAround(*rotationTransform, startPosition, startRotation, lookAtPoint, q, extension);
  }
  if (!displayCamera || !rotationTransform) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform& camera = *displayCamera->transform();
  camera.SetPosition(
      Vector3::Lerp(camera.position(), rotationTransform->position(), std::clamp(cameraMoveSpeed * dt, 0.0f, 1.0f)));
  camera.SetRotation(Quaternion::Lerp(camera.rotation(), rotationTransform->rotation(),
                                      std::clamp(cameraRotationSpeed * dt, 0.0f, 1.0f)));
}
