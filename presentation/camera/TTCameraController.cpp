/*
 * Chooses which camera behaviour runs and drives it. A change of situation, group or saved view
 * ends in InitBehaviour, which looks up the behaviour for the current group and situation, ends
 * the old one if it differs and starts the new one with the current options. LateUpdate then steps
 * whichever behaviour is running. Match queries go through optional callbacks with defaults for
 * when none is set.
 */
#include "presentation/camera/TTCameraController.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/ball/MatchBall.h"
#include "presentation/camera/CameraBehavioursDB.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"

engine::Ref<engine::Camera> TTCameraController::camera() const { return gameObject()->GetComponent<engine::Camera>(); }

void TTCameraController::Awake() {
  if (!database) database = CameraBehavioursDB::instance();
  if (!database) engine::Log::Error("The match camera has no camera behaviours (CameraBehavioursDB)");
  // Runs for the default group first; InitCameraView then applies the saved view and starts again.
  // Without a database InitCameraView returns early, so this call is the one that logs the missing
  // behaviour.
  InitBehaviour();
  InitCameraView();
}

void TTCameraController::LateUpdate() {
  if (cameraBehaviour_ != nullptr) cameraBehaviour_->Update();
}

void TTCameraController::ChangeGameplayInterval(GameplayIntervalType newInterval, TTCameraOptions options) {
  activePositionType = newInterval;
  cameraOptions = std::move(options);
  InitBehaviour();
}

void TTCameraController::ChangeCameraGroup(CameraGroupType newGroup) {
  activeGroup = newGroup;
  InitBehaviour();
}

void TTCameraController::InitCameraView() {
  if (!database) return;
  const std::vector<CameraGroupType> groups = database->UsedCameraGroupTypes();
  if (groups.empty()) {
    engine::Log::Error("No camera behaviour belongs to a camera group; the camera keeps the default view " +
                       CameraGroupName(activeGroup));
  } else {
    const int view = ZbPlayerSettings::instance().Model().usedCameraView;
    const int n = static_cast<int>(groups.size());
    // The second modulo keeps negative views in range, as % keeps the sign in C++: view -1 with 3
    // groups gives -1 + 3 = 2, and view 7 gives 1.
    activeGroup = groups[static_cast<std::size_t>(((view % n) + n) % n)];
  }
  InitBehaviour();
}

void TTCameraController::InitBehaviour() {
  TTCameraBehaviour* old = cameraBehaviour_;
  TTCameraBehaviour* next = database ? database->GetCameraBehaviour(activeGroup, activePositionType) : nullptr;
  cameraBehaviour_ = next;
  // The old behaviour ends before the next one starts, so its clean-up cannot undo what Start sets
  // up. A behaviour that stays is restarted without OnEnd.
  if (old != nullptr && old != next) old->OnEnd();
  // The logged_ flag lets the first pass report even when it goes from no behaviour to no
  // behaviour, where old and next are equal.
  if (old != next || !logged_) {
    logged_ = true;
    if (next != nullptr) {
      engine::Log::Info({"Camera behaviour: ", next->displayName()});
    } else {
      engine::Log::Warning("Camera behaviour: none for " + TTCameraBehaviour::IntervalName(activePositionType) +
                           " in " + CameraGroupName(activeGroup));
    }
  }
  if (next == nullptr) return;
  // Also reached when the behaviour is unchanged, so that it receives the new options.
  next->Start(camera(), engine::Ref<TTCameraController>(this), cameraOptions);
}

void TTCameraController::HitPointUpdate(engine::Vector3 hitPosition, float cameraOffsetSignX, float cameraOffsetSignZ) {
  if (cameraBehaviour_ != nullptr)
    cameraBehaviour_->OnHitPointUpdate(hitPosition, cameraOffsetSignX, cameraOffsetSignZ);
}

// No behaviour waits on the serve's ball or the end of a wait.
void TTCameraController::ServeBallPosition(engine::Ref<engine::Transform> /*ballTransform*/) {}

void TTCameraController::OnActionWaitDone() {}

void TTCameraController::BehaviourDone() { onBehaviourDoneNotify_.Raise(); }

bool TTCameraController::matchPaused() const { return matchState_.paused && matchState_.paused(); }

float TTCameraController::matchTimeScale() const { return matchState_.timeScale ? matchState_.timeScale() : 1.0f; }

engine::Ref<MatchBall> TTCameraController::matchBall() const {
  return matchState_.ball ? matchState_.ball() : engine::Ref<MatchBall>();
}
