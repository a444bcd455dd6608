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

float SignOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

constexpr float kArrowHeight = 150.0f;
// A swing that finds no plan for a ball this close (horizontally) shows the miss on the camera.
constexpr float kHitMissDistance = 0.75f;

// The parameters of the match to play when it is an online one; null otherwise.
const MatchParameters::MatchParams* OnlineMatch() {
  const auto& params = MatchParameters::InitParameters();
  return params && params->matchType == MatchType::MultiPlayer ? params.get() : nullptr;
}

bool SwitchRequested(std::string_view option, const char* env) {
  const std::optional<std::string> value = engine::CommandLine::Option(option, env);
  if (!value) return false;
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
  autoPilot = autoPilot || AutopilotRequested();
  keyboardMoves = keyboardMoves || KeyboardMovesRequested();
  if (std::optional<LoopParams> loop = Seam<PlayerSources>::Value().LocalLoopParams()) loopParams = *loop;
  const MatchParameters::MatchParams& params = *MatchParameters::InitParameters();
  if (params.overrideLoop && params.loopParams) loopParams = *params.loopParams;
}

void TableTennisHumanPlayer::OpponentChosenHitPlan(TableTennisPlayerBase& /*opponent*/,
                                                   const PlayerAnimationsController::HitPlan& plan) {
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
  ball.Reset();
}

void TableTennisHumanPlayer::CancelMovePlan() {
  movePlan.isActive = false;
  if (animController) {
    if (const engine::Ref<engine::Animator> animator = animController->cachedAnimator()) {
      animator->SetFloat("SpeedX", 0.0f);
      animator->SetFloat("SpeedY", 0.0f);
    }
  }
}

void TableTennisHumanPlayer::PrepareForSmash() {
  const Vector3 target(0.0f, 0.0f, static_cast<float>(tableSide) * 2.0f * Table::halfLength);
  const Vector3 from = playerPosition();
  const float time = Vector3Ex::Flat(target - from).magnitude() / moveSpeed();
  movePlan.MoveToPosition(from, target, nullptr, time, time, nullptr);
}

// ---- Serve

void TableTennisHumanPlayer::StartServe(MatchBall& matchBall) {
  greatShotsInARow = 0;
  ball = engine::Ref<PhysicsBall>(dynamic_cast<PhysicsBall*>(&matchBall));
  MatchDisplay* shown = display();
  if (shown != nullptr) shown->SetQualityRanges(0.0f, 0.0f, 1.0f, false);
  CancelMovePlan();
  if (shown != nullptr) shown->SetArrowVisible(false);
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (plan) plan->CancelAll(true);
  serveHelper.Reset();
  gestureTracker.Clear();
  isInGesture = false;
  if (ball) {
    ball->ParentToObject(serveHand ? serveHand : (plan ? plan->cachedTransform() : transform()));
    ball->SetLocalPosition(serveOffsetPosition);
  }
  ballFlyingTowardsMe = false;
  if (plan) plan->CancelAll(true);
  SetPlayerPosition(serveCentralPosition);
  serveHelper.isInServe = true;
  StartMoveIntoServe();
}

void TableTennisHumanPlayer::StartMoveIntoServe() {
  CancelMovePlan();
  if (const engine::Ref<KineticPlan> plan = kineticPlan()) {
    plan->CancelAllPendingElements(1);
    if (animController) animController->FillStartServePlan(serveCentralPosition, *plan);
  }
  ChangeCameraSituation(GameplayIntervalType::ServeCamera);
  if (MatchCameraInterface* shown = camera(); shown != nullptr && ball) shown->ServeBallPosition(ball->transform());
}

void TableTennisHumanPlayer::DoStartServe() {
  if (MatchControllerInterface* m = matchInterface()) m->OnStartServeToss();
  if (MatchCameraInterface* shown = camera()) shown->OnActionWaitDone();
  serveHelper.hasStartedServeToss = true;
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (plan) plan->CancelAll(false);
  if (plan && animController) {
    const engine::Ref<TableTennisHumanPlayer> self(this);
    animController->TossBallInAir(*plan, serveTossAnimSpeed, [self](KineticServeHitElement& e) {
      if (self) self->OnStartServeThrowDelegate(e);
    });
  }
  serveHelper.timeOfHit = 1.0f;
  serveTimer = 0.0f;
}

void TableTennisHumanPlayer::OnStartServeThrowDelegate(KineticServeHitElement& /*element*/) {
  if (!ball) return;
  ball->transform()->SetParent(nullptr);
  const float g = engine::Physics::gravity.y;
  const Vector3 ballPos = ball->position();
  const float y0 = ballPos.y;
  const float vy = std::sqrt(std::max(0.0f, -2.0f * g * (maxServeHeight - y0)));
  const std::shared_ptr<KineticAnimationInfoDB> db = KineticAnimationInfoDB::instance();
  const HitAnimationInfo* serveHit =
      db ? db->GetOrCreateServeHitAnimationByEnum(ServeHitAnimationsStateEnum::ServeHit) : nullptr;
  const Vector3 hitLocal = serveHit != nullptr ? serveHit->hitPosition : Vector3(0.0f, hitHeight, 0.0f);
  hitHeight = hitLocal.y;
  serveHelper.servePosition.y = hitHeight;
  serveHelper.timeOfHit = MathEx::FindParabolaNullPoints(-g * 0.5f, -vy, hitHeight - y0).Max();
  serveHelper.hasFinishedServeToss = true;
  const engine::Ref<KineticPlan> plan = kineticPlan();
  const engine::Quaternion rotation = plan ? plan->cachedTransform()->rotation() : engine::Quaternion::identity();
  const Vector3 point = playerPosition() + rotation * Vector3Ex::Flat(hitLocal);
  serveHelper.servePosition.x = point.x;
  serveHelper.servePosition.z = point.z;
  const float t = serveHelper.timeOfHit;
  const Vector3 horizontal = t > 0.0f ? Vector3Ex::Flat(serveHelper.servePosition - ballPos) / t : Vector3::zero();
  ball->StartServe(horizontal + Vector3(0.0f, vy, 0.0f), -1.0f);
  if (!plan) return;
  plan->CancelAllPendingElements(1);
  KineticPlanElement* playing = plan->activeElement();
  const float remaining = playing != nullptr ? playing->durationTillEnd() : 0.0f;
  const float scale = ball->framerateScale > 0.0f ? ball->framerateScale : 1.0f;
  ZbDebug::DebugLog("humanPlayer - hit duration: " + std::to_string(t / scale - remaining) +
                    ", serveHelper.timeOfHit: " + std::to_string(t) +
                    ", ball.framerateScale: " + std::to_string(ball->framerateScale) +
                    ", kineticPlan.activeElement.durationTillEnd: " + std::to_string(remaining));
  if (animController) {
    const engine::Ref<TableTennisHumanPlayer> self(this);
    animController->FillServeToss(
        ServeHitAnimationsStateEnum::ServeHit, *plan,
        [self](KineticServeHitElement& e) {
          if (self) self->DoServe(e);
        },
        t / scale - remaining, false, 1.0f);
  }
}

void TableTennisHumanPlayer::TakeServeSwipe() {
  if (ignoreServeTiming) {
    serveHelper.timeOfSwipe = serveHelper.timeOfHit - 0.1f;
    serveHelper.timing = 0.0f;
  } else {
    serveHelper.timeOfSwipe = serveHelper.ellapsedTime;
    serveHelper.timing = 2.0f * (serveHelper.ellapsedTime - (serveHelper.timeOfHit - 0.1f));
  }
  MatchDisplay* shown = display();
  if (shown != nullptr) {
    shown->SetQualityRanges(0.0f, serveHelper.timing, serveHelper.timeOfHit, true);
    shown->StartQualityThumbAnimation();
  }
  if (const std::shared_ptr<HitParamsDB> db = HitParamsDB::instance()) {
    if (const HitParamsDB::TimingRange* band =
            db->timing.GetTimingRange(serveHelper.timing, 0.0f, serveHelper.timeOfHit, *db)) {
      lastTimingMessage = band->message;
      lastTimingColour = band->color;
      if (shown != nullptr) {
        if (showQuality) shown->ShowQualityLabel(band->message, band->color, serveHelper.servePosition);
        shown->SetBallFollowerColor(band->color, 0);
      }
    }
  }
  if (shown != nullptr && showArrow) {
    shown->SetArrowVisible(true);
    shown->PlaceArrow(serveHelper.servePosition);
  }
  if (onSwipeToHit) onSwipeToHit(gestureTracker);
}

void TableTennisHumanPlayer::DoServe(KineticServeHitElement& /*element*/) {
  if (!(serveHelper.timeOfSwipe > 0.0f)) {
    serveHelper.timing = 100.0f;
    MatchDisplay* shown = display();
    if (shown != nullptr) shown->SetQualityRanges(0.0f, 100.0f, serveHelper.timeOfHit, true);
    if (const std::shared_ptr<HitParamsDB> db = HitParamsDB::instance()) {
      if (const HitParamsDB::TimingRange* band = db->timing.GetTimingRange(100.0f, 0.0f, serveHelper.timeOfHit, *db)) {
        lastTimingMessage = band->message;
        lastTimingColour = band->color;
        if (shown != nullptr) {
          shown->ShowQualityLabel(band->message, band->color, serveHelper.servePosition);
          shown->SetBallFollowerColor(band->color, 0);
        }
      }
    }
  }
  if (ball) ball->SetPosition(serveHelper.servePosition);
  HitBall(nullptr, true);
  serveHelper.Reset();
  RunPingTest();
}

void TableTennisHumanPlayer::AwaitServe() {
  greatShotsInARow = 0;
  ballFlyingTowardsMe = false;
  serveHelper.Reset();
  ball.Reset();
  if (MatchDisplay* shown = display()) shown->SetArrowVisible(false);
  if (const engine::Ref<KineticPlan> plan = kineticPlan()) plan->CancelAll(true);
  SetPlayerPosition(serveCentralPosition);
  ChangeCameraSituation(GameplayIntervalType::ReceiveServeCamera);
}

void TableTennisHumanPlayer::StepSidewaysBeforeToss(float dt) {
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (!plan || !serveHelper.isInServe || serveHelper.hasStartedServeToss || plan->Count() != 1) return;
  const Vector3 input = keysInput.moveDirection;
  if (input.x == 0.0f) return;
  const float step = moveSpeed() * dt;
  const Vector3 from = playerPosition();
  const float newX = from.x + input.x * step;
  if (std::fabs(newX) > serveMoveTableHalfFraction * Table::halfwidth) return;
  movePlanPosChange += input * step;
  plan->dontMove = true;
  const engine::Ref<TableTennisHumanPlayer> self(this);
  movePlan.MoveToPosition(from, {newX, from.y + input.y * step, from.z + input.z * step}, nullptr, dt, 0.0f, [self]() {
    if (!self) return;
    const engine::Ref<KineticPlan> p = self->kineticPlan();
    if (!p) return;
    p->dontMove = false;
    if (auto* move = dynamic_cast<KineticServeMoveElement*>(p->activeElement())) {
      move->UpdatePosition(self->movePlanPosChange);
    }
    self->movePlanPosChange = Vector3::zero();
    if (self->animController) {
      if (const engine::Ref<engine::Animator> a = self->animController->cachedAnimator()) {
        a->SetBool("ServeCrouch", true);
        a->SetFloat("SpeedX", 0.0f);
        a->SetFloat("SpeedY", 0.0f);
      }
    }
  });
}

void TableTennisHumanPlayer::UpdateServe(const MouseInputData& mouse, float dt) {
  if (!serveHelper.hasStartedServeToss) {
    if (CanHitServe() || autoPilot) {
      DoStartServe();
      ++serveHelper.timesTouched;
    }
    return;
  }
  if (!(serveHelper.timeOfSwipe > 0.0f) && !ignoreServeTiming) serveHelper.ellapsedTime += dt;
  if (mouse.isMouseDown) ++serveHelper.timesTouched;
  if (serveHelper.hasFinishedServeToss) serveTimer += dt;
  if (!(serveHelper.timeOfSwipe > 0.0f) && CanHitServe() && serveHelper.timesTouched >= 2) TakeServeSwipe();
  // The autopilot swipes near the serve's best moment, with its own spread.
  if (autoPilot && serveHelper.hasStartedServeToss && !(serveHelper.timeOfSwipe > 0.0f) && !autopilotServeError_) {
    // The serve's timing counts its swipe twice over: half the spread.
    autopilotServeError_ = 0.5f * AutopilotTimingError();
  }
  if (autoPilot && serveHelper.hasFinishedServeToss && !(serveHelper.timeOfSwipe > 0.0f) &&
      serveHelper.ellapsedTime >= serveHelper.timeOfHit - 0.1f + autopilotServeError_.value_or(0.0f)) {
    TakeServeSwipe();
    autopilotServeError_.reset();
  }
  // Without serve timing (a coached serve) the autopilot swipes as soon as it may after the toss.
  if (autoPilot && ignoreServeTiming && serveHelper.hasStartedServeToss && !(serveHelper.timeOfSwipe > 0.0f)) {
    TakeServeSwipe();
  }
}

void TableTennisHumanPlayer::OpponentWillMissShot(TableTennisPlayerBase& opponent) {
  // The win waits half the flight left until the ball comes down on the opponent's half; without
  // such a stage the behaviour keeps its own delay.
  float delay = -1.0f;
  if (const PhysicsBall* flying = ball ? ball.get() : lastBall_.get()) {
    const FlightSequence& flight = flying->flightSequence;
    if (const FlightSequence::FlightPlanStage* stage =
            flight.GetStageThatStartsFromTableSide(static_cast<float>(opponent.tableSide))) {
      delay = 0.5f * std::max(0.0f, flight.GetTimeToStage(stage) - flight.flightTime);
    }
  }
  ChangeCameraSituationThenRegularPlay(GameplayIntervalType::WinShot, delay);
}

// ---- Receiving and swinging

void TableTennisHumanPlayer::ReceiveBall(MatchBall& matchBall) {
  MatchDisplay* shown = display();
  if (shown != nullptr) shown->HideQualityLabel();
  ball = engine::Ref<PhysicsBall>(dynamic_cast<PhysicsBall*>(&matchBall));
  if (shown != nullptr) {
    shown->HideHitPointMarker();
    shown->SetArrowVisible(false);
  }
  isInGesture = false;
  gestureTracker.Clear();
  // The bar gets ready for the coming ball, for the stroke the swipe would choose now.
  if (shown != nullptr && ball && animController) {
    const std::optional<PlayerAnimationsController::HitAnimationParams> current =
        animController->GetCurrentHitParams(gestureTracker.CalculateFirstToLastPoint());
    const HitParamsDB::HitType type = current ? current->type : HitParamsDB::HitType::TopspinHit;
    const float d = GetSkillDifference(*ball, 0.0f, type, PlayerSkillType::Defence);
    shown->SetQualityRanges(d, 0.0f, 200.0f, false);
  }
  ballFlyingTowardsMe = true;
  desiredPower = usePowerControl ? 0.0f : startPower;
  CancelMovePlan();
  // The autopilot swings at once when it may hit; otherwise it walks to the ball and swipes once
  // it may (a person waiting for the coach's prompt).
  const bool autopilotSwings = autoPilot && (canAlwaysHit || canHitNow);
  if (autopilotSwings) AutopilotSwipe();
  autopilotTimesSwing_ = autopilotSwings;
  GoToHit(autopilotSwings, false);
  autopilotTimesSwing_ = false;
  ChangeCameraSituation(GameplayIntervalType::RegularPlayCamera);
}

float TableTennisHumanPlayer::AutopilotTimingError() {
  return autopilotTimingSpread > 0.0f ? GaussDistribution::instance().Next(0.0f, autopilotTimingSpread) : 0.0f;
}

void TableTennisHumanPlayer::AutopilotSwipe() {
  if (autopilotSwipe == Vector3::zero()) return;
  gestureTracker.Clear();
  const Vector3 from = ball ? Vector3(ball->position().x, Table::tabletopy, ball->position().z) : playerPosition();
  const float now = ball ? ball->flightSequence.flightTime : 0.0f;
  FingerPos first;
  first.pos = from;
  first.realTime = now;
  // The swipe's end is where the shown target lies, missed sideways by the autopilot's own spread.
  const float stray = autopilotAimSpread > 0.0f ? GaussDistribution::instance().Next(0.0f, autopilotAimSpread) : 0.0f;
  const Vector3 swipe(autopilotSwipe.x + stray, 0.0f, autopilotSwipe.z);
  FingerPos last;
  last.pos = from + swipe;
  last.screenPos = Vector3(swipe.x, swipe.z, 0.0f) * 100.0f;
  last.deltaTime = 0.1f;
  last.realTime = now;
  gestureTracker.AddPos(first);
  gestureTracker.AddPos(last);
}

float TableTennisHumanPlayer::HitFlightTimeNow() const { return ball ? ball->flightSequence.flightTime : 0.0f; }

SwipeToHitParams& TableTennisHumanPlayer::SwingRecord() {
  // Refilled in place: its name keeps its capacity from stroke to stroke.
  SwipeToHitParams& record = swingRecord_;
  std::string name = std::move(record.hitName);
  name.clear();
  record = SwipeToHitParams{};
  record.hitName = std::move(name);
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (!plan) return record;
  if (const KineticElementHit* hit = plan->GetFirstElementOfType<KineticElementHit>()) {
    if (hit->animInfo != nullptr) record.hitName.assign(hit->animInfo->animatorStateName);
    record.timeOfHit = hit->flightTimeWhenHit;
    record.useDesiredEndPosition = hit->useDesiredEnd;
    record.desiredEndPosition = hit->desiredEndPosition;
    record.hitPoint = hit->hitPosition;
  }
  return record;
}

void TableTennisHumanPlayer::GoToHit(bool shouldHit, bool /*comeClose*/) {
  ZbDebug::DebugLog("go to hit");
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (!plan || !animController) return;
  plan->CancelAllPendingElements(1);
  if (shouldHit && plan->GetFirstElementOfType<KineticElementHit>() != nullptr) return;
  MatchControllerInterface* m = matchInterface();
  const Vector3 swipe = gestureTracker.CalculateFirstToLastPoint();
  if (!ball) {
    isInGesture = false;
    animController->AddHitAnimation(*plan, -swipe, *this);
    SwipeToHitParams& record = SwingRecord();
    record.isBallNull = true;
    record.ballNullSwipeGesture = swipe;
    record.hitType = 3;
    record.playerMoveEndPos = movePlan.isActive ? movePlan.desiredPosition : playerPosition();
    if (m != nullptr) m->OnHitPlanAdded(record);
    gestureTracker.Clear();
    return;
  }
  const float flightTimeAtStart = HitFlightTimeNow();
  CancelMovePlan();
  animController->maxMoveSpeed = moveSpeed();
  animController->maxJumpSpeed = shouldHit ? 20.0f : jumpSpeed();
  animController->CreateHitPlans(animController->GetHitList(swipe), *plan, *ball, symDeltaTime, !shouldHit, plans_);
  const PlayerAnimationsController::HitPlan* chosen = animController->ChooseHitPlan(plans_);
  chosenHitPlan.reset();
  if (chosen != nullptr) {
    chosenHitPlan = *chosen;
    const PlayerAnimationsController::HitPlan& hp = *chosenHitPlan;
    if (m != nullptr) m->OnPlayerChosenHitPlan(*this, hp);
    if (!shouldHit) {
      const engine::Quaternion r = animController->GetRotationForHitPlan(hp);
      playerPositionWhenHit = Vector3Ex::Flat(hp.hitPoint.maxPosition - r * hp.hitInfo->hitPosition);
      hitPosition = hp.hitPoint.maxPosition;
      perfectHitTime = hp.hitFlightTime - 0.5f * hp.hitInfo->hitTime;
      const FlightSequence::FlightPlanStage* stage =
          ball->flightSequence.GetStageThatStartsFromTableSide(static_cast<float>(tableSide));
      const float toStart = Vector3Ex::Flat(hp.startAnimPosition - playerPosition()).magnitude() / moveSpeed();
      const float time = std::max(toStart, stage != nullptr ? 0.5f * stage->startTime : 0.0f);
      movePlan.MoveToPosition(playerPosition(), playerPositionWhenHit, hp.hitInfo, time, hp.hitFlightTime, nullptr);
    } else {
      const engine::Ref<TableTennisHumanPlayer> self(this);
      animController->AddHitAnimation(*plan, hp, ball, [self](KineticElementHit& e) {
        if (self) self->OnHitDelegate(e);
      });
      timeWhenHit = HitFlightTimeNow();
      if (autoPilot && autopilotTimesSwing_) {
        // The autopilot, swinging as the ball leaves the other end, strikes near the moment a
        // person would, with its own spread (a swipe it makes later, on a coach's prompt, keeps
        // the moment it was made at).
        perfectHitTime = hp.hitFlightTime - 0.5f * hp.hitInfo->hitTime;
        timeWhenHit = perfectHitTime + AutopilotTimingError();
      }
      UpdatePower(GetTiming());
      hitPosition = hp.hitPoint.maxPosition;
      MatchDisplay* shown = display();
      if (shown != nullptr && controlWithDirection && showArrow && ball->isBallInGame()) {
        shown->SetArrowVisible(true);
        shown->PlaceArrow(hitPosition);
      }
      const float d = GetSkillDifference(*ball, 0.0f, hp.hitParams.type, PlayerSkillType::Defence);
      if (shown != nullptr) {
        shown->SetQualityRanges(d, GetTiming(), hp.hitFlightTime, true);
        shown->StartQualityThumbAnimation();
      }
      const std::string* bandMessage = nullptr;
      if (const std::shared_ptr<HitParamsDB> db = HitParamsDB::instance()) {
        if (const HitParamsDB::TimingRange* band = db->timing.GetTimingRange(GetTiming(), d, hp.hitFlightTime, *db)) {
          bandMessage = &band->message;
          if (shown != nullptr && showQuality) {
            shown->ShowQualityLabel(band->message, band->color, serveHelper.servePosition);
          }
        }
      }
      SwipeToHitParams& record = SwingRecord();
      const KineticElementMoveConstant* approach = plan->GetFirstElementOfType<KineticElementMoveConstant>();
      record.playerMoveEndPos = approach != nullptr ? approach->desiredEndPosition : playerPosition();
      record.hitType = static_cast<int>(hp.hitParams.type);
      if (m != nullptr) m->OnHitPlanAdded(record);
      if (ZbDebug::enabled()) {
        ZbDebug::DebugLog("### Time Till hit " + std::to_string(hp.hitFlightTime - flightTimeAtStart) + " timing " +
                          std::to_string(GetTiming()) + " skillDifference " + std::to_string(d) + " trange " +
                          (bandMessage != nullptr ? *bandMessage : std::string()));
      }
    }
    // About one approach in two that needs some speed squeaks on the way.
    const float timeLeft = hp.hitFlightTime - flightTimeAtStart;
    if (timeLeft > 0.0f && Vector3Ex::Flat(hp.startAnimPosition - playerPosition()).magnitude() / timeLeft > 0.6f &&
        engine::Random::Sounds().Range(0, 2) == 0) {
      const engine::Ref<TableTennisHumanPlayer> self(this);
      ComponentExtensions::WaitAndExecute(*this, timeLeft * engine::Random::Sounds().Range(0.5f, 0.9f), [self]() {
        if (self) self->PlaySqueekSound();
      });
    }
    if (MatchDisplay* shown = display()) shown->ShowHitPointMarker(hitPosition);
    return;
  }
  if (shouldHit) {
    isInGesture = false;
    gestureTracker.Clear();
    plan->CancelAllPendingElements(1);
    animController->AddHitAnimation(*plan, ball.get(), *this);
    if (ballFlyingTowardsMe && ball->isBallInGame() &&
        Vector3Ex::Flat(ball->position() - playerPosition()).magnitude() < kHitMissDistance) {
      ChangeCameraSituationThenRegularPlay(GameplayIntervalType::BallHitMiss, -1.0f);
    }
    SwipeToHitParams& record = SwingRecord();
    record.isChosenHitPlanNull = true;
    record.hitType = 3;
    record.playerMoveEndPos = playerPosition();
    if (m != nullptr) m->OnHitPlanAdded(record);
    return;
  }
  if (const FlightSequence::FlightPlanStage* stage =
          ball->flightSequence.GetStageThatStartsFromTableSide(static_cast<float>(tableSide))) {
    perfectHitTime = stage->startTime;
  }
}

void TableTennisHumanPlayer::PlaySqueekSound() {
  if (ball) PlaySound(ball->shoeSqueek(), engine::Random::Sounds().Range(0.5f, 1.0f));
}

void TableTennisHumanPlayer::OnHitDelegate(KineticElementHit& element) {
  HitBall(&element, false);
  gestureTracker.Clear();
  RunPingTest();
}

void TableTennisHumanPlayer::HitButtonPressed() {
  if (onSwipeToHit) onSwipeToHit(gestureTracker);
  GoToHit(true, false);
  if (MatchControllerInterface* m = matchInterface()) m->OnSwipe(*this);
}

void TableTennisHumanPlayer::TryToHit() {
  const engine::Ref<KineticPlan> plan = kineticPlan();
  auto queued = [&plan]() { return plan && plan->GetFirstElementOfType<KineticElementHit>() != nullptr; };
  if (!queued() &&
      (ui::DirectionControl::key1Down || (keyboardMoves && engine::Input::GetKeyDown(engine::KeyCode::Space)))) {
    HitButtonPressed();
  }
  if (!queued() && CanHit()) HitButtonPressed();
}

void TableTennisHumanPlayer::UpdatePower(float timing) {
  if (usePowerControl) return;
  const std::shared_ptr<HitParamsDB> db = HitParamsDB::instance();
  const HitParamsDB::Hit* hit = db ? db->GetHit(HitParamsDB::HitType::TopspinHit) : nullptr;
  const FlightSequence::FlightPlanStage* stage =
      ball ? ball->flightSequence.GetStageThatStartsFromTableSide(static_cast<float>(tableSide)) : nullptr;
  if (hit == nullptr || stage == nullptr) return;
  const float n = hit->GetNormTiming(timing, *stage);
  desiredPower = 1.0f - (n + 1.0f) / 2.0f;
}

void TableTennisHumanPlayer::UpdatePowerWithInputData(const MouseInputData& mouseData) {
  if (timeIsPower) {
    const engine::Ref<KineticPlan> plan = kineticPlan();
    if (plan && plan->GetFirstElementOfType<KineticElementHit>() != nullptr) {
      desiredPower += timeMultRange.min * ZbGameTime::deltaTime();
    }
    return;
  }
  if (isInGesture && CanHit()) {
    const float dx = mouseData.mousePosition.x - mouseDownPosition.x;
    const float dy = mouseData.mousePosition.y - mouseDownPosition.y;
    const float height = static_cast<float>(engine::Screen::height());
    desiredPower = mouseSpeedRange.InverseLerp(height > 0.0f ? std::sqrt(dx * dx + dy * dy) / height : 0.0f);
  }
}

float TableTennisHumanPlayer::GetNormSpeed() const {
  const float s = (std::fabs(perfectHitTime - timeWhenHit) - 0.05f) / 0.15f;
  const float v = s < 0.0f ? 1.0f : 1.0f - std::min(s, 1.0f);
  return timeWhenHit < perfectHitTime ? -v : v;
}

void TableTennisHumanPlayer::RunPingTest() {
  if (!testPing || !ball) return;
  const FlightSequence& seq = ball->flightSequence;
  const float t = seq.GetTimeToStage(seq.LastStage());
  ZbDebug::DebugLog("ping test: " + std::to_string(t));
  if (seq.stageCount() <= 1) {
    ZbGameTime::SetGameTimescale(1.0f);
    return;
  }
  const float timeScale = engine::Time::timeScale() > 0.0f ? engine::Time::timeScale() : 1.0f;
  ZbGameTime::SetGameTimescale(t / (t + pingTime * 0.001f / timeScale));
}

// ---- Per frame

void TableTennisHumanPlayer::UpdateMovement(float dt) {
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (!plan) return;
  const bool hitQueued = plan->GetFirstElementOfType<KineticElementHit>() != nullptr;
  engine::Ref<engine::Animator> animator = animController ? animController->cachedAnimator() : nullptr;
  if (!hitQueued && movePlan.isActive) {
    movePlan.ellapsedTime += dt;
    const float t = movePlan.timeToGetToPosition > 0.0f
                        ? std::clamp(movePlan.ellapsedTime / movePlan.timeToGetToPosition, 0.0f, 1.0f)
                        : 1.0f;
    const Vector3 current = playerPosition();
    Vector3 target = movePlan.positionWhenStartMove + (movePlan.desiredPosition - movePlan.positionWhenStartMove) * t;
    float vx = dt > 0.0f ? (target.x - current.x) / dt : 0.0f;
    const float vz = dt > 0.0f ? (target.z - current.z) / dt : 0.0f;
    if (animator) animator->SetBool("ServeCrouch", false);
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
      const MoveToPositionPlan::OnMoveDone done = movePlan.onMoveDone;
      CancelMovePlan();
      if (done) done();
    }
    return;
  }
  const KineticElementHit* hit = plan->GetFirstElementOfType<KineticElementHit>();
  if (hit != nullptr && hit->trackFlight() != nullptr) CancelMovePlan();
  if (serveHelper.isInServe) return;
  const Vector3 step = keysInput.moveDirection * (moveSpeed() * dt);
  if (step == Vector3::zero()) return;
  if (auto* serveMove = dynamic_cast<KineticServeMoveElement*>(plan->activeElement())) {
    serveMove->UpdatePosition(step);
  } else {
    SetPlayerPosition(playerPosition() + step);
  }
  if (hit != nullptr && hit->trackFlight() == nullptr) {
    const_cast<KineticElementHit*>(hit)->adjustPosition += step;
  }
}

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
  if ((serveHelper.isInServe || ballFlyingTowardsMe) && !permitted) {
    isInGesture = false;
    gestureTracker.Clear();
  }
  if (serveHelper.isInServe && permitted) UpdateServe(mouse, dt);
  if (!serveHelper.isInServe && permitted) {
    // The autopilot swipes the shown swipe for a ball it walked to while it could not hit.
    if (autoPilot && ballFlyingTowardsMe && ball && autopilotSwipe != Vector3::zero() && !CanHit()) {
      const engine::Ref<KineticPlan> plan = kineticPlan();
      if (plan && plan->GetFirstElementOfType<KineticElementHit>() == nullptr) AutopilotSwipe();
    }
    UpdatePowerWithInputData(mouse);
    TryToHit();
  }
  if (mouse.isMouseUp) {
    isInGesture = false;
  } else if (isInGesture) {
    if (const engine::Ref<engine::Camera> camera = engine::Camera::main()) {
      const float time = ball ? ball->flightSequence.flightTime : engine::Time::realtimeSinceStartup();
      gestureTracker.AddScreenPos(mouse.mousePosition, *camera, Table::tablePlane, time);
    }
  }
  mouseDown = mouse.isMouseDown ? true : (mouse.isMouseUp ? false : mouseDown);
  if (shown != nullptr) {
    if (mouseDown && engine::Time::timeScale() != 0.0f) {
      shown->SetFingerTrail(mouse.mousePosition, true, fingerTrailRendererTime);
    } else {
      shown->HideFingerTrail();
    }
  }
  prevMousePosition = mouse.mousePosition;
}

void TableTennisHumanPlayer::LateUpdate() {
  if (ball) lastBall_ = ball;
  if (updateBallPos.empty() || matchInterface() == nullptr) return;
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  Vector3 screen;
  if (camera && lastBall_) screen = camera->WorldToScreenPoint(lastBall_->position());
  const float width = static_cast<float>(engine::Screen::width());
  const float radius = lastBall_ && lastBall_->isBallInGame() ? 0.01f * width : 0.0f;
  if (ballPosFor_ != updateBallPos) {
    ballPosFor_ = updateBallPos;
    ballPosRenderers_.clear();
    for (const engine::Ref<engine::Transform>& target : updateBallPos) {
      if (target) ballPosRenderers_.push_back(target->GetComponent<engine::Renderer>());
    }
  }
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
  if (d == Vector3::zero()) d = Vector3(0.0f, 0.0f, -static_cast<float>(tableSide)) - shown.ArrowPosition();
  const float heading = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
  shown.TurnArrow(engine::Quaternion::AngleAxis(-heading, Vector3::forward()));
  shown.SetArrowHeight(kArrowHeight);
}

// ---- The stroke

Vector3 TableTennisHumanPlayer::GetPositionToAimFor(Vector3 ballPos, float zToAimFor, float xRange, float xRange2,
                                                    Vector3 direction) {
  if (keysInput.moveDirection != Vector3::zero()) direction = keysInput.moveDirection;
  const float hw = Table::halfwidth;
  const float s = playerPosition().z >= 0.0f ? 1.0f : -1.0f;
  if (direction == Vector3::zero()) return {0.0f, 0.0f, -0.5f * s * Table::halfLength};
  const float z = -s * Table::halfLength * zToAimFor;
  const bool pointsAtOpponent = SignOf(direction.z) == -s;
  const float dz = pointsAtOpponent ? direction.z : -direction.z;
  float x = dz != 0.0f ? direction.x / dz * std::fabs(z - ballPos.z) + ballPos.x : ballPos.x;
  x = std::clamp(x, -hw, hw);
  if (std::fabs(x) < hw * xRange * racket().xTableRangeMult()) {
    x = std::clamp(SignOf(x) * std::min(std::fabs(x) / hw, 1.0f) * xRange2, -hw, hw);
  }
  x = std::clamp(x, -2.0f * hw, 2.0f * hw);
  if (controlWithDirection && pointsAtOpponent) return {x, 0.0f, z};
  const float n = engine::Vector3::Normalize({gestureTracker.FirstToLastScreen().x, 0.0f, 0.0f}).x;
  const float k = fullDirection != 0.0f ? std::min(std::fabs(n) / fullDirection, 1.0f) : 0.0f;
  x = (n <= 0.0f ? xRange2 : -xRange2) * k * (-static_cast<float>(tableSide)) * hw;
  return {x, 0.0f, z};
}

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
  const float maxTiming = isServe ? serveHelper.timeOfHit : (chosenHitPlan ? chosenHitPlan->hitFlightTime : 0.0f);
  input.timeTillHit = maxTiming;
  input.maxTime = maxTiming;
  input.timing = GetTiming();
  input.racket = &racket();
  input.shoe = &shoe();
  input.moveSpeed = moveSpeed();
  input.hitDirection = engine::Vector3::Normalize(gestureTracker.CalculateFirstToLastPoint());
  input.ortogonalDistance = gestureTracker.CalculateMaxOrtogonalDistanceXZPlane().distance;
  input.power = usePowerControl ? (0.5f - desiredPower) * 2.0f : input.timing;
  input.chosenHitPlan = chosenHitPlan;
  input.canHaveSpinShotsInServe = canHaveSpinShotsInServe;
  TableTennisBehaviourModelOriginal model;
  const TableTennisBehaviourModelOriginal::HitBallReturn result = model.HitBall(input);
  if (!result.success) return;
  gestureTracker.Clear();
  ballFlyingTowardsMe = false;
  lastTimingColour = result.timingColor;
  lastTimingMessage = result.timingMessage;
  lastHitQuality = result.timingQuality;
}

void TableTennisHumanPlayer::HitBall(KineticElementHit* hit, bool isServe) {
  if (!ball) return;
  SwipedStroke::Input in;
  in.search = &rally().search;
  in.simulator = &rally().simulator;
  in.hit = hit;
  in.isServe = isServe;
  in.plan = chosenHitPlan ? &*chosenHitPlan : nullptr;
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
  in.colourWithoutBand = lastTimingColour;
  SwipedStroke::Play(*this, ball, in, SwipedStroke::Policy::Swiped(), greatShotsInARow);
}
