#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/math/Vector3.h"
#include "match/controller/MatchCameraInterface.h"
#include "match/controller/TTCameraOptions.h"
#include "presentation/camera/CameraGroupType.h"
#include "presentation/camera/TTCameraBehaviour.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class CameraBehavioursDB;
class MatchBall;

// The match camera: on the object of the scene's engine camera, it runs the database's behaviour
// for the active camera group and gameplay situation, steps it once a frame after the other
// updates (LateUpdate) and relays the match's hit point and serve events to it. It never sets the
// time scale itself; only its behaviours do. Each change of behaviour is logged once
// ("Camera behaviour: <name>").
//
// The players change its situation and send it their hit point through MatchCameraInterface.
class TTCameraController : public engine::Component, public MatchCameraInterface {
 public:
  using GameplayIntervalType = TTCameraBehaviour::GameplayIntervalType;

  // What the camera reads of the match it films; the match controller fills it. Without it the
  // match counts as running at time scale 1 with no ball.
  struct MatchState {
    std::function<bool()> paused;
    std::function<float()> timeScale;
    std::function<engine::Ref<MatchBall>()> ball;
  };

  // Raised when the running behaviour says it is done (the fly-around after its sweep).
  engine::Sink<> onBehaviourDoneNotify() { return onBehaviourDoneNotify_.sink(); }
  CameraGroupType activeGroup = CameraGroupType::Group1;
  GameplayIntervalType activePositionType = GameplayIntervalType::RegularPlayCamera;
  TTCameraOptions cameraOptions;
  // The behaviours; the shared asset when none was set before Awake.
  std::shared_ptr<CameraBehavioursDB> database;

  // The engine camera on this object.
  engine::Ref<engine::Camera> camera() const;
  // The running behaviour (owned by the database); null when none runs.
  TTCameraBehaviour* cameraBehaviour() const { return cameraBehaviour_; }

  void ChangeGameplayInterval(GameplayIntervalType newInterval, TTCameraOptions options) override;
  void ChangeCameraGroup(CameraGroupType newGroup);
  // Picks and restarts the behaviour of the current group, situation and options.
  void Refresh() { InitBehaviour(); }
  // The group of the saved view (modulo the used groups), then InitBehaviour.
  void InitCameraView();
  void InitBehaviour();

  void HitPointUpdate(engine::Vector3 hitPosition, float cameraOffsetSignX, float cameraOffsetSignZ) override;
  void ServeBallPosition(engine::Ref<engine::Transform> ballTransform) override;
  void OnActionWaitDone() override;
  GameplayIntervalType gameplayInterval() const override { return activePositionType; }
  void BehaviourDone();

  void SetMatchState(MatchState state) { matchState_ = std::move(state); }
  bool matchPaused() const;
  float matchTimeScale() const override;
  engine::Ref<MatchBall> matchBall() const;

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Signal<> onBehaviourDoneNotify_;
  TTCameraBehaviour* cameraBehaviour_ = nullptr;
  MatchState matchState_;
  bool logged_ = false;
};
