/*
 * Runs a human player's serve as a chain of phases whose progress is kept in serveHelper.
 * StartServe puts the ball in the hand and queues the walk; UpdateServe then waits for a first
 * touch, which starts the toss, and for a second one, which is the swipe. The toss animation calls
 * back to launch the ball and to queue the hit animation, and that one calls DoServe at the moment
 * of contact. The swipe therefore just records its timing, and the strike happens later, with or
 * without a swipe. A timeOfSwipe above zero is the mark that a swipe has been made.
 */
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
#include "match/player/TableTennisHumanPlayer.h"
#include "match/setup/MatchParameters.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/shot/HitParamsDB.h"
#include "match/shot/PlayerSkillType.h"
#include "match/table/Table.h"
#include "ui/DirectionControl.h"

using engine::Vector3;

// The serve: the walk into place, the toss, the swipe that strikes and the wait for the
// opponent's serve.

void TableTennisHumanPlayer::StartServe(MatchBall& matchBall) {
  greatShotsInARow = 0;
  // A MatchBall that is not a PhysicsBall leaves the reference empty, which is why later steps
  // test ball before using it.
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
    // The ball hangs on the serving hand, or failing that on the plan's transform, or on the
    // player itself. The offset is local, so it is set after the parent is chosen.
    ball->ParentToObject(serveHand ? serveHand : (plan ? plan->cachedTransform() : transform()));
    ball->SetLocalPosition(serveOffsetPosition);
  }
  ballFlyingTowardsMe = false;
  if (plan) plan->CancelAll(true);
  SetPlayerPosition(serveCentralPosition);
  // Set after serveHelper.Reset() above, so that the reset cannot undo it.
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
  // The camera is handed the ball's transform, so this has to come after StartServe has assigned
  // and placed the ball.
  if (MatchCameraInterface* shown = camera(); shown != nullptr && ball) shown->ServeBallPosition(ball->transform());
}

void TableTennisHumanPlayer::DoStartServe() {
  if (MatchControllerInterface* m = matchInterface()) m->OnStartServeToss();
  if (MatchCameraInterface* shown = camera()) shown->OnActionWaitDone();
  serveHelper.hasStartedServeToss = true;
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (plan) plan->CancelAll(false);
  if (plan && animController) {
    // The callback runs later, from the plan, so it holds a Ref and tests it instead of relying on
    // a raw this.
    const engine::Ref<TableTennisHumanPlayer> self(this);
    animController->TossBallInAir(*plan, serveTossAnimSpeed, [self](KineticServeHitElement& e) {
      if (self) self->OnStartServeThrowDelegate(e);
    });
  }
  // Provisional value. OnStartServeThrowDelegate replaces it with the computed time once the ball
  // leaves the hand; until then it keeps timeOfHit - 0.1 positive for an early swipe.
  serveHelper.timeOfHit = 1.0f;
  serveTimer = 0.0f;
}

void TableTennisHumanPlayer::OnStartServeThrowDelegate(KineticServeHitElement& /*element*/) {
  if (!ball) return;
  // Detached before its position is read, so the hand no longer carries the ball along.
  ball->transform()->SetParent(nullptr);
  const float g = engine::Physics::gravity.y;
  const Vector3 ballPos = ball->position();
  const float y0 = ballPos.y;
  // Launch speed that peaks at maxServeHeight: with gravity -9.81 and 0.5 to rise, sqrt(2 * 9.81 *
  // 0.5) is about 3.13. A ball already above that height would give a negative root, so it is
  // clamped and gets no upward speed.
  const float vy = std::sqrt(std::max(0.0f, -2.0f * g * (maxServeHeight - y0)));
  const std::shared_ptr<KineticAnimationInfoDB> db = KineticAnimationInfoDB::instance();
  const HitAnimationInfo* serveHit =
      db ? db->GetOrCreateServeHitAnimationByEnum(ServeHitAnimationsStateEnum::ServeHit) : nullptr;
  const Vector3 hitLocal = serveHit != nullptr ? serveHit->hitPosition : Vector3(0.0f, hitHeight, 0.0f);
  // The animation's contact height replaces the field; without an animation hitLocal was built
  // from hitHeight, so the value stays as it was.
  hitHeight = hitLocal.y;
  serveHelper.servePosition.y = hitHeight;
  // Solves y0 + vy * t + g * t * t / 2 = hitHeight. The larger root is the moment the ball passes
  // the height on its way down. With vy 3.13 and hitHeight equal to y0, the roots are 0 and about
  // 0.64 s.
  serveHelper.timeOfHit = MathEx::FindParabolaNullPoints(-g * 0.5f, -vy, hitHeight - y0).Max();
  serveHelper.hasFinishedServeToss = true;
  const engine::Ref<KineticPlan> plan = kineticPlan();
  const engine::Quaternion rotation = plan ? plan->cachedTransform()->rotation() : engine::Quaternion::identity();
  const Vector3 point = playerPosition() + rotation * Vector3Ex::Flat(hitLocal);
  serveHelper.servePosition.x = point.x;
  serveHelper.servePosition.z = point.z;
  const float t = serveHelper.timeOfHit;
  // Spreads the horizontal gap to the contact point over the flight time; a time of zero or less
  // gives no sideways speed instead of a division by zero.
  const Vector3 horizontal = t > 0.0f ? Vector3Ex::Flat(serveHelper.servePosition - ballPos) / t : Vector3::zero();
  ball->StartServe(horizontal + Vector3(0.0f, vy, 0.0f), -1.0f);
  if (!plan) return;
  plan->CancelAllPendingElements(1);
  KineticPlanElement* playing = plan->activeElement();
  const float remaining = playing != nullptr ? playing->durationTillEnd() : 0.0f;
  // Converts ball time to animation time. With t 0.64, a scale of 0.8 and 0.2 s of the toss still
  // to play, the hit gets 0.64 / 0.8 - 0.2 = 0.6 s.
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
    // Timing is taken as perfect, and timeOfSwipe still gets a positive value, so the serve counts
    // as swiped.
    serveHelper.timeOfSwipe = serveHelper.timeOfHit - 0.1f;
    serveHelper.timing = 0.0f;
  } else {
    serveHelper.timeOfSwipe = serveHelper.ellapsedTime;
    // The ideal swipe comes 0.1 s before contact, and the error is doubled. With contact at 0.64,
    // a swipe at 0.49 gives 2 * (0.49 - 0.54) = -0.1; negative means early.
    serveHelper.timing = 2.0f * (serveHelper.ellapsedTime - (serveHelper.timeOfHit - 0.1f));
  }
  MatchDisplay* shown = display();
  if (shown != nullptr) {
    shown->SetQualityRanges(0.0f, serveHelper.timing, serveHelper.timeOfHit, true);
    shown->StartQualityThumbAnimation();
  }
  if (const std::shared_ptr<HitParamsDB> db = HitParamsDB::instance()) {
    // When no band matches, the message and colour of the previous stroke stay in place.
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
  // Contact arrived without a swipe. The serve is still struck, but its timing is set to 100, far
  // later than a real swipe would give.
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
  // Puts the ball exactly on the computed contact point, so the stroke does not start from
  // wherever the animation and the flight happened to leave it.
  if (ball) ball->SetPosition(serveHelper.servePosition);
  HitBall(nullptr, true);
  // The timing has to survive until HitBall has returned, so the reset follows it. RunPingTest
  // reads the ball's flight and therefore comes after the strike too.
  serveHelper.Reset();
  RunPingTest();
}

void TableTennisHumanPlayer::AwaitServe() {
  greatShotsInARow = 0;
  ballFlyingTowardsMe = false;
  serveHelper.Reset();
  // From here until ReceiveBall assigns a ball, a swing goes through the path for swinging without
  // one.
  ball.Reset();
  if (MatchDisplay* shown = display()) shown->SetArrowVisible(false);
  if (const engine::Ref<KineticPlan> plan = kineticPlan()) plan->CancelAll(true);
  SetPlayerPosition(serveCentralPosition);
  ChangeCameraSituation(GameplayIntervalType::ReceiveServeCamera);
}

void TableTennisHumanPlayer::StepSidewaysBeforeToss(float dt) {
  const engine::Ref<KineticPlan> plan = kineticPlan();
  // Sidestepping is limited to the wait before the toss, with exactly one element in the plan.
  if (!plan || !serveHelper.isInServe || serveHelper.hasStartedServeToss || plan->Count() != 1) return;
  const Vector3 input = keysInput.moveDirection;
  if (input.x == 0.0f) return;
  const float step = moveSpeed() * dt;
  const Vector3 from = playerPosition();
  const float newX = from.x + input.x * step;
  // A step that would cross the limit is refused as a whole, not shortened to reach it.
  if (std::fabs(newX) > serveMoveTableHalfFraction * Table::halfwidth) return;
  // Steps add up here until the move completes; the callback then hands the whole sum to the
  // active serve element and clears it. Clearing it earlier would lose steps.
  movePlanPosChange += input * step;
  // Paired with the callback below, which clears the flag when the move has ended.
  plan->dontMove = true;
  const engine::Ref<TableTennisHumanPlayer> self(this);
  movePlan.MoveToPosition(from, {newX, from.y + input.y * step, from.z + input.z * step}, nullptr, dt, 0.0f, [self]() {
    if (!self) return;
    const engine::Ref<KineticPlan> p = self->kineticPlan();
    if (!p) return;
    p->dontMove = false;
    // The active element may be of another type by the time the move ends; the cast then yields
    // null and the sum is dropped.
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
    // The touch that starts the toss is counted as the first, and the return below keeps it from
    // also being taken as the swipe.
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
  // With contact at 0.64 and an error of 0.02, the swipe falls in the first update where
  // ellapsedTime reaches 0.56.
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
  // The player may already have let go of the ball, so the last one serves as a fallback.
  if (const PhysicsBall* flying = ball ? ball.get() : lastBall_.get()) {
    const FlightSequence& flight = flying->flightSequence;
    if (const FlightSequence::FlightPlanStage* stage =
            flight.GetStageThatStartsFromTableSide(static_cast<float>(opponent.tableSide))) {
      // A stage starting at 1.2 seen at flight time 0.4 gives 0.4 s. A stage already begun gives
      // zero, not a negative delay.
      delay = 0.5f * std::max(0.0f, flight.GetTimeToStage(stage) - flight.flightTime);
    }
  }
  ChangeCameraSituationThenRegularPlay(GameplayIntervalType::WinShot, delay);
}
