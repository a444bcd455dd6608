/*
 * Turns an incoming ball and a swipe into a walk or a queued stroke. ReceiveBall resets the swing
 * state and calls GoToHit, which has animController build candidate plans and choose one; without
 * a swing the player walks towards it, with one a hit element is queued. TryToHit leads to the
 * same GoToHit once the player swipes or presses a key. The queued element later calls
 * OnHitDelegate, which strikes the ball. Timing and power hang on perfectHitTime, the best moment
 * in the ball's flight, and timeWhenHit, the moment of the swing.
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

namespace {

// A swing that finds no plan for a ball this close (horizontally) shows the miss on the camera.
constexpr float kHitMissDistance = 0.75f;

}  // namespace

// Receiving a ball and swinging at it: the plan to the hit point, the timing and the power.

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
    // The tracker was cleared just above, so this asks for the stroke of an empty gesture; topspin
    // stands in when there is none.
    const std::optional<PlayerAnimationsController::HitAnimationParams> current =
        animController->GetCurrentHitParams(gestureTracker.CalculateFirstToLastPoint());
    const HitParamsDB::HitType type = current ? current->type : HitParamsDB::HitType::TopspinHit;
    const float d = GetSkillDifference(*ball, 0.0f, type, PlayerSkillType::Defence);
    shown->SetQualityRanges(d, 0.0f, 200.0f, false);
  }
  ballFlyingTowardsMe = true;
  // With power control the power builds up from zero; otherwise startPower holds until UpdatePower
  // derives a value from the timing.
  desiredPower = usePowerControl ? 0.0f : startPower;
  CancelMovePlan();
  // The autopilot swings at once when it may hit; otherwise it walks to the ball and swipes once
  // it may (a person waiting for the coach's prompt).
  const bool autopilotSwings = autoPilot && (canAlwaysHit || canHitNow);
  // The swipe has to be in gestureTracker before GoToHit, which picks the stroke from it.
  if (autopilotSwings) AutopilotSwipe();
  // Raised just for the GoToHit call below, where SwingAtHitPlan reads it. Left on, it would also
  // replace the moment of swings made later.
  autopilotTimesSwing_ = autopilotSwings;
  GoToHit(autopilotSwings, false);
  autopilotTimesSwing_ = false;
  ChangeCameraSituation(GameplayIntervalType::RegularPlayCamera);
}

float TableTennisHumanPlayer::AutopilotTimingError() {
  // A spread of zero or less gives an exact swing and draws no random number.
  return autopilotTimingSpread > 0.0f ? GaussDistribution::instance().Next(0.0f, autopilotTimingSpread) : 0.0f;
}

void TableTennisHumanPlayer::AutopilotSwipe() {
  // A zero swipe means none is set, and the tracker keeps what it holds.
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
  // Table x and z become screen x and y, scaled by 100: a swipe of (0.3, 0, 1.0) gives (30, 100,
  // 0).
  last.screenPos = Vector3(swipe.x, swipe.z, 0.0f) * 100.0f;
  // Both samples carry the same realTime, so the swipe's duration is given by this value alone.
  last.deltaTime = 0.1f;
  last.realTime = now;
  gestureTracker.AddPos(first);
  gestureTracker.AddPos(last);
}

float TableTennisHumanPlayer::HitFlightTimeNow() const { return ball ? ball->flightSequence.flightTime : 0.0f; }

SwipeToHitParams& TableTennisHumanPlayer::SwingRecord() {
  // Refilled in place: its name keeps its capacity from stroke to stroke.
  SwipeToHitParams& record = swingRecord_;
  // The string is moved out before the record is overwritten, since assigning a fresh record would
  // discard its buffer.
  std::string name = std::move(record.hitName);
  name.clear();
  record = SwipeToHitParams{};
  record.hitName = std::move(name);
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (!plan) return record;
  // Reads the hit element queued in the plan, so callers add the animation first. The result
  // refers to a member that the next call overwrites.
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
  // A hit element that is still in the plan after the cancelling means a swing is under way, and a
  // second one is not added.
  if (shouldHit && plan->GetFirstElementOfType<KineticElementHit>() != nullptr) return;
  const Vector3 swipe = gestureTracker.CalculateFirstToLastPoint();
  if (!ball) {
    SwingWithoutBall(*plan, swipe);
    return;
  }
  const float flightTimeAtStart = HitFlightTimeNow();
  CancelMovePlan();
  animController->maxMoveSpeed = moveSpeed();
  // A swing gets a fixed jump speed of 20 in place of the player's own, while a walk keeps to
  // jumpSpeed().
  animController->maxJumpSpeed = shouldHit ? 20.0f : jumpSpeed();
  animController->CreateHitPlans(animController->GetHitList(swipe), *plan, *ball, symDeltaTime, !shouldHit, plans_);
  const PlayerAnimationsController::HitPlan* chosen = animController->ChooseHitPlan(plans_);
  // Cleared before the null test, so a failed choice does not leave the previous ball's plan
  // behind.
  chosenHitPlan.reset();
  if (chosen == nullptr) {
    if (shouldHit) {
      SwingWithoutHitPlan(*plan);
    } else if (const FlightSequence::FlightPlanStage* stage =
                   ball->flightSequence.GetStageThatStartsFromTableSide(static_cast<float>(tableSide))) {
      // With no plan to walk to, the best moment falls back to the start of the flight stage that
      // leaves this player's side.
      perfectHitTime = stage->startTime;
    }
    return;
  }
  // Copied out of plans_, and hp refers to the copy, so refilling the candidates does not disturb
  // the plan in use.
  chosenHitPlan = *chosen;
  const PlayerAnimationsController::HitPlan& hp = *chosenHitPlan;
  if (MatchControllerInterface* m = matchInterface()) m->OnPlayerChosenHitPlan(*this, hp);
  if (shouldHit) {
    SwingAtHitPlan(*plan, hp, flightTimeAtStart);
  } else {
    MoveToHitPlan(hp);
  }
  SqueakOnFastApproach(hp, flightTimeAtStart);
  // Both branches above have set hitPosition by now; shown earlier, the marker would sit at the
  // previous hit point.
  if (MatchDisplay* shown = display()) shown->ShowHitPointMarker(hitPosition);
}

void TableTennisHumanPlayer::SwingWithoutBall(KineticPlan& plan, const Vector3& swipe) {
  isInGesture = false;
  // The swipe is passed reversed here, whereas the record below keeps it as it was made.
  animController->AddHitAnimation(plan, -swipe, *this);
  SwipeToHitParams& record = SwingRecord();
  record.isBallNull = true;
  record.ballNullSwipeGesture = swipe;
  record.hitType = 3;
  // A walk in progress will still carry the player on, so its goal is reported instead of the
  // present position.
  record.playerMoveEndPos = movePlan.isActive ? movePlan.desiredPosition : playerPosition();
  if (MatchControllerInterface* m = matchInterface()) m->OnHitPlanAdded(record);
  // Cleared last, once the swing has been reported; the swipe itself is a value held by GoToHit
  // and is not affected.
  gestureTracker.Clear();
}

void TableTennisHumanPlayer::SwingWithoutHitPlan(KineticPlan& plan) {
  isInGesture = false;
  gestureTracker.Clear();
  plan.CancelAllPendingElements(1);
  // The ball is used without a test from here on: GoToHit has already sent the case without a ball
  // elsewhere.
  animController->AddHitAnimation(plan, ball.get(), *this);
  // The miss is shown for a live ball that is coming towards the player and is near enough;
  // distance is measured flat, so a high ball overhead counts as near.
  if (ballFlyingTowardsMe && ball->isBallInGame() &&
      Vector3Ex::Flat(ball->position() - playerPosition()).magnitude() < kHitMissDistance) {
    ChangeCameraSituationThenRegularPlay(GameplayIntervalType::BallHitMiss, -1.0f);
  }
  SwipeToHitParams& record = SwingRecord();
  record.isChosenHitPlanNull = true;
  record.hitType = 3;
  record.playerMoveEndPos = playerPosition();
  if (MatchControllerInterface* m = matchInterface()) m->OnHitPlanAdded(record);
}

void TableTennisHumanPlayer::MoveToHitPlan(const PlayerAnimationsController::HitPlan& hp) {
  const engine::Quaternion r = animController->GetRotationForHitPlan(hp);
  // Where the player must stand for the animation's contact point to fall on the hit point: with
  // no rotation, a hit at x 0.5 and a reach of 0.3 put the player at x 0.2.
  playerPositionWhenHit = Vector3Ex::Flat(hp.hitPoint.maxPosition - r * hp.hitInfo->hitPosition);
  hitPosition = hp.hitPoint.maxPosition;
  // The best swipe comes half the animation's hitTime before contact: contact at 1.0 with a
  // hitTime of 0.4 gives 0.8.
  perfectHitTime = hp.hitFlightTime - 0.5f * hp.hitInfo->hitTime;
  const FlightSequence::FlightPlanStage* stage =
      ball->flightSequence.GetStageThatStartsFromTableSide(static_cast<float>(tableSide));
  const float toStart = Vector3Ex::Flat(hp.startAnimPosition - playerPosition()).magnitude() / moveSpeed();
  // The walk is not hurried when there is time. Needing 0.25 s with the stage starting at 0.8, it
  // takes 0.4 s; if the distance needs longer, the distance decides.
  const float time = std::max(toStart, stage != nullptr ? 0.5f * stage->startTime : 0.0f);
  movePlan.MoveToPosition(playerPosition(), playerPositionWhenHit, hp.hitInfo, time, hp.hitFlightTime, nullptr);
}

void TableTennisHumanPlayer::SwingAtHitPlan(KineticPlan& plan, const PlayerAnimationsController::HitPlan& hp,
                                            float flightTimeAtStart) {
  const engine::Ref<TableTennisHumanPlayer> self(this);
  animController->AddHitAnimation(plan, hp, ball, [self](KineticElementHit& e) {
    if (self) self->OnHitDelegate(e);
  });
  // A person's swing is stamped with the current flight time and leaves perfectHitTime alone, so
  // it is measured against the moment set while walking.
  timeWhenHit = HitFlightTimeNow();
  if (autoPilot && autopilotTimesSwing_) {
    // The autopilot, swinging as the ball leaves the other end, strikes near the moment a
    // person would, with its own spread (a swipe it makes later, on a coach's prompt, keeps
    // the moment it was made at).
    perfectHitTime = hp.hitFlightTime - 0.5f * hp.hitInfo->hitTime;
    timeWhenHit = perfectHitTime + AutopilotTimingError();
  }
  // Has to follow the lines that settle timeWhenHit, and for the autopilot perfectHitTime, or the
  // power would come from the previous swing.
  UpdatePower(GetTiming());
  hitPosition = hp.hitPoint.maxPosition;
  MatchDisplay* shown = display();
  if (shown != nullptr && controlWithDirection && showArrow && ball->isBallInGame()) {
    shown->SetArrowVisible(true);
    shown->PlaceArrow(hitPosition);
  }
  const float d = GetSkillDifference(*ball, 0.0f, hp.hitParams.type, PlayerSkillType::Defence);
  const std::string* bandMessage = ShowSwingQuality(hp, d);
  SwipeToHitParams& record = SwingRecord();
  // If the swing still includes a run-up, the player ends where that leads; otherwise the present
  // position is reported.
  const KineticElementMoveConstant* approach = plan.GetFirstElementOfType<KineticElementMoveConstant>();
  record.playerMoveEndPos = approach != nullptr ? approach->desiredEndPosition : playerPosition();
  record.hitType = static_cast<int>(hp.hitParams.type);
  if (MatchControllerInterface* m = matchInterface()) m->OnHitPlanAdded(record);
  if (ZbDebug::enabled()) {
    ZbDebug::DebugLog("### Time Till hit " + std::to_string(hp.hitFlightTime - flightTimeAtStart) + " timing " +
                      std::to_string(GetTiming()) + " skillDifference " + std::to_string(d) + " trange " +
                      (bandMessage != nullptr ? *bandMessage : std::string()));
  }
}

// Returns the matching timing band's message as a pointer, not a copy, so it is meant for
// immediate use. It is null when there is no database or no band matches; the quality bar is
// updated in either case.
const std::string* TableTennisHumanPlayer::ShowSwingQuality(const PlayerAnimationsController::HitPlan& hp,
                                                            float skillDifference) {
  MatchDisplay* shown = display();
  if (shown != nullptr) {
    shown->SetQualityRanges(skillDifference, GetTiming(), hp.hitFlightTime, true);
    shown->StartQualityThumbAnimation();
  }
  const std::shared_ptr<HitParamsDB> db = HitParamsDB::instance();
  if (!db) return nullptr;
  const HitParamsDB::TimingRange* band = db->timing.GetTimingRange(GetTiming(), skillDifference, hp.hitFlightTime, *db);
  if (band == nullptr) return nullptr;
  if (shown != nullptr && showQuality) shown->ShowQualityLabel(band->message, band->color, serveHelper.servePosition);
  return &band->message;
}

void TableTennisHumanPlayer::SqueakOnFastApproach(const PlayerAnimationsController::HitPlan& hp,
                                                  float flightTimeAtStart) {
  // About one approach in two that needs some speed squeaks on the way.
  const float timeLeft = hp.hitFlightTime - flightTimeAtStart;
  // The positive time is tested first because it is the divisor. A distance of 0.9 with 1.0 s left
  // needs a speed of 0.9 and qualifies; the random draw is made just for such approaches.
  if (timeLeft > 0.0f && Vector3Ex::Flat(hp.startAnimPosition - playerPosition()).magnitude() / timeLeft > 0.6f &&
      engine::Random::Sounds().Range(0, 2) == 0) {
    const engine::Ref<TableTennisHumanPlayer> self(this);
    // The sound falls between 50 and 90 percent of the time left: with 0.8 s, after 0.4 to 0.72 s.
    ComponentExtensions::WaitAndExecute(*this, timeLeft * engine::Random::Sounds().Range(0.5f, 0.9f), [self]() {
      if (self) self->PlaySqueekSound();
    });
  }
}

void TableTennisHumanPlayer::PlaySqueekSound() {
  // The sound belongs to the ball, which may have been released during the delay; then nothing is
  // played.
  if (ball) PlaySound(ball->shoeSqueek(), engine::Random::Sounds().Range(0.5f, 1.0f));
}

void TableTennisHumanPlayer::OnHitDelegate(KineticElementHit& element) {
  HitBall(&element, false);
  // The gesture is kept until the stroke has been made from it.
  gestureTracker.Clear();
  RunPingTest();
}

void TableTennisHumanPlayer::HitButtonPressed() {
  // Listeners get the gesture before GoToHit, which clears the tracker when it finds no ball or no
  // plan.
  if (onSwipeToHit) onSwipeToHit(gestureTracker);
  GoToHit(true, false);
  if (MatchControllerInterface* m = matchInterface()) m->OnSwipe(*this);
}

void TableTennisHumanPlayer::TryToHit() {
  const engine::Ref<KineticPlan> plan = kineticPlan();
  // A function and not a stored flag, because the key press below can queue a hit. The second test
  // then sees it, and one call does not swing twice.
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
  // Without the topspin data or a stage from this side, the earlier power stays in force.
  if (hit == nullptr || stage == nullptr) return;
  const float n = hit->GetNormTiming(timing, *stage);
  // Maps n from -1..1 onto power 1..0: -1 gives full power, 0 gives 0.5 and 1 gives none.
  desiredPower = 1.0f - (n + 1.0f) / 2.0f;
}

void TableTennisHumanPlayer::UpdatePowerWithInputData(const MouseInputData& mouseData) {
  if (timeIsPower) {
    const engine::Ref<KineticPlan> plan = kineticPlan();
    if (plan && plan->GetFirstElementOfType<KineticElementHit>() != nullptr) {
      // Power grows with game time as long as a hit is queued: a rate of 0.5 over 0.4 s adds 0.2.
      // No upper bound is applied here.
      desiredPower += timeMultRange.min * ZbGameTime::deltaTime();
    }
    return;
  }
  if (isInGesture && CanHit()) {
    const float dx = mouseData.mousePosition.x - mouseDownPosition.x;
    const float dy = mouseData.mousePosition.y - mouseDownPosition.y;
    const float height = static_cast<float>(engine::Screen::height());
    // The drag is measured as a share of screen height, so it does not depend on resolution: 300
    // by 400 pixels is 500, or 0.5 of a height of 1000. A height of zero counts as no drag.
    desiredPower = mouseSpeedRange.InverseLerp(height > 0.0f ? std::sqrt(dx * dx + dy * dy) / height : 0.0f);
  }
}

float TableTennisHumanPlayer::GetNormSpeed() const {
  // An error of up to 0.05 s costs nothing, and from 0.2 s on the result is zero. A swing 0.1 s
  // early gives s = 0.05 / 0.15, about 0.33, and so -0.67; the sign marks early swings, and an
  // exact hit returns 1.
  const float s = (std::fabs(perfectHitTime - timeWhenHit) - 0.05f) / 0.15f;
  const float v = s < 0.0f ? 1.0f : 1.0f - std::min(s, 1.0f);
  return timeWhenHit < perfectHitTime ? -v : v;
}

void TableTennisHumanPlayer::RunPingTest() {
  if (!testPing || !ball) return;
  const FlightSequence& seq = ball->flightSequence;
  const float t = seq.GetTimeToStage(seq.LastStage());
  ZbDebug::DebugLog("ping test: " + std::to_string(t));
  // A flight of a single stage has no later stage to stretch towards, so game time returns to
  // normal speed.
  if (seq.stageCount() <= 1) {
    ZbGameTime::SetGameTimescale(1.0f);
    return;
  }
  const float timeScale = engine::Time::timeScale() > 0.0f ? engine::Time::timeScale() : 1.0f;
  // Slows the game so that the flight to the last stage lasts longer by the ping. With t 0.8, a
  // ping of 200 ms and an engine time scale of 1, the factor is 0.8 / 1.0 = 0.8, and the 0.8 s
  // flight takes 1.0 s.
  ZbGameTime::SetGameTimescale(t / (t + pingTime * 0.001f / timeScale));
}
