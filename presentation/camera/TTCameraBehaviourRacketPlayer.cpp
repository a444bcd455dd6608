/*
 * Places the camera for a racket-controlled player in three steps per frame. ReadView gathers the
 * match state into a RacketView, DesiredPose turns that view into a pose without changing any
 * member, and Step moves the camera part of the way there. ball_ and ballInGame_ carry over
 * between frames, which is how a ball that vanished during play is told from one that was not
 * there. Start resets both, so a new run does not inherit the last rally.
 */
#include "presentation/camera/TTCameraBehaviourRacketPlayer.h"

#include "engine/Camera.h"
#include "engine/Json.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "match/ball/PhysicsBall.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/flight/FlightSequence.h"
#include "match/player/TableTennisHumanPlayerRacket.h"
#include "match/table/Table.h"
#include "presentation/camera/CameraBehaviourFields.h"

using engine::Mathf;

void TTCameraBehaviourRacketPlayer::Start(engine::Ref<engine::Camera> cam,
                                          engine::Ref<TTCameraController> camController, TTCameraOptions options) {
  TTCameraBehaviour::Start(std::move(cam), std::move(camController), std::move(options));
  humanPlayer = cameraOptions.player.As<TableTennisHumanPlayerRacket>();
  ball_ = {};
  ballInGame_ = false;
}

// Besides filling the view, this updates ball_ and ballInGame_. It returns nothing without a
// player, and Update then leaves the camera alone.
std::optional<TTCameraBehaviourRacketPlayer::RacketView> TTCameraBehaviourRacketPlayer::ReadView() {
  if (!humanPlayer) return std::nullopt;
  TableTennisHumanPlayerRacket& player = *humanPlayer;
  RacketView view;
  view.tableSide = player.tableSide;
  // Keeps the last known ball when the player no longer refers to one, so the view can still
  // follow it.
  if (player.ball) ball_ = player.ball;
  view.ballExists = static_cast<bool>(ball_);
  // A ball object gone while its last state said it was in play.
  view.ballDestroyedInPlay = !ball_ && ballInGame_;
  view.playerInServe = player.IsInServe();
  if (MatchControllerInterface* m = player.matchInterface()) {
    if (const engine::Ref<TableTennisPlayerBase> other = m->Other(player)) view.opponentInServe = other->IsInServe();
  }
  if (player.racket) view.racketX = player.racket->position().x;
  if (ball_) {
    PhysicsBall& b = *ball_;
    // Stored after ballDestroyedInPlay was worked out, so that test sees the state from the last
    // frame with a ball. While there is no ball the value stays as it was.
    ballInGame_ = b.isBallInGame();
    view.ballPosition = b.position();
    view.ballLastHitByPlayer = b.playerThatHitBall().get() == &player;
    if (const FlightSequence::FlightPlanStage* stage =
            b.flightSequence.GetStageThatStartsFromTableSide(static_cast<float>(view.tableSide))) {
      view.hasStageFromPlayerSide = true;
      // The focus point is either a point on the flight, where a focusPointTime of 0.5 in a stage
      // lasting 0.8 gives time 0.4, or the player's stored highest point after the rebound.
      view.focusPoint = recalculateFocusPoint && stage->flight != nullptr
                            ? stage->flight->PositionAt(focusPointTime * stage->duration)
                            : player.highestPositionAfterRebound;
    }
  }
  return view;
}

void TTCameraBehaviourRacketPlayer::Update() {
  if (const std::optional<RacketView> view = ReadView()) Step(*view);
}

TTCameraBehaviourRacketPlayer::Pose TTCameraBehaviourRacketPlayer::DesiredPose(const RacketView& view,
                                                                               const Pose& current) const {
  const float H = Table::halfLength;
  const float s = static_cast<float>(view.tableSide);
  const float y = Table::tabletopy + camLookAtYDisplace;
  // The base z lies cameraDisplace.z beyond the player's end of the table: with 1, a half length
  // of 1.4 and side -1, it is -2.4.
  const float c = (cameraDisplace.z + H) * s;
  // A positive xtoz moves the camera farther back the more it goes sideways: at 0.5 and x 0.6, the
  // base of -2.4 becomes -2.7.
  auto behind = [&](float x) { return engine::Vector3(x, cameraDisplace.y, c + xtoz * Mathf::Abs(x) * s); };
  engine::Vector3 position;
  engine::Vector3 look;
  // The order of these branches sets their priority: a rally stage outranks the opponent's serve,
  // and a vanished ball counts after both serves.
  if (view.hasStageFromPlayerSide && view.ballExists && !view.playerInServe) {
    // Handing back the current pose holds the camera still after the player's own hit, since Step
    // then has no distance to cover.
    if (view.ballLastHitByPlayer) return current;
    const engine::Vector3 f = view.focusPoint;
    // Measures how far the focus point lies from the player's table end, in table halves. On side
    // 1 with factor 1, half length 1.4 and f.z 1.75, zf is -0.25 if zRange admits it, which puts
    // the camera 0.35 farther back.
    const float zf = Mathf::Clamp(camPosZFactor * (H * s - f.z) / H, zRange.min, zRange.max);
    const float x = f.x * camPosXFactor + cameraDisplace.x;
    position = {x, cameraDisplace.y, c - zf * H + xtoz * Mathf::Abs(x) * s};
    // The look point gets the same z shift as the camera, so the z distance between them stays c.
    look = {x * viewDirectionFactor, y, -zf * H + xtoz * Mathf::Abs(x) * s};
  } else if (view.ballExists && view.playerInServe) {
    const float x = view.ballPosition.x * racketx + cameraDisplace.x;
    position = behind(x);
    look = {view.ballPosition.x * racketx * serveViewDirectionFactor, y, 0.0f};
  } else if (view.opponentInServe) {
    const float x = view.racketX * racketx + cameraDisplace.x;
    position = behind(x);
    look = {view.racketX * racketx * serveViewDirectionFactor, y, 0.0f};
  } else if (view.ballDestroyedInPlay) {
    // With the ball gone the racket guides the camera, scaled once more by racketxReturn.
    const float x = view.racketX * racketx * racketxReturn + cameraDisplace.x;
    position = behind(x);
    look = {view.racketX * racketx * racketxReturn, y, 0.0f};
  } else {
    position = behind(cameraDisplace.x);
    look = {0.0f, y, 0.0f};
  }
  return {position, engine::Quaternion::LookRotation(look - position)};
}

void TTCameraBehaviourRacketPlayer::Step(const RacketView& view) {
  const engine::Ref<engine::Transform> t = cameraTransform();
  if (!t) return;
  const float rate = view.ballDestroyedInPlay ? returnMoveSpeed : moveSpeed;
  const float u = rate * dt();
  // The fraction of the remaining way covered this frame, capped at 1 so a long frame cannot
  // overshoot. A rate of 5 and a step of 0.02 give 0.1.
  const float a = Mathf::Clamp01(u);
  const Pose current{t->position(), t->rotation()};
  const Pose desired = DesiredPose(view, current);
  t->SetPosition(current.position + (desired.position - current.position) * a);
  // Uses the pose after the move because the own-hit branch returns what it is given; the other
  // branches depend on the view alone.
  const Pose after = DesiredPose(view, {t->position(), t->rotation()});
  t->SetRotation(engine::Quaternion::Lerp(t->rotation(), after.rotation, u));
  // Uses the same fraction as the position, so zoom and movement keep pace.
  if (camera) camera->fieldOfView += a * (fov - camera->fieldOfView);
}

void from_json(const nlohmann::json& j, TTCameraBehaviourRacketPlayer& b) {
  using K = TTCameraBehaviourRacketPlayer;
  // The player, ball_ and ballInGame_ are not listed, as they come from Start and ReadView.
  static const engine::json::Fields<K> fields = engine::json::Fields<K>()
                                                    .Include(CameraBehaviourBaseFields())
                                                    .Add("cameraDisplace", &K::cameraDisplace)
                                                    .Add("camLookAtYDisplace", &K::camLookAtYDisplace)
                                                    .Add("camPosZFactor", &K::camPosZFactor)
                                                    .Add("viewDirectionFactor", &K::viewDirectionFactor)
                                                    .Add("camPosXFactor", &K::camPosXFactor)
                                                    .Add("zRange", &K::zRange)
                                                    .Add("racketx", &K::racketx)
                                                    .Add("racketxReturn", &K::racketxReturn)
                                                    .Add("returnMoveSpeed", &K::returnMoveSpeed)
                                                    .Add("xtoz", &K::xtoz)
                                                    .Add("serveViewDirectionFactor", &K::serveViewDirectionFactor)
                                                    .Add("recalculateFocusPoint", &K::recalculateFocusPoint)
                                                    .Add("focusPointTime", &K::focusPointTime);
  fields.Read(j, b);
}
