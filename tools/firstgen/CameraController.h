#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace firstgen {

class CameraBehaviour;

// The first-generation match camera (on the camera's object): either a behaviour drives it every
// frame, or it eases towards a target pose, optionally following an object at a distance.
class CameraController : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FirstGenerationCameraController";
  struct CameraPosition {
    engine::Quaternion rotation = engine::Quaternion::identity();
    engine::Vector3 position;
    float fov = 60.0f;
  };

  std::shared_ptr<CameraBehaviour> cameraBehaviour;
  float fovLandscape = 40.0f;
  float fovPortrait = 60.0f;
  float normalSpeed = 10.0f;
  float speed = 10.0f;
  engine::Vector3 targetPosition;
  engine::Quaternion targetRotation = engine::Quaternion::identity();
  float targetFOV = 60.0f;
  engine::Ref<engine::Transform> followTransform;
  engine::Vector3 followStart;
  float maxDistanceFromFollowStart = 0.0f;
  float followDistance = 0.0f;
  float followDelayTime = 0.0f;
  engine::Vector3 initialPosition;
  engine::Quaternion initialRotation = engine::Quaternion::identity();
  float initialFOV = 60.0f;

  engine::Ref<engine::Camera> camera() const;
  void SetCameraBehaviour(std::shared_ptr<CameraBehaviour> behaviour, bool instant);
  void StopFollowing();
  void StartFollowing(engine::Ref<engine::Transform> target, float delay);
  void StartFollowing(engine::Ref<engine::Transform> target, float distance, float fov, float maxDistanceFromStart,
                      float delay);
  void SetTarget(engine::Vector3 position, engine::Quaternion rotation, float fov);
  void SetTarget(engine::Vector3 position, engine::Quaternion rotation, float fov, float newSpeed);
  void SetTarget(int savedPositionIndex);
  void SetTargetInstant(engine::Vector3 position, engine::Quaternion rotation, float fov);
  void SetTargetInstant(int savedPositionIndex);
  static int SavePosition(const CameraPosition& pose);
  static CameraPosition SavedPosition(int index);
  void SetIdleTransform(engine::Vector3 position, engine::Quaternion rotation);
  void UpdateFov();

  void Awake() override;
  void Update() override;

 private:
  static std::vector<CameraPosition>& Saved();
};

// A developer component that pans its object over the ground plane while the pointer drags.
class MoveCamera : public engine::Component {
 public:
  engine::Ref<engine::Camera> camera;
  bool trackingTouch = false;
  engine::Vector3 startTouchPosition;
  engine::Vector3 cameraStartPosition;
  engine::Plane ground;

  // Where the camera's ray through the point meets the ground; the origin when it does not.
  engine::Vector3 MouseToGroundPosition(engine::Vector3 screenPoint) const;
  void Awake() override;
  void Update() override;
};

}  // namespace firstgen
