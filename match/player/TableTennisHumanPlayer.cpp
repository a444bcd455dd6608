/*
 * Runs the human player's side of a match: equipment and set-up, the frame loop, walking, aiming
 * and the hand-over of a stroke to SwipedStroke. Update reads keys and pointer, walks the player,
 * then passes the input to the serve or to the rally's swing and last extends the gesture trail.
 * Walking follows either movePlan or the direction keys, and a hit queued in the kinetic plan
 * holds the move plan back. The gesture, the chosen hit plan and the serve helper are shared state
 * that HitBall turns into timing, power and direction. BallRemovedFromGame ends the point by
 * clearing the moves, the serve and the ball.
 */
#include "match/player/TableTennisHumanPlayer.h"

#include <algorithm>
#include <cmath>

#include "core/ComponentExtensions.h"
#include "core/Seam.h"
#include "core/ZbDebug.h"
#include "core/ZbGameTime.h"
#include "core/math/GaussDistribution.h"
#include "core/math/MathEx.h"
#include "core/math/Vector3Ex.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/controller/MatchCameraInterface.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/controller/MatchDisplay.h"
#include "match/flight/FlightSimulator.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/kinetic/KineticElementMoveConstant.h"
#include "match/kinetic/KineticPlan.h"
#include "match/kinetic/KineticServeHitElement.h"
#include "match/kinetic/KineticServeMoveElement.h"
#include "match/player/PlayerSources.h"
#include "match/player/SwipedStroke.h"
#include "match/player/TableTennisBehaviourModelOriginal.h"
#include "match/setup/MatchParameters.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/shot/HitParamsDB.h"
#include "match/shot/PlayerSkillType.h"
#include "match/table/Table.h"
#include "ui/DirectionControl.h"

using engine::Vector3;

namespace {

// Zero counts as positive, so the result is never 0 and can be used as a factor or compared with a
// table side.
float SignOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

constexpr float kArrowHeight = 150.0f;

// The parameters of the match to play when it is an online one; null otherwise.
const MatchParameters::MatchParams* OnlineMatch() {
  // Parameters that are not set count as no online match. The caller gets a plain pointer that it
  // does not own.
  const auto& params = MatchParameters::InitParameters();
  return params && params->matchType == MatchType::MultiPlayer ? params.get() : nullptr;
}

bool SwitchRequested(std::string_view option, const char* env) {
  const std::optional<std::string> value = engine::CommandLine::Option(option, env);
  if (!value) return false;
  // An option that is given counts as on unless its value is exactly 0, false or off; an option
  // that is absent is off.
  return *value != "0" && *value != "false" && *value != "off";
}

}  // namespace

// ---- Records

TableTennisHumanPlayer::MouseInputData TableTennisHumanPlayer::MouseInputData::GetNewMouseInput(InputTracker& tracker) {
  MouseInputData data;
  data.isMouseDown = tracker.GetIsButtonDown();
  data.isMouseUp = tracker.GetIsButtonUp();
  data.mousePosition = tracker.MousePosition();
  return data;
}

void TableTennisHumanPlayer::ServeHelper::Reset() {
  // Clearing this also stops Update from sending the pointer to UpdateServe.
  isInServe = false;
  hasStartedServeToss = false;
  hasFinishedServeToss = false;
  timeOfHit = 0;
  timeOfSwipe = 0;
  timing = 0;
  ellapsedTime = 0;
  timesTouched = 0;
  servePosition = Vector3::zero();
  serveSwipe = Vector3::zero();
}

bool TableTennisHumanPlayer::AutopilotRequested() { return SwitchRequested("autopilot", "TT_AUTOPILOT"); }
bool TableTennisHumanPlayer::KeyboardMovesRequested() { return SwitchRequested("keyboard-moves", "TT_KEYBOARD_MOVES"); }

// ---- Equipment and skills

RacketAdapter& TableTennisHumanPlayer::racket() {
  // The adapter is made at the first request and reused while it is set, so the kind of match is
  // looked at only then. The match parameters therefore have to be in place before anything asks
  // for the racket.
  if (!racket_) {
    if (const MatchParameters::MatchParams* online = OnlineMatch()) {
      engine::Log::Info("Creating multiplayer racket adapter");
      racket_ = Seam<PlayerSources>::Value().LocalRacket(online->multiplayerParams.roomType);
    } else {
      engine::Log::Info("Creating singleplayer racket adapter");
      racket_ = Seam<PlayerSources>::Value().LocalRacket(std::nullopt);
    }
  }
  return *racket_;
}

ShoeAdapter& TableTennisHumanPlayer::shoe() {
  // Works like racket(): the first request settles whether the shoe is the one for an online room
  // or the single player one.
  if (!shoe_) {
    if (const MatchParameters::MatchParams* online = OnlineMatch()) {
      engine::Log::Info("Creating multiplayer shoe adapter");
      shoe_ = Seam<PlayerSources>::Value().LocalShoe(online->multiplayerParams.roomType);
    } else {
      engine::Log::Info("Creating singleplayer shoe adapter");
      shoe_ = Seam<PlayerSources>::Value().LocalShoe(std::nullopt);
    }
  }
  return *shoe_;
}

// The shoe's speed depends on the shots played in the point, with 0 shots when there is no match.
// A speed of 0 or less is replaced by the fallback, which matters because PrepareForSmash divides
// by the result.
float TableTennisHumanPlayer::moveSpeed() {
  MatchControllerInterface* m = matchInterface();
  const float speed = shoe().GetSpeed(static_cast<float>(m != nullptr ? m->shotsInPoint() : 0));
  return speed > 0.0f ? speed : fallbackMoveSpeed;
}

float TableTennisHumanPlayer::jumpSpeed() {
  MatchControllerInterface* m = matchInterface();
  const float speed = shoe().GetJumpSpeed(m != nullptr ? m->shotsInPoint() : 0);
  return speed > 0.0f ? speed : fallbackMoveSpeed;
}

float TableTennisHumanPlayer::GetSkillPoints(PlayerSkillType skillType) {
  return Seam<PlayerSources>::Value().LocalSkillPoints(skillType, skillPoints);
}

// ---- Set-up and the match's hooks

void TableTennisHumanPlayer::Init(int newTeamTag, int newTableSide, engine::Ref<MatchControllerInterface> newMatch,
                                  bool newCanAlwaysHit) {
  serveHelper = ServeHelper{};
  ignoreServeTiming = false;
  gestureTracker.minDistance = 0.0f;
  gestureTracker.minDistanceScreen = 0.0f;
  gestureTracker.MaxQueueSize = 200;
  TableTennisPlayerBase::Init(newTeamTag, newTableSide, newMatch, newCanAlwaysHit);
  if (MatchDisplay* shown = display()) shown->SetArrowVisible(false);
  HitParamsDB::instance();
  // The saved player gets a record of a skill on its first reading (and saves): read them all
  // now, so that no rally waits on the file store for it.
  for (int skill = 0; skill <= static_cast<int>(PlayerSkillType::Serve); ++skill) {
    GetSkillPoints(static_cast<PlayerSkillType>(skill));
  }
  // The command line can only switch these two on; a flag that was already set stays set.
  autoPilot = autoPilot || AutopilotRequested();
  keyboardMoves = keyboardMoves || KeyboardMovesRequested();
  if (std::optional<LoopParams> loop = Seam<PlayerSources>::Value().LocalLoopParams()) loopParams = *loop;
  // The match parameters have to exist by now; unlike OnlineMatch, this reads them without a null
  // test.
  const MatchParameters::MatchParams& params = *MatchParameters::InitParameters();
  // This comes after the player's own loop values, so that a match that overrides them has the
  // last word.
  if (params.overrideLoop && params.loopParams) loopParams = *params.loopParams;
}

void TableTennisHumanPlayer::OpponentChosenHitPlan(TableTennisPlayerBase& /*opponent*/,
                                                   const PlayerAnimationsController::HitPlan& plan) {
  // Only a smash makes the player back off, and only while a ball is in play; there may be no ball
  // yet when the opponent picks a plan.
  if (plan.hitParams.type == HitParamsDB::HitType::Smash && ball && ball->isBallInGame()) PrepareForSmash();
}

void TableTennisHumanPlayer::BallRemovedFromGame() {
  if (MatchDisplay* shown = display()) {
    shown->SetArrowVisible(false);
    shown->HideTapMarker();
    shown->HideHitPointMarker();
  }
  CancelMovePlan();
  if (const engine::Ref<KineticPlan> plan = kineticPlan()) plan->CancelAll(false);
  serveHelper.Reset();
  // LateUpdate holds the last ball separately, so the screen position can still be worked out
  // after this handle is gone.
  ball.Reset();
}

void TableTennisHumanPlayer::CancelMovePlan() {
  // The plan's completion callback is not run on a cancel. The animator's speeds are zeroed here
  // because otherwise the last values written by UpdateMovement would stay and the walk would go
  // on in place.
  movePlan.isActive = false;
  if (animController) {
    if (const engine::Ref<engine::Animator> animator = animController->cachedAnimator()) {
      animator->SetFloat("SpeedX", 0.0f);
      animator->SetFloat("SpeedY", 0.0f);
    }
  }
}

void TableTennisHumanPlayer::PrepareForSmash() {
  // Two half lengths from the net is one half length behind the player's own end line, in the
  // middle of the table's width.
  const Vector3 target(0.0f, 0.0f, static_cast<float>(tableSide) * 2.0f * Table::halfLength);
  const Vector3 from = playerPosition();
  // Height is left out of the distance. At 3 m/s a target 1.5 m away gives a move of 0.5 seconds.
  const float time = Vector3Ex::Flat(target - from).magnitude() / moveSpeed();
  movePlan.MoveToPosition(from, target, nullptr, time, time, nullptr);
}

// The serve is in TableTennisHumanPlayerServe.cpp, receiving and swinging in
// TableTennisHumanPlayerSwing.cpp.

// ---- Per frame

void TableTennisHumanPlayer::UpdateMovement(float dt) {
  // Walking has two sources. An active move plan leads while no hit is queued; otherwise the
  // direction keys move the player step by step, and a hit that is waiting is shifted along with
  // them.
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (!plan) return;
  const bool hitQueued = plan->GetFirstElementOfType<KineticElementHit>() != nullptr;
  engine::Ref<engine::Animator> animator = animController ? animController->cachedAnimator() : nullptr;
  if (!hitQueued && movePlan.isActive) {
    movePlan.ellapsedTime += dt;
    // A plan without a duration counts as complete at once, which also avoids dividing by zero.
    const float t = movePlan.timeToGetToPosition > 0.0f
                        ? std::clamp(movePlan.ellapsedTime / movePlan.timeToGetToPosition, 0.0f, 1.0f)
                        : 1.0f;
    const Vector3 current = playerPosition();
    Vector3 target = movePlan.positionWhenStartMove + (movePlan.desiredPosition - movePlan.positionWhenStartMove) * t;
    // The animator's speeds come from the distance really covered in this frame; a frame of zero
    // length gives 0.
    float vx = dt > 0.0f ? (target.x - current.x) / dt : 0.0f;
    const float vz = dt > 0.0f ? (target.z - current.z) / dt : 0.0f;
    if (animator) animator->SetBool("ServeCrouch", false);
    // Without automatic walking the keys decide x, while z still follows the plan. At 3 m/s, a
    // 0.02 second frame and a direction of 1, the player moves 0.06 m sideways.
    if (!autoMove) {
      target.x = current.x + moveSpeed() * dt * keysInput.moveDirection.x;
      vx = moveSpeed() * keysInput.moveDirection.x;
    }
    if (animator) {
      animator->SetFloat("SpeedX", vx);
      animator->SetFloat("SpeedY", vz);
    }
    SetPlayerPosition(target);
    if (movePlan.ellapsedTime > movePlan.timeToGetToPosition) {
      // The callback is copied before the cancel and called last, because it may start another
      // move plan; cancelling after it would end that new move.
      const MoveToPositionPlan::OnMoveDone done = movePlan.onMoveDone;
      CancelMovePlan();
      if (done) done();
    }
    return;
  }
  const KineticElementHit* hit = plan->GetFirstElementOfType<KineticElementHit>();
  // Once the hit follows the ball's flight, a leftover move plan is dropped so that it cannot
  // resume and pull the player away after the hit.
  if (hit != nullptr && hit->trackFlight() != nullptr) CancelMovePlan();
  // The steps below are for rallies; sideways steps of the server are handled by
  // StepSidewaysBeforeToss.
  if (serveHelper.isInServe) return;
  const Vector3 step = keysInput.moveDirection * (moveSpeed() * dt);
  if (step == Vector3::zero()) return;
  // A serve move that is still active gets the step itself, in place of the player's position
  // being set here.
  if (auto* serveMove = dynamic_cast<KineticServeMoveElement*>(plan->activeElement())) {
    serveMove->UpdatePosition(step);
  } else {
    SetPlayerPosition(playerPosition() + step);
  }
  // A hit that does not follow a flight yet is shifted by the same step as the player, so the two
  // stay in line.
  if (hit != nullptr && hit->trackFlight() == nullptr) {
    const_cast<KineticElementHit*>(hit)->adjustPosition += step;
  }
}

// The order within the frame matters. Input is read first, walking comes before the hit test, and
// a press clears the old gesture before anything uses it. The current pointer position joins the
// trail only after the serve and swing code has run, so these judge the trail up to the frame
// before. Nothing happens until the match is ready.
void TableTennisHumanPlayer::Update() {
  MatchControllerInterface* m = matchInterface();
  if (m == nullptr || !m->isMatchReady()) return;
  const float dt = ZbGameTime::deltaTime();
  if (getHitValuesResult) {
    getHitValuesResult = false;
    float mean = 0.0f;
    for (float v : hitValues) mean += v;
    if (!hitValues.empty()) mean /= static_cast<float>(hitValues.size());
    float var = 0.0f;
    for (float v : hitValues) var += (v - mean) * (v - mean);
    // The sum is divided by one less than the count, as for a sample: values 1, 2 and 3 have mean
    // 2 and deviation 1. A single value keeps a deviation of 0, and an empty list logs zeros.
    if (hitValues.size() >= 2) var /= static_cast<float>(hitValues.size() - 1);
    engine::Log::Info("HIT STATS - MEAN: " + std::to_string(mean) + " STD_DEV: " + std::to_string(std::sqrt(var)));
    hitValues.clear();
  }
  if (keyboardMoves) {
    keysInput = PlayerAnimationsController::KeysInputData::GetNewKeysInput();
  } else {
    keysInput.moveDirection = ui::DirectionControl::direction;
  }
  if (ballFlyingTowardsMe) {
    if (MatchCameraInterface* shown = camera()) {
      shown->HitPointUpdate(hitPosition, hitPosition.x - playerPositionWhenHit.x, playerPos().z);
    }
  }
  const MouseInputData mouse = MouseInputData::GetNewMouseInput(hitInput);
  StepSidewaysBeforeToss(dt);
  // Walking keeps the ball's pace: the rally's capped step.
  UpdateMovement(ZbGameTime::cappedDeltaTime());
  MatchDisplay* shown = display();
  if (shown != nullptr && CanHit()) TurnArrow(*shown);
  if (mouse.isMouseDown) {
    gestureTracker.Clear();
    mouseDownPosition = mouse.mousePosition;
    prevMousePosition = mouse.mousePosition;
    isInGesture = true;
  }
  const bool permitted = canAlwaysHit || canHitNow;
  // While hitting is not permitted, the trail is thrown away each frame of a serve or an incoming
  // ball. A swipe begun too early thus does not count later; the player has to press again once it
  // is allowed.
  if ((serveHelper.isInServe || ballFlyingTowardsMe) && !permitted) {
    isInGesture = false;
    gestureTracker.Clear();
  }
  if (serveHelper.isInServe && permitted) UpdateServe(mouse, dt);
  // The serve state is tested again and not joined by an else, so a serve that ends inside
  // UpdateServe lets the rally code run in the same frame.
  if (!serveHelper.isInServe && permitted) {
    // The autopilot swipes the shown swipe for a ball it walked to while it could not hit.
    if (autoPilot && ballFlyingTowardsMe && ball && autopilotSwipe != Vector3::zero() && !CanHit()) {
      const engine::Ref<KineticPlan> plan = kineticPlan();
      // A queued hit means the swipe has already been turned into a swing, so the autopilot does
      // not swipe again.
      if (plan && plan->GetFirstElementOfType<KineticElementHit>() == nullptr) AutopilotSwipe();
    }
    UpdatePowerWithInputData(mouse);
    TryToHit();
  }
  if (mouse.isMouseUp) {
    isInGesture = false;
  } else if (isInGesture) {
    if (const engine::Ref<engine::Camera> camera = engine::Camera::main()) {
      // With a ball, the trail is stamped in the ball's flight time, on the same clock as the
      // flight; without one, real time has to do.
      const float time = ball ? ball->flightSequence.flightTime : engine::Time::realtimeSinceStartup();
      gestureTracker.AddScreenPos(mouse.mousePosition, *camera, Table::tablePlane, time);
    }
  }
  // A frame with neither event keeps the last state, and a press wins when press and release
  // arrive together.
  mouseDown = mouse.isMouseDown ? true : (mouse.isMouseUp ? false : mouseDown);
  if (shown != nullptr) {
    // The trail is also hidden while the time scale is 0, even with the finger still down.
    if (mouseDown && engine::Time::timeScale() != 0.0f) {
      shown->SetFingerTrail(mouse.mousePosition, true, fingerTrailRendererTime);
    } else {
      shown->HideFingerTrail();
    }
  }
  prevMousePosition = mouse.mousePosition;
}

void TableTennisHumanPlayer::LateUpdate() {
  // Remembered before the early return, so the last ball is known even while there are no targets
  // to update.
  if (ball) lastBall_ = ball;
  if (updateBallPos.empty() || matchInterface() == nullptr) return;
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  Vector3 screen;
  if (camera && lastBall_) screen = camera->WorldToScreenPoint(lastBall_->position());
  const float width = static_cast<float>(engine::Screen::width());
  // The radius is one hundredth of the screen's width, 10.8 pixels at 1080, and 0 when no ball is
  // in play.
  const float radius = lastBall_ && lastBall_->isBallInGame() ? 0.01f * width : 0.0f;
  // Renderers are looked up again only when the list of targets changes. Empty targets are skipped
  // here, and a target without a renderer is skipped in the loop below.
  if (ballPosFor_ != updateBallPos) {
    ballPosFor_ = updateBallPos;
    ballPosRenderers_.clear();
    for (const engine::Ref<engine::Transform>& target : updateBallPos) {
      if (target) ballPosRenderers_.push_back(target->GetComponent<engine::Renderer>());
    }
  }
  // The property ids are looked up once, on the first pass that gets this far, and kept for the
  // rest of the run.
  static const int kX = engine::Material::PropertyToID("_x");
  static const int kY = engine::Material::PropertyToID("_y");
  static const int kScreenWidth = engine::Material::PropertyToID("_screenWidth");
  static const int kScreenHeight = engine::Material::PropertyToID("_screenHeight");
  static const int kRadius = engine::Material::PropertyToID("_radius");
  const float height = static_cast<float>(engine::Screen::height());
  for (const engine::Ref<engine::Renderer>& renderer : ballPosRenderers_) {
    engine::Renderer* shown = renderer.get();
    if (shown == nullptr) continue;
    engine::Material& material = shown->material;
    material.SetFloat(kX, screen.x);
    material.SetFloat(kY, screen.y);
    material.SetFloat(kScreenWidth, width);
    material.SetFloat(kScreenHeight, height);
    material.SetFloat(kRadius, radius);
  }
}

void TableTennisHumanPlayer::TurnArrow(MatchDisplay& shown) {
  Vector3 d = gestureTracker.CalculateFirstToLastPoint();
  d.y = 0.0f;
  // Without a swipe the arrow points from where it stands to a spot on the middle line, one unit
  // beyond the net.
  if (d == Vector3::zero()) d = Vector3(0.0f, 0.0f, -static_cast<float>(tableSide)) - shown.ArrowPosition();
  // With x first, straight along z is 0 degrees and pure x is 90. A swipe of equal x and z gives
  // 45, which is applied as a turn of -45 about the forward axis.
  const float heading = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
  shown.TurnArrow(engine::Quaternion::AngleAxis(-heading, Vector3::forward()));
  shown.SetArrowHeight(kArrowHeight);
}

// ---- The stroke

Vector3 TableTennisHumanPlayer::GetPositionToAimFor(Vector3 ballPos, float zToAimFor, float xRange, float xRange2,
                                                    Vector3 direction) {
  // Pressed direction keys take precedence over the swipe's direction that was passed in.
  if (keysInput.moveDirection != Vector3::zero()) direction = keysInput.moveDirection;
  const float hw = Table::halfwidth;
  const float s = playerPosition().z >= 0.0f ? 1.0f : -1.0f;
  // With no direction at all the aim is the centre of the opponent's half: middle of the width,
  // half of the half length beyond the net.
  if (direction == Vector3::zero()) return {0.0f, 0.0f, -0.5f * s * Table::halfLength};
  const float z = -s * Table::halfLength * zToAimFor;
  const bool pointsAtOpponent = SignOf(direction.z) == -s;
  const float dz = pointsAtOpponent ? direction.z : -direction.z;
  // A direction without a z part never reaches the target depth, so the ball's own x is used and
  // nothing is divided by zero.
  float x = dz != 0.0f ? direction.x / dz * std::fabs(z - ballPos.z) + ballPos.x : ballPos.x;
  x = std::clamp(x, -hw, hw);
  if (std::fabs(x) < hw * xRange * racket().xTableRangeMult()) {
    x = std::clamp(SignOf(x) * std::min(std::fabs(x) / hw, 1.0f) * xRange2, -hw, hw);
  }
  x = std::clamp(x, -2.0f * hw, 2.0f * hw);
  // The point found along the line is used only when direction control is on and the swipe goes
  // towards the opponent; otherwise x is worked out again from the swipe on the screen.
  if (controlWithDirection && pointsAtOpponent) return {x, 0.0f, z};
  // Normalizing a vector that has only an x part leaves 1, -1 or 0, so just the side of the swipe
  // counts and not its length. A fullDirection of 0 gives a share of 0, which aims at the middle.
  const float n = engine::Vector3::Normalize({gestureTracker.FirstToLastScreen().x, 0.0f, 0.0f}).x;
  const float k = fullDirection != 0.0f ? std::min(std::fabs(n) / fullDirection, 1.0f) : 0.0f;
  // For table side 1, a swipe to positive x with a full share and an xRange2 of 0.8 gives 0.8 half
  // widths; table side -1 mirrors it.
  x = (n <= 0.0f ? xRange2 : -xRange2) * k * (-static_cast<float>(tableSide)) * hw;
  return {x, 0.0f, z};
}

// Packs the player's state into the model's record and plays the stroke through it. The model
// leaves the player alone, so the gesture, the incoming flag and the last rating are written here
// from its answer.
void TableTennisHumanPlayer::HitBallWithBehaviour(KineticElementHit* hit, bool isServe) {
  if (!ball) return;
  TableTennisBehaviourModelOriginal::HitBallInput input;
  input.showMessages = true;
  input.player = engine::Ref<TableTennisHumanPlayer>(this);
  input.hit = hit;
  input.isServe = isServe;
  input.ball = ball;
  const FlightSequence& seq = ball->flightSequence;
  input.ballPosition = isServe ? serveHelper.servePosition
                               : (hit != nullptr ? seq.PositionAt(hit->flightTimeWhenHit) : ball->position());
  input.normSpeed = std::fabs(GetNormSpeed());
  // Without a chosen plan a return gets a timing window of 0.
  const float maxTiming = isServe ? serveHelper.timeOfHit : (chosenHitPlan ? chosenHitPlan->hitFlightTime : 0.0f);
  input.timeTillHit = maxTiming;
  input.maxTime = maxTiming;
  input.timing = GetTiming();
  input.racket = &racket();
  input.shoe = &shoe();
  input.moveSpeed = moveSpeed();
  input.hitDirection = engine::Vector3::Normalize(gestureTracker.CalculateFirstToLastPoint());
  input.ortogonalDistance = gestureTracker.CalculateMaxOrtogonalDistanceXZPlane().distance;
  // Power control maps the bar from 0 to 1 onto 1 to -1: a desiredPower of 0 gives 1, 0.5 gives 0
  // and 1 gives -1. Without it the timing doubles as the power.
  input.power = usePowerControl ? (0.5f - desiredPower) * 2.0f : input.timing;
  input.chosenHitPlan = chosenHitPlan;
  input.canHaveSpinShotsInServe = canHaveSpinShotsInServe;
  // The model lives for this one stroke, so its count of great shots starts at 0 each time and the
  // player's own count is not touched.
  TableTennisBehaviourModelOriginal model;
  const TableTennisBehaviourModelOriginal::HitBallReturn result = model.HitBall(input);
  // When nothing was struck, the gesture and the incoming flag stay as they were.
  if (!result.success) return;
  gestureTracker.Clear();
  ballFlyingTowardsMe = false;
  lastTimingColour = result.timingColor;
  lastTimingMessage = result.timingMessage;
  lastHitQuality = result.timingQuality;
}

// Gathers the swipe, the timing and the chosen plan and plays them under the player's own policy,
// Swiped, with the count of great shots that the player carries from stroke to stroke. Does
// nothing without a ball.
void TableTennisHumanPlayer::HitBall(KineticElementHit* hit, bool isServe) {
  if (!ball) return;
  SwipedStroke::Input in;
  in.search = &rally().search;
  in.simulator = &rally().simulator;
  in.hit = hit;
  in.isServe = isServe;
  // This points into the member itself, so chosenHitPlan has to stay set until the stroke has read
  // it.
  in.plan = chosenHitPlan ? &*chosenHitPlan : nullptr;
  // A serve is struck at the stored serve position and a return where the flight will be at the
  // hit's time. With no hit element the ball's present position is used.
  in.ballPosition = isServe          ? serveHelper.servePosition
                    : hit != nullptr ? ball->flightSequence.PositionAt(hit->flightTimeWhenHit)
                                     : ball->position();
  in.timing = GetTiming();
  in.maxTiming = isServe ? serveHelper.timeOfHit : (chosenHitPlan ? chosenHitPlan->hitFlightTime : 0.0f);
  in.power = usePowerControl ? (0.5f - desiredPower) * 2.0f : in.timing;
  in.swipeDirection = engine::Vector3::Normalize(gestureTracker.CalculateFirstToLastPoint());
  in.swipeCurve = gestureTracker.CalculateMaxOrtogonalDistanceXZPlane().distance;
  in.canHaveSpinShotsInServe = canHaveSpinShotsInServe;
  in.display = display();
  in.labelPosition = hitPosition;
  // Passes on the previous stroke's colour, for a stroke whose timing falls into no band.
  in.colourWithoutBand = lastTimingColour;
  SwipedStroke::Play(*this, ball, in, SwipedStroke::Policy::Swiped(), greatShotsInARow);
}
