/*
 * Places the match camera, and separately lets a pointer drag pan an object over the ground. Each
 * frame the controller hands over to a behaviour if one is set; otherwise it eases position,
 * rotation and field of view towards a target pose, which following an object keeps rewriting.
 * Setting a target pose drops both the behaviour and the followed object, so that neither
 * overrides it. Saved poses sit in one list shared by all controllers and are addressed by index.
 */
#include "tools/firstgen/CameraController.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Ray.h"
#include "tools/firstgen/CameraBehaviour.h"

using engine::Quaternion;
using engine::Vector3;

namespace firstgen {

// Created on first use and kept until the program ends. Poses are only ever appended, so an index
// handed out stays valid.
std::vector<CameraController::CameraPosition>& CameraController::Saved() {
  static std::vector<CameraPosition> saved;
  return saved;
}

engine::Ref<engine::Camera> CameraController::camera() const { return GetComponent<engine::Camera>(); }

void CameraController::Awake() {
  // The target starts as the object's own pose; otherwise the first Update would begin easing
  // towards the default one at the origin.
  targetPosition = initialPosition = transform()->position();
  targetRotation = initialRotation = transform()->rotation();
  const engine::Ref<engine::Camera> cam = camera();
  targetFOV = initialFOV = cam ? cam->fieldOfView : targetFOV;
}

void CameraController::SetCameraBehaviour(std::shared_ptr<CameraBehaviour> behaviour, bool instant) {
  // A null behaviour gives control back to the easing in Update, which heads for the last target
  // pose. The followed object is left as it was.
  cameraBehaviour = std::move(behaviour);
  if (cameraBehaviour) cameraBehaviour->Start(camera(), instant);
}

void CameraController::StopFollowing() {
  // The target pose is not touched, so the camera still eases to the last point computed while
  // following.
  followTransform = {};
  cameraBehaviour.reset();
}

void CameraController::StartFollowing(engine::Ref<engine::Transform> target, float delay) {
  const engine::Ref<engine::Camera> cam = camera();
  // Keeps the current field of view, a distance of 1.5, and a limit of 100 from the starting
  // point.
  StartFollowing(target, 1.5f, cam ? cam->fieldOfView : targetFOV, 100.0f, delay);
}

void CameraController::StartFollowing(engine::Ref<engine::Transform> target, float distance, float fov,
                                      float maxDistanceFromStart, float delay) {
  speed = normalSpeed;
  followDelayTime = delay;
  followTransform = target;
  // The limit on how far the camera may travel is measured from here, not from the target. A
  // behaviour that is set stays in charge, and the delay does not count down until it is gone.
  followStart = transform()->position();
  maxDistanceFromFollowStart = maxDistanceFromStart;
  targetFOV = fov;
  followDistance = distance;
}

void CameraController::SetTarget(Vector3 position, Quaternion rotation, float fov) {
  SetTarget(position, rotation, fov, normalSpeed);
}

void CameraController::SetTarget(Vector3 position, Quaternion rotation, float fov, float newSpeed) {
  speed = newSpeed;
  followTransform = {};
  cameraBehaviour.reset();
  targetPosition = position;
  targetRotation = rotation;
  targetFOV = fov;
}

void CameraController::SetTarget(int index) {
  // A bad index is logged and yields the default pose, so the camera then heads for the origin
  // with a field of view of 60.
  const CameraPosition pose = SavedPosition(index);
  SetTarget(pose.position, pose.rotation, pose.fov, normalSpeed);
}

void CameraController::SetTargetInstant(Vector3 position, Quaternion rotation, float fov) {
  followTransform = {};
  cameraBehaviour.reset();
  // The target is written as well as the transform; with the old target left in place, the next
  // Update would ease the camera away again.
  targetPosition = position;
  targetRotation = rotation;
  targetFOV = fov;
  transform()->SetPositionAndRotation(position, rotation);
  if (const engine::Ref<engine::Camera> cam = camera()) cam->fieldOfView = fov;
}

void CameraController::SetTargetInstant(int index) {
  const CameraPosition pose = SavedPosition(index);
  SetTargetInstant(pose.position, pose.rotation, pose.fov);
}

int CameraController::SavePosition(const CameraPosition& pose) {
  Saved().push_back(pose);
  // The index of the pose just added: the first one saved gets 0.
  return static_cast<int>(Saved().size()) - 1;
}

CameraController::CameraPosition CameraController::SavedPosition(int index) {
  if (index < 0 || index >= static_cast<int>(Saved().size())) {
    engine::Log::Error("CameraController: no saved camera position " + std::to_string(index));
    return {};
  }
  // Returned by value, because a later SavePosition may reallocate the list and leave a reference
  // dangling.
  return Saved()[static_cast<size_t>(index)];
}

void CameraController::SetIdleTransform(Vector3 position, Quaternion rotation) {
  // Only the stored idle pose changes; the camera does not move.
  initialPosition = position;
  initialRotation = rotation;
}

void CameraController::UpdateFov() {
  const engine::Ref<engine::Camera> cam = camera();
  if (!cam) return;
  // A square screen counts as portrait.
  const float target = engine::Screen::width() > engine::Screen::height() ? fovLandscape : fovPortrait;
  cam->fieldOfView += (target - cam->fieldOfView) * std::clamp(engine::Time::deltaTime() * speed, 0.0f, 1.0f);
}

void CameraController::Update() {
  if (cameraBehaviour) {
    cameraBehaviour->Update();
    return;
  }
  const float dt = engine::Time::deltaTime();
  followDelayTime = std::max(0.0f, followDelayTime - dt);
  const auto t = transform();
  if (followTransform && followDelayTime <= 0.0f) {
    const Vector3 target = followTransform->position();
    const Vector3 here = t->position();
    // Following acts only while the camera is within its travel limit and farther from the target
    // than followDistance. Otherwise the last target position stands, so the camera does not back
    // off when the object comes closer.
    if ((here - followStart).magnitude() < maxDistanceFromFollowStart && (here - target).magnitude() > followDistance) {
      const Vector3 away = here - target;
      const float length = away.magnitude();
      // A point at followDistance from the object, on the line towards the camera: for an object 5
      // away and a distance of 1.5, the camera is sent 3.5 closer. The length test avoids dividing
      // by zero when the two coincide.
      targetPosition = target + (length > 1e-5f ? away / length : Vector3::zero()) * followDistance;
    }
  }
  // Limited to 1 so that a long frame lands on the target instead of overshooting it.
  const float a = std::clamp(dt * speed, 0.0f, 1.0f);
  t->SetPosition(Vector3::Lerp(t->position(), targetPosition, a));
  t->SetRotation(Quaternion::Lerp(t->rotation(), targetRotation, dt * speed));
  if (const engine::Ref<engine::Camera> cam = camera()) cam->fieldOfView += (targetFOV - cam->fieldOfView) * a;
}

Vector3 MoveCamera::MouseToGroundPosition(Vector3 screenPoint) const {
  if (!camera) return Vector3::zero();
  const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  float enter = 0.0f;
  if (!ground.Raycast(ray, enter)) return Vector3::zero();
  return ray.GetPoint(enter);
}

void MoveCamera::Awake() {
  // An upward normal at distance 0 is the horizontal plane y = 0.
  ground.normal = Vector3::up();
  ground.distance = 0.0f;
}

void MoveCamera::Update() {
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::Log::Info("Tracking touch");
    trackingTouch = true;
    // Both anchors are taken once, at the press. Each later frame adds the whole drag to the
    // starting position, so rounding does not build up from frame to frame.
    startTouchPosition = MouseToGroundPosition(engine::Input::mousePosition());
    cameraStartPosition = transform()->position();
  }
  // Checked before the move, so the object stays put in the frame of the release.
  if (engine::Input::GetMouseButtonUp(0)) trackingTouch = false;
  if (trackingTouch) {
    Vector3 delta = MouseToGroundPosition(engine::Input::mousePosition()) - startTouchPosition;
    // Keeps the object at the height it had at the press.
    delta.y = 0.0f;
    transform()->SetPosition(cameraStartPosition + delta);
  }
}

}  // namespace firstgen
