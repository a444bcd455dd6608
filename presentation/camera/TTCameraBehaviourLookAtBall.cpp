/*
 * Runs a timed camera shot from a clock that Start sets to zero and Update advances while the
 * match is not paused. Update first gates on the delay, then sets the time scale, builds a target
 * from startPosition and hands it to the inherited easing helpers. The camera position hangs on
 * that stored point while the view direction follows the live ball, so the ball can travel through
 * the shot.
 */
#include "presentation/camera/TTCameraBehaviourLookAtBall.h"

#include "engine/Json.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/ball/MatchBall.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "presentation/camera/CameraBehaviourFields.h"

engine::Vector3 TTCameraBehaviourLookAtBall::BallPosition() const {
  const engine::Ref<MatchBall> ball = matchBall();
  return ball ? ball->transform()->position() : engine::Vector3::zero();
}

void TTCameraBehaviourLookAtBall::Start(engine::Ref<engine::Camera> cam, engine::Ref<TTCameraController> camController,
                                        TTCameraOptions options) {
  TTCameraBehaviour::Start(std::move(cam), std::move(camController), std::move(options));
  humanPlayer = optionsHumanPlayer();
  startPosition = BallPosition();
  time = 0.0f;
}

void TTCameraBehaviourLookAtBall::Update() {
  // Without a human player there is no table side to place the camera on, so the clock does not
  // run either.
  if (!humanPlayer) return;
  const float d = cameraOptions.useDelay ? cameraOptions.delay : delay;
  if (!matchPaused()) {
    const float old = time;
    time = old + dt();
    if (time < d) return;
    // True in the one frame that crosses the delay. With a delay of 0 it is not reached, since old
    // starts at 0, and the position taken in Start stands.
    if (old < d) startPosition = BallPosition();
    // With a delay of 0.5 and a duration of 1, timeScale applies from 0.5 to 1.5 on the clock,
    // then the match's own scale is put back.
    if (slowDownTime) engine::Time::SetTimeScale(time - d >= duration ? matchTimeScale() : timeScale);
  }
  const float s = static_cast<float>(humanPlayer->tableSide);
  // Mirrors the sideways offset by the ball's half: an offset of 2 puts the camera at -2.5 for a
  // ball at -0.5.
  const float sx = startPosition.x >= 0.0f ? offsetFromStart.x : -offsetFromStart.x;
  // The y offset is an absolute height, as the ball's own height is not added.
  const engine::Vector3 target{sx + startPosition.x, offsetFromStart.y, offsetFromStart.z * s + startPosition.z};
  const engine::Vector3 look = BallPosition() + lookAtOffset;
  const engine::Ref<engine::Transform> t = cameraTransform();
  if (movePosition) {
    EasePosition(target);
    // Aims from the target, not from the moving camera, so the rotation settles on the final view.
    // The branch below keeps the camera in place and so aims from where it stands.
    if (moveRotation) EaseRotation(engine::Quaternion::LookRotation(look - target));
  } else if (moveRotation && t) {
    EaseRotation(engine::Quaternion::LookRotation(look - t->position()));
  }
  EaseFieldOfView();
  if (time - d > totalDuration && cameraOptions.onDone) {
    // The action may change the situation and end this behaviour: nothing follows it.
    const TTCameraOptions::OnDone onDone = cameraOptions.onDone;
    // Called through the local copy, which stays valid if the action replaces cameraOptions.
    onDone();
  }
}

void from_json(const nlohmann::json& j, TTCameraBehaviourLookAtBall& b) {
  using K = TTCameraBehaviourLookAtBall;
  // Built on the first call and shared by later ones. Run-time members are left out, so reading
  // JSON does not touch them.
  static const engine::json::Fields<K> fields = engine::json::Fields<K>()
                                                    .Include(CameraBehaviourBaseFields())
                                                    .Add("offsetFromStart", &K::offsetFromStart)
                                                    .Add("lookAtOffset", &K::lookAtOffset)
                                                    .Add("movePosition", &K::movePosition)
                                                    .Add("moveRotation", &K::moveRotation)
                                                    .Add("slowDownTime", &K::slowDownTime)
                                                    .Add("delay", &K::delay)
                                                    .Add("timeScale", &K::timeScale)
                                                    .Add("duration", &K::duration)
                                                    .Add("totalDuration", &K::totalDuration);
  fields.Read(j, b);
}
