#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "match/controller/MatchCameraInterface.h"
#include "match/controller/TTCameraOptions.h"
#include "presentation/camera/CameraGroupType.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class MatchBall;
class TTCameraController;
class TableTennisHumanPlayer;

// One authored camera behaviour: the situations and camera groups it serves, its easing rates
// and target field of view. Each kind derives from it with its own fields, Start and Update.
// A behaviour is one shared object of the database: every Start overwrites its run-time fields.
class TTCameraBehaviour {
 public:
  // The gameplay situation the match camera is in.
  using GameplayIntervalType = ::GameplayIntervalType;
  static constexpr int kGameplayIntervalTypeCount = 15;
  // The value's name ("WinShot"); the number as text outside the list.
  static std::string IntervalName(GameplayIntervalType type);

  virtual ~TTCameraBehaviour() = default;

  // Shown in the log when the behaviour becomes active.
  std::string name;
  GameplayIntervalType gameIntervalType = GameplayIntervalType::ServeCamera;
  std::vector<GameplayIntervalType> additionalTypes;
  std::vector<CameraGroupType> supportedGroups;
  float moveSpeed = 4.0f;      // position easing rate per second
  float rotationSpeed = 4.0f;  // rotation and field-of-view easing rate per second
  float fov = 50.0f;           // target vertical field of view, degrees

  // Run-time, set by Start.
  engine::Ref<engine::Camera> camera;
  engine::Ref<TTCameraController> cameraController;
  TTCameraOptions cameraOptions;

  bool IsGameIntervalSupported(GameplayIntervalType type) const;
  bool IsGroupSupported(CameraGroupType group) const;

  // Stores the camera, the controller and the options; every kind calls it first.
  virtual void Start(engine::Ref<engine::Camera> cam, engine::Ref<TTCameraController> camController,
                     TTCameraOptions options);
  virtual void Update() {}
  // The behaviour is replaced by another: with a player in the options and the match not paused,
  // the engine's time scale goes back to the match's (undoing a slow motion).
  virtual void OnEnd();
  virtual engine::Quaternion DesiredRotation() { return engine::Quaternion::identity(); }
  virtual engine::Vector3 DesiredPosition() { return engine::Vector3::zero(); }
  // The human player's predicted hit point, with the signs of the camera's offset, while this
  // behaviour runs.
  virtual void OnHitPointUpdate(engine::Vector3 /*hitPosition*/, float /*signX*/, float /*signZ*/) {}

  // The kind's name for log lines ("StaticCamera").
  virtual const char* kindName() const = 0;
  // The name, else the kind's name.
  std::string_view displayName() const { return name.empty() ? std::string_view(kindName()) : std::string_view(name); }

 protected:
  // Real seconds since the previous frame: the camera keeps its pace in slow motion and pause.
  static float dt();
  // The driven camera's transform; empty without a camera.
  engine::Ref<engine::Transform> cameraTransform() const;
  // The options' player when it is a touch-controlled human player.
  engine::Ref<TableTennisHumanPlayer> optionsHumanPlayer() const;
  // The match's ball through the controller; empty without one.
  engine::Ref<MatchBall> matchBall() const;
  bool matchPaused() const;
  float matchTimeScale() const;

  // The standard easing steps towards a target (rates moveSpeed and rotationSpeed).
  void EasePosition(engine::Vector3 target);
  void EaseRotation(engine::Quaternion target);
  void EaseFieldOfView();
  void StandardEase(engine::Vector3 position, engine::Quaternion rotation);
};
