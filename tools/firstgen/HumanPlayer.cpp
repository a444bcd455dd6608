/*
 * Turns finger movement into paddle movement and paddle contacts into strokes. Update reads the
 * input, moves the paddle and records the path in gestureTracker, advances the serve toss, and
 * then looks for a contact, which DoHitBall turns into a stroke after a short pause. The
 * controller decides which ball is in play by calling StartServe, ReceiveServe and ReceiveBall,
 * and without a ball no contact is looked for. The autopilot shares the same contact and stroke
 * code but replaces the finger with coroutines and a made-up velocity. Positions along the table
 * are multiplied by tableSide (-1 or +1), so that one set of comparisons serves both ends.
 */
#include "tools/firstgen/HumanPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "match/flight/ParabolicFlight.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/table/Table.h"
#include "presentation/camera/CameraButton.h"
#include "presentation/camera/CameraSettings.h"
#include "presentation/hud/BallMarker.h"
#include "presentation/hud/MatchUI.h"
#include "shell/HeadlessMatch.h"
#include "tools/firstgen/AreaMarker.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/CameraBehaviour.h"
#include "tools/firstgen/CameraController.h"
#include "tools/firstgen/GameStartScript.h"
#include "tools/firstgen/MatchController.h"
#include "tools/firstgen/MultiplayerMatchController.h"
#include "ui/InputControl.h"
#include "ui/Label.h"

using engine::Quaternion;
using engine::Vector3;

namespace firstgen {

namespace {
#if TT_DEVELOPER_BUILD
constexpr bool kDeveloperBuild = true;
#else
constexpr bool kDeveloperBuild = false;
#endif
// Writes to a debug label if the display has one at that index; a missing match, display or label
// is silently skipped, so callers need no checks.
void SetLabel(const MatchController* match, size_t index, const std::string& text) {
  if (match == nullptr || !match->ui || match->ui->debugLabels.size() <= index) return;
  if (const engine::Ref<ui::Label>& label = match->ui->debugLabels[index]) label->SetText(text);
}
}  // namespace

Vector3 HumanPlayer::racketPos() const { return racket ? racket->position() : Vector3::zero(); }

const RacketSettings::Racket& HumanPlayer::racketDef() const {
  const RacketSettings::Racket* current = RacketSettings::CurrentRacket();
  // With no current racket the default-constructed definition stands in, so the returned reference
  // is always usable.
  return current != nullptr ? *current : fallback_;
}

// Prefers the match's own camera and falls back to the main one. The result can still be null,
// which ToWorldPositionFromScreenPoint checks.
const engine::Camera* HumanPlayer::cam() const {
  const engine::Ref<CameraController> controller = match ? match->cameraController() : engine::Ref<CameraController>();
  if (controller && controller->camera()) return controller->camera().get();
  return engine::Camera::main().get();
}

void HumanPlayer::Init(int tag, int side, engine::Ref<MatchController> controller) {
  // Auto play is the headless match's, and otherwise a switch of the developer build only.
  autoPilot = TableTennisHumanPlayer::AutopilotRequested() && (kDeveloperBuild || HeadlessMatch::Requested());
  PlayerBase::Init(tag, side, controller);
  if (!racket) {
    racket = engine::GameObject::Create("Paddle", transform())->transform();
    // A paddle made here starts behind this player's table edge, at 1.2 half-lengths from the net,
    // and 0.2 above the table top, the height of the move plane below.
    racket->SetPosition({0.0f, Table::tabletopy + 0.2f, 1.2f * Table::halfLength * static_cast<float>(side)});
  }
  movePlane.normal = Vector3::up();
  // The distance is the negated height because points on the plane satisfy normal · p + distance =
  // 0, which with an upward normal gives y = tabletopy + 0.2.
  movePlane.distance = -(Table::tabletopy + 0.2f);
  gestureTracker.MaxQueueSize = 20;
  gestureTracker.minDistance = 0.0f;
  gestureTracker.minDistanceScreen = 0.0f;
  if (fire) fire->SetActive(false);
  if (areaMarker) {
    areaMarker->SetOwningPlayer(engine::Ref<PlayerBase>(this));
    // A meter already set on the marker is kept; the starter's only fills an empty slot.
    if (match && match->starter && !areaMarker->fireUI) areaMarker->fireUI = match->starter->fireMeter;
  }
  if (match && match->ui && match->ui->cameraButton) {
    cameraChanged_ = match->ui->cameraButton->onCameraChanged().Connect(engine::Ref<engine::Object>(this),
                                                                        [this] { OnCameraChanged(); });
  }
  // Called once by hand so that a camera is set up before the button is first used.
  OnCameraChanged();
}

void HumanPlayer::OnCameraChanged() {
  const engine::Ref<CameraController> controller = match ? match->cameraController() : engine::Ref<CameraController>();
  if (!controller) return;
  const CameraSettings::HumanCamera* entry = nullptr;
  // The button's current choice comes first, then the first camera in the settings. If neither
  // exists the controller keeps the behaviour it has.
  if (match->ui && match->ui->cameraButton) entry = match->ui->cameraButton->currentCameraBehaviour();
  const std::shared_ptr<CameraSettings> settings = CameraSettings::instance();
  if (entry == nullptr && settings && !settings->humanCameras.empty()) entry = &settings->humanCameras.front();
  if (entry == nullptr) return;
  auto behaviour = std::make_shared<HumanPlayerCamera>(*entry);
  behaviour->humanPlayer = engine::Ref<HumanPlayer>(this);
  controller->SetCameraBehaviour(behaviour, false);
}

void HumanPlayer::HideMarkers() {
  if (match && match->ui && match->ui->ballMarker) match->ui->ballMarker->Hide();
}

Vector3 HumanPlayer::ToWorldPositionFromScreenPoint(Vector3 screenPoint) const {
  const engine::Camera* camera = cam();
  if (camera == nullptr) return Vector3::zero();
  const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
  float enter = 0.0f;
  // Zero doubles as "no point", for a missing camera as well as for a ray that misses the plane.
  // MoveRacketToPos relies on this to ignore such samples.
  if (!movePlane.Raycast(ray, enter)) return Vector3::zero();
  Vector3 hit = ray.GetPoint(enter);
  const float side = static_cast<float>(tableSide);
  // Keeps the paddle on its own half and at least a tenth of the half-length from the net. For
  // side -1 and a half-length of 1.5, a hit at z = 0.4 or z = -0.05 becomes z = -0.15.
  if (SignZeroPositive(hit.z) != side || std::fabs(hit.z) < 0.1f * Table::halfLength) {
    hit.z = 0.1f * Table::halfLength * side;
  }
  return hit;
}

void HumanPlayer::MoveRacketToPos(Vector3 screenPoint) {
  const Vector3 w = ToWorldPositionFromScreenPoint(screenPoint);
  if (w.sqrMagnitude() < 1e-10f) return;
  const float dt = engine::Time::deltaTime();
  // If the last sample's frame took over four times as long as the current one, the path is
  // dropped, so a hitch doesn't distort the measured speed.
  if (gestureTracker.Count() > 0 && gestureTracker.fingerPosQueue.back().deltaTime > 4.0f * dt) gestureTracker.Clear();
  gestureTracker.AddPos(FingerPos{w, screenPoint, dt, time});
  if (!racket) return;
  // Only the paddle's x is limited, to two half-widths either side; the tracker above has already
  // stored the unclamped point.
  racket->SetPosition({std::clamp(w.x, -2.0f * Table::halfwidth, 2.0f * Table::halfwidth), w.y, w.z});
  const float ballX = ball ? ball->position().x : racketPos().x;
  const float dx = ballX - racketPos().x;
  // The turn is eased: at a frame time of 0.01 it covers 20 * 0.01 = 0.2 of the remaining angle.
  // The tilt depends on how far the ball lies to the side of the paddle.
  racket->SetRotation(Quaternion::Lerp(racket->rotation(), PaddleTilt(dx), 20.0f * dt));
}

void HumanPlayer::Update() {
  const float dt = engine::Time::deltaTime();
  if (input.GetIsButtonDown()) {
    buttonDown = true;
    // Press and release both empty the path, so a stroke never mixes samples from two separate
    // touches.
    gestureTracker.Clear();
  } else if (input.GetIsButtonUp()) {
    buttonDown = false;
    gestureTracker.Clear();
  }
  time += dt;
  if (buttonDown) MoveRacketToPos(input.MousePosition());
  if (ball) {
    // The toss moves first, because the contact check reads the ball position and the pull-back
    // distance that it updates.
    if (isInServe) UpdateServeBall();
    CheckIfHitBall();
  }
  // Stored after the check, which needs the ball position of the previous frame to see whether
  // paddle and ball have passed each other.
  if (ball) ballPrevious_ = ball->position();
}

void HumanPlayer::StartServe(engine::Ref<Ball> incoming) {
  ball = incoming;
  if (!ball) return;
  ShowTargetArea();
  ball->TakeBall();
  hitBall = false;
  isInServe = true;
  // The pull-back is measured afresh for each serve; a value left from the last one would let the
  // paddle strike at once.
  maxDistanceBehindBallInServe = 0.0f;
  const float side = static_cast<float>(tableSide);
  ballLandingPos = {0.0f, Table::tabletopy, Table::halfLength * side};
  HideMarkers();
  const Vector3 p = racketPos();
  const Vector3 start{std::clamp(p.x, -Table::halfwidth, Table::halfwidth), Table::tabletopy, p.z};
  ball->SetPosition(start);
  ballPrevious_ = start;
  // The arc starts and ends at table height and peaks 0.3 above it; UpdateServeBall repeats it
  // until the ball is struck.
  serveFlight.Fire(start, ParabolicFlight::initialVelocityForSimpleCase(start, start, Table::tabletopy + 0.3f),
                   engine::Physics::gravity);
  HideFire();
  if (autoPilot) {
    StopAllCoroutines();
    // StopAllCoroutines can end DoHitBall during its wait, before it clears this flag. Left set,
    // the flag would block every later contact check.
    inHitBall = false;
    StartCoroutine(MoveToPos({0.0f, p.y, Table::halfLength * side * 1.3f}, 30.0f));
    StartCoroutine(AutoServe());
  }
}

engine::Routine HumanPlayer::AutoServe() {
  co_await engine::WaitForSeconds{0.5f};
  // The ball may have been struck or taken away during the wait, so both conditions are tested
  // again.
  if (ball && isInServe) HitBall();
}

void HumanPlayer::UpdateServeBall() {
  if (!ball) return;
  const float dt = engine::Time::deltaTime();
  const Vector3 v = CalculateVelocityFromGestureTracker();
  const Vector3 b = ball->position();
  // The ball follows the paddle sideways more slowly during a fast swing, so a swipe can leave it
  // behind. At finger speed 0 the rate is 4 * dt; from speed 2 upwards it is 1 * dt.
  const float rate = std::clamp((4.0f - 3.0f * std::min(0.5f * v.magnitude(), 1.0f)) * dt, 0.0f, 1.0f);
  const float x = std::clamp(b.x + (racketPos().x - b.x) * rate, -Table::halfwidth, Table::halfwidth);
  const float period = 2.0f * serveFlight.apexTime();
  float t = serveFlight.timeOfFlight + dt;
  // Wraps the clock so the toss loops. With an apex at 0.25 the period is 0.5, and t = 0.55
  // becomes 0.05. A zero period would divide by zero, hence the test.
  if (period > 0.0f) t -= period * std::floor(t / period);
  serveFlight.timeOfFlight = t;
  const float side = static_cast<float>(tableSide);
  ball->SetPosition({x, serveFlight.Position(t).y, Table::halfLength * side});
  // Remembers the furthest the paddle has been behind the table edge during this serve. It never
  // shrinks, so the later forward swing doesn't undo the pull-back.
  maxDistanceBehindBallInServe =
      std::max(maxDistanceBehindBallInServe, side * (racketPos().z - Table::halfLength * side));
}

void HumanPlayer::CheckIfHitBall() {
  if (!ball || inHitBall) return;
  const float radius = ball->myRadius;
  const BallFlightPlan& plan = ball->flightPlan;
  if (isInServe) {
    // A serve counts only once the paddle has been drawn back at least 1.1 ball radii behind the
    // edge; otherwise a paddle resting at the ball would serve it by itself.
    if (maxDistanceBehindBallInServe < 1.1f * radius) return;
  } else {
    // No volleys: the ball can't be struck before it has landed.
    if (plan.flightTime < plan.timeToLand) return;
    if (plan.reboundStage != nullptr) {
      const GravityFlight& rebound = plan.reboundStage->flight;
      const float secondLanding = 2.0f * rebound.apexTime();
      // After the rebound comes down on the table a second time, the ball is out of reach. Twice
      // the apex time is when the rebound arc returns to its starting height.
      if (Table::IsPosOnTable(rebound.Position(secondLanding)) &&
          plan.flightTime > plan.GetDurationTillStage(plan.reboundStage) + secondLanding) {
        return;
      }
    }
  }
  Vector3 cur = racketPos();
  Vector3 prev = cur;
  float dt = engine::Time::deltaTime();
  if (gestureTracker.Count() > 0) {
    const auto& queue = gestureTracker.fingerPosQueue;
    cur = queue.back().pos;
    prev = queue.size() >= 2 ? queue[queue.size() - 2].pos : cur;
    dt = queue.back().deltaTime;
  }
  // Speed is in table half-widths per second. A paddle at 0.5 or faster may register a contact
  // from seven ball radii away instead of one, since it can cover that distance in few frames.
  const float speed = dt > 0.0f ? (prev - cur).magnitude() / dt / Table::halfwidth : 0.0f;
  const float reach = speed < 0.5f ? radius : 7.0f * radius;
  const float side = static_cast<float>(tableSide);
  const Vector3 b = ball->position();
  // Both values say how far the paddle is behind the ball, a in the previous frame and gap now. A
  // contact needs the distance to shrink: 0.10 before and 0.02 now qualifies. With an empty path
  // prev equals cur, so the ball's own approach does the closing.
  const float a = side * (prev.z - ballPrevious_.z);
  const float gap = side * (cur.z - b.z);
  if (a > gap && gap <= reach && a >= -radius && std::fabs(b.y - cur.y) <= 2.403736f &&
      std::fabs(b.x - cur.x) <= racketDef().paddleWidth * 0.5714794f) {
    hitBall = true;
  }
  // hitBall carries a contact found early over to later frames, and the stroke waits until the
  // ball is within one radius.
  if (gap <= radius && hitBall) {
    hitBall = false;
    // Stops the flight so the ball stays at the contact point while DoHitBall waits.
    ball->flightPlan.active = false;
    ball->MakeKinematic();
    StartCoroutine(DoHitBall());
  }
}

engine::Routine HumanPlayer::DoHitBall() {
  inHitBall = true;
  // Measured in unscaled time, so the pause at contact lasts equally long at any match speed.
  // inHitBall keeps CheckIfHitBall from starting a second stroke meanwhile.
  const float until = engine::Time::unscaledTime() + 0.03f;
  while (engine::Time::unscaledTime() < until) co_await engine::NextFrame{};
  HitBall();
  inHitBall = false;
}

Vector3 HumanPlayer::CalculateVelocityFromGestureTracker() {
  const float side = static_cast<float>(tableSide);
  // The autopilot has no finger path, so it swipes from the ball towards the middle of the
  // opponent's half at a random share of the racket's top finger speed.
  if (autoPilot) {
    const RacketSettings::Racket& def = racketDef();
    const float top = def.topFingerSpeed();
    const float speed = top * engine::Random::Range(autoSpeed.min, autoSpeed.max);
    const Vector3 from = ball ? ball->position() : racketPos();
    const Vector3 to{0.0f, from.y, -0.5f * Table::halfLength * side};
    const Vector3 d = to - from;
    return d.magnitude() > 1e-5f ? d.normalized() * speed : Vector3::zero();
  }
  const auto& queue = gestureTracker.fingerPosQueue;
  if (queue.size() < 2) {
    SetLabel(match.get(), 0, "Speed: 0");
    SetLabel(match.get(), 1, "Count: " + std::to_string(queue.size()));
    return Vector3::zero();
  }
  Vector3 sum;
  int pairs = 0;
  for (size_t i = queue.size() - 1; i >= 1; --i) {
    // Screen points are projected again through the present camera instead of using the stored
    // world points, so camera movement between samples isn't counted as finger speed.
    const Vector3 newer = ToWorldPositionFromScreenPoint(queue[i].screenPos);
    const Vector3 older = ToWorldPositionFromScreenPoint(queue[i - 1].screenPos);
    const Vector3 d = newer - older;
    // A paused frame (no time) adds no speed.
    if (queue[i].deltaTime > 0.0f) sum = sum + d / queue[i].deltaTime;
    ++pairs;
    const float length = d.magnitude();
    const float dz = length > 1e-5f ? d.z / length : 0.0f;
    // Walking back from the newest sample, the loop stops where the finger was moving away from
    // the net, so an earlier back-swing stays out of the average. At least three pairs are taken
    // first, which keeps one jittery sample from ending it.
    if (std::fabs(dz) > 0.2f && SignZeroPositive(dz) == side && pairs >= 3) break;
  }
  const Vector3 velocity = pairs > 0 ? sum / static_cast<float>(pairs) : Vector3::zero();
  SetLabel(
      match.get(), 0,
      "Speed: " + std::to_string(velocity.magnitude()) + " m: " + std::to_string(velocity.magnitude() / Table::length));
  SetLabel(match.get(), 1, "Count: " + std::to_string(pairs));
  return velocity;
}

void HumanPlayer::HitBall() {
  if (!ball) return;
  // Held locally so the steps after PlayerBase::HitBall work on the ball that was struck, even if
  // the member changes during the call.
  const engine::Ref<Ball> struck = ball;
  const bool serve = isInServe;
  if (serve) {
    const Vector3 b = struck->position();
    // A toss can be below the paddle at contact; lifting the ball makes the serve start at paddle
    // height or higher.
    if (b.y < racketPos().y) struck->SetPosition({b.x, racketPos().y, b.z});
  }
  // Must be read before gestureTracker.Clear below, which discards the path it is computed from.
  const Vector3 velocity = CalculateVelocityFromGestureTracker();
  isInServe = false;
  HideMarkers();
  if (fire) fire->SetActive(false);
  gestureTracker.Clear();
  bool fired = false;
  HitBallParams shot = racketDef().Shot(velocity, tableSide, struck->position(), serve, markerHits, fired);
  shot.isServe = serve;
  // Raised again only for the base class call, so that it sees whether this stroke is a serve.
  isInServe = serve;
  PlayerBase::HitBall(shot);
  isInServe = false;
  hitBall = false;
  if (!struck) return;
  if (areaMarker) areaMarker->BallHit(*struck);
  // Online, the controller has set the lag scale of the stroke.
  if (match && match.As<MultiplayerMatchController>()) return;
  BallFlightPlan& plan = struck->flightPlan;
  const float d = plan.reboundStage != nullptr ? plan.GetDurationTillStage(plan.reboundStage) : plan.GetTotalDuration();
  const float scale = engine::Time::timeScale();
  // Slows the flight so that it lasts longer by the ping time. With d = 0.9, a ping of 45 and a
  // scale of 1, the factor is 0.9 / 0.945, about 0.95.
  if (scale > 0.0f && d > 0.0f) plan.timeScale = d / (d + pingTime * 0.001f / scale);
}

void HumanPlayer::ShowTargetArea() {
  if (areaMarker && areaMarker->state.type == AreaMarkerStateType::NotDisplaying) areaMarker->ShowOnRandomPos();
}

void HumanPlayer::ReceiveServe() {
  PlayerBase::ReceiveServe();
  ShowTargetArea();
  // Dropping the ball switches off contact checks until ReceiveBall hands over the served one.
  ball = {};
  ballLandingPos = {0.0f, Table::tabletopy, Table::halfLength * static_cast<float>(tableSide)};
  HideMarkers();
  HideFire();
  hitBall = false;
}

void HumanPlayer::ReceiveBall(engine::Ref<Ball> incoming) {
  ball = incoming;
  hitBall = false;
  if (!ball) return;
  // Without this, the first contact check would compare against a position from an earlier rally.
  ballPrevious_ = ball->position();
  const BallFlightPlan& plan = ball->flightPlan;
  ballLandingPos = plan.landingPos;
  if (plan.reboundStage != nullptr) {
    highestPositionAfterRebound = plan.reboundStage->flight.Position(plan.reboundStage->flight.apexTime());
  }
  if (autoPilot && Table::IsPosOnTable(plan.landingPos)) {
    StopAllCoroutines();
    inHitBall = false;
    if (const FlightPlanStage* last = plan.LastStage()) {
      // The paddle aims for the highest point of the last stage, where the ball's vertical speed
      // is zero.
      Vector3 apex = last->flight.Position(last->flight.apexTime());
      const bool miss = autoMissChance > 0.0f && (autoMissChance >= 1.0f || engine::Random::value() < autoMissChance);
      // A miss: the paddle arrives a paddle and a half beside the ball, towards the middle.
      if (miss) apex.x += (apex.x < 0.0f ? 1.5f : -1.5f) * racketDef().paddleWidth;
      StartCoroutine(MoveToPos({apex.x, racketPos().y, apex.z}, 40.0f));
    }
  }
}

void HumanPlayer::BallRemovedFromGame() {
  PlayerBase::BallRemovedFromGame();
  HideMarkers();
}

engine::Routine HumanPlayer::MoveToPos(Vector3 end, float speed) {
  const Vector3 start = racketPos();
  const float duration = (end - start).magnitude() / speed;
  float elapsed = 0.0f;
  // If the paddle is already at the end the duration is 0 and the loop is skipped, which also
  // avoids dividing by zero. Otherwise the clamp makes the last step land exactly on the end
  // point.
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    if (racket) racket->SetPosition(Vector3::Lerp(start, end, std::clamp(elapsed / duration, 0.0f, 1.0f)));
    co_await engine::NextFrame{};
  }
}

}  // namespace firstgen
