/*
 * Plays the peer's player on this device from the messages the peer sends. A serve runs from
 * StartServe through DoStartServe and the animation's call to OnToss up to HitBall, while in a
 * rally ReceiveBall starts a predicted approach that SwipeToHit and HitBall then replace with what
 * the peer really did. HitBall simulates the ball's flight here from the peer's launch values. The
 * steps share ball, isInServe, the kinetic plan for animations and movePlan for walking, which
 * Update advances every frame unless a hit is in the plan.
 */
#include "matchscene/online/TableTennisRemotePlayer.h"

#include <algorithm>
#include <cmath>

#include "core/ComponentExtensions.h"
#include "core/ZbDebug.h"
#include "core/ZbGameTime.h"
#include "core/math/MathEx.h"
#include "core/math/Vector3Ex.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/controller/MatchCameraInterface.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/controller/MatchDisplay.h"
#include "match/flight/FlightSimulator.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/kinetic/KineticPlan.h"
#include "match/kinetic/KineticServeHitElement.h"
#include "match/setup/MatchParameters.h"
#include "match/shot/HitParamsDB.h"
#include "match/table/Table.h"
#include "multiplayer/network/MStartSwipe.h"
#include "progression/character/RemoteStats.h"
#include "progression/store/StoreItemAdapter.h"

using engine::Vector3;

namespace {
// Takes the calls that this kind of remote player does not act on: a log line and no other effect.
void NotForThisPlayer() { ZbDebug::DebugLog("Not implemented for this player"); }
// Gives null for a ball that is not a PhysicsBall, so callers have to test the result before using
// it.
PhysicsBall* AsPhysics(MatchBall& ball) { return dynamic_cast<PhysicsBall*>(&ball); }
}  // namespace

// The depth takes its size from serveCentralPosition and its sign from tableSide: a z of 1.8 or
// -1.8 on side -1 gives -1.8.
Vector3 TableTennisRemotePlayer::ServeStandPosition() const {
  return {serveCentralPosition.x, serveCentralPosition.y,
          std::fabs(serveCentralPosition.z) * static_cast<float>(tableSide)};
}

// The launch speed that just reaches maxHeight, from v² = 2gh. With gravity -9.81, from 1.0 up to
// 2.0, squared is 19.62 and the speed about 4.43. A start at or above the top, or a value that is
// not finite, gives 0 and not NaN.
float TableTennisRemotePlayer::TossUpwardSpeed(float gravityY, float maxHeight, float fromHeight) {
  const float squared = -2.0f * gravityY * (maxHeight - fromHeight);
  return squared > 0.0f && std::isfinite(squared) ? std::sqrt(squared) : 0.0f;
}

// Looked up once and then kept, even when the answer is no shoe, so the speed methods can call it
// often. The match parameters must therefore be set before the first call. The pointer belongs to
// shoe_, and callers must not delete it.
const ShoeAdapter* TableTennisRemotePlayer::shoe() {
  if (!shoeLooked_) {
    shoeLooked_ = true;
    const auto& params = MatchParameters::InitParameters();
    if (params) {
      const MatchParameters::MatchParams::ShoeParams& s = params->multiplayerParams.remoteShoe;
      // An intro without shoes leaves a zero speed range: no shoe, not a player that cannot move.
      if (s.moveSpeed.max > 0.0f || s.moveSpeed.min > 0.0f) {
        shoe_ = std::make_shared<StoreItemAdapter::RemoteShoe>(
            s.moveSpeed, s.jumpSpeed, s.shotsToMinSpeed, s.normalizedVisualSpeed, params->multiplayerParams.roomType);
      }
    }
  }
  return shoe_.get();
}

// A shoe's speed depends on the shots played in the point, so the value can change during a rally
// and should not be stored for long. Without a shoe the animation controller's limit counts, and 3
// without a controller.
float TableTennisRemotePlayer::moveSpeed() {
  MatchControllerInterface* m = matchInterface();
  if (const ShoeAdapter* s = shoe()) return s->GetSpeed(static_cast<float>(m != nullptr ? m->shotsInPoint() : 0));
  return animController ? animController->maxMoveSpeed : 3.0f;
}

// Without a shoe this returns the animation controller's current limit, which SwipeToHit sets to
// 20.
float TableTennisRemotePlayer::jumpSpeed() {
  MatchControllerInterface* m = matchInterface();
  if (const ShoeAdapter* s = shoe()) return s->GetJumpSpeed(m != nullptr ? m->shotsInPoint() : 0);
  return animController ? animController->maxJumpSpeed : 20.0f;
}

void TableTennisRemotePlayer::PlaySqueekSound() {
  if (ball) PlaySound(ball->shoeSqueek(), engine::Random::Sounds().Range(0.5f, 1.0f));
}

// The peer's raw value is scaled and then shifted: 50 with a scale of 1.2 and an offset of 5 gives
// 65. Without remote stats the base class decides.
float TableTennisRemotePlayer::GetSkillPoints(PlayerSkillType skillType) {
  const auto& params = MatchParameters::InitParameters();
  const RemoteStats* stats = params ? RemoteStats::Of(*params) : nullptr;
  if (stats == nullptr) return TableTennisPlayerBase::GetSkillPoints(skillType);
  return stats->GetSkillValue(skillType) * params->skillPointsScale + params->skillPointsOffset;
}

// Streamed positions do not move this player. Its walks come from the move plans that swings,
// shots and its own predictions make.
void TableTennisRemotePlayer::SetPosition(const MRemotePosInfo& /*racketPos*/) {}

void TableTennisRemotePlayer::HitBall(MatchBall& /*ball*/, const MHitBall& /*hitBall*/) { NotForThisPlayer(); }

// Stops the walk where the player stands. The animator's speeds must be zeroed as well, or the
// legs would go on running on the spot. The plan's target and callback are left in place, and
// Update relies on that when it calls onMoveDone after this.
void TableTennisRemotePlayer::CancelMovePlan() {
  movePlan.isActive = false;
  if (animController) {
    if (engine::Ref<engine::Animator> animator = animController->cachedAnimator()) {
      animator->SetFloat("SpeedX", 0.0f);
      animator->SetFloat("SpeedY", 0.0f);
    }
  }
}

// ---- Serve

void TableTennisRemotePlayer::StartServe(MatchBall& matchBall) {
  engine::Log::Info("Remote Start Serve");
  CancelMovePlan();
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (plan) plan->CancelAllPendingElements(1);
  ball = engine::Ref<PhysicsBall>(AsPhysics(matchBall));
  if (ball) {
    // The ball hangs on the serving hand so that the animation carries it; without a hand it hangs
    // on the plan's transform or the player's own. The offset is local, so it has to be set after
    // the parent.
    ball->ParentToObject(serveHand ? serveHand : (plan ? plan->cachedTransform() : transform()));
    ball->SetLocalPosition(serveOffsetPosition);
  }
  ballFlyingTowardsMe = false;
  isInServe = true;
  SetPlayerPosition(ServeStandPosition());
  if (plan) plan->CancelAll(true);
  StartMoveIntoServe();
}

void TableTennisRemotePlayer::StartMoveIntoServe() {
  CancelMovePlan();
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (!plan || !animController) return;
  plan->CancelAll(true);
  animController->FillPlanWithServePosition(*plan);
}

void TableTennisRemotePlayer::DoStartServe(const MStartServeToss& serveToss) {
  // Kept because OnToss runs later, out of the animation, and still needs the frame rate scale of
  // this message.
  lastServeToss = serveToss;
  ++tossesStarted;
  if (MatchCameraInterface* shown = camera()) shown->OnActionWaitDone();
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (!plan || !animController) return;
  plan->CancelAll(true);
  // The callback fires some time after this method has returned, so it holds a Ref and tests it
  // before use.
  const engine::Ref<TableTennisRemotePlayer> self(this);
  animController->TossBallInAir(*plan, serveTossAnimSpeed, [self](KineticServeHitElement& e) {
    if (self) self->OnToss(e);
  });
}

void TableTennisRemotePlayer::OnToss(KineticServeHitElement& /*element*/) {
  // The serve may have ended while the toss animation played: AwaitServe and BallRemovedFromGame
  // clear both values, and the late callback then does nothing.
  if (!ball || !isInServe) return;
  ball->transform()->SetParent(nullptr);
  const std::shared_ptr<KineticAnimationInfoDB> db = KineticAnimationInfoDB::instance();
  const HitAnimationInfo* serveHit =
      db ? db->GetOrCreateServeHitAnimationByEnum(ServeHitAnimationsStateEnum::ServeHit) : nullptr;
  // The hit point comes from the serve animation if there is one. Otherwise hitHeight straight
  // above the player is used.
  const Vector3 hitLocal = serveHit != nullptr ? serveHit->hitPosition : Vector3(0.0f, hitHeight, 0.0f);
  hitHeight = hitLocal.y;
  const float g = engine::Physics::gravity.y;
  const Vector3 from = ball->position();
  const float v = TossUpwardSpeed(g, maxServeHeight, from.y);
  // Time until the ball is at hit height again on its way down, which is the later of the two
  // crossings. From 1.0 with a top of 2.0 and a hit height of 1.5, v is 4.43 and the crossings are
  // at about 0.13 and 0.77 s, so t is 0.77.
  const float t = MathEx::FindParabolaNullPoints(-g * 0.5f, -v, hitHeight - from.y).Max();
  const engine::Ref<KineticPlan> plan = kineticPlan();
  const engine::Quaternion rotation = plan ? plan->cachedTransform()->rotation() : engine::Quaternion::identity();
  const Vector3 target = playerPosition() + rotation * Vector3Ex::Flat(hitLocal);
  const Vector3 d = Vector3Ex::Flat(target - from);
  // Spreads the flat distance over the flight, so the ball reaches the racket's point just as it
  // falls to hit height. If t cannot be used the ball goes straight up, which avoids a division by
  // zero.
  const Vector3 horizontal = t > 0.0f && std::isfinite(t) ? d / t : Vector3::zero();
  ball->StartServe(horizontal + Vector3(0.0f, v, 0.0f), lastServeToss.framerateScale);
  if (!plan || !animController) return;
  plan->CancelAllPendingElements(1);
  const KineticPlanElement* playing = plan->activeElement();
  const float remaining = playing != nullptr ? playing->durationTillEnd() : 0.0f;
  const float scale = lastServeToss.framerateScale > 0.0f ? lastServeToss.framerateScale : 1.0f;
  // The flight time at the peer's pace, less what is left of the animation now playing. A t of 0.8
  // with a scale of 2 and 0.1 s remaining leaves 0.3 s until the hit.
  const float hitTime = t > 0.0f && std::isfinite(t) ? t / scale - remaining : 0.0f;
  animController->FillServeToss(ServeHitAnimationsStateEnum::ServeHit, *plan, nullptr, hitTime, false, 1.0f);
}

// Clearing the ball and isInServe also disarms a toss callback that is still to come.
void TableTennisRemotePlayer::AwaitServe() {
  ball = {};
  isInServe = false;
  if (const engine::Ref<KineticPlan> plan = kineticPlan()) plan->CancelAll(true);
  SetPlayerPosition(ServeStandPosition());
  CancelMovePlan();
}

// ---- Receiving

void TableTennisRemotePlayer::ReceiveBall(MatchBall& matchBall) {
  ball = engine::Ref<PhysicsBall>(AsPhysics(matchBall));
  ballFlyingTowardsMe = true;
  if (const engine::Ref<KineticPlan> plan = kineticPlan()) plan->CancelAllPendingElements(1);
  CancelMovePlan();
  GoToHit();
}

void TableTennisRemotePlayer::GoToHit() {
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (!plan || !animController) return;
  plan->CancelAllPendingElements(1);
  // A hit still in the plan after the cancel above is a swing already under way, and it must not
  // be replaced by a prediction.
  if (plan->GetFirstElementOfType<KineticElementHit>() != nullptr) return;
  if (!ball) {
    animController->AddHitAnimation(*plan, Vector3::zero(), *this);
    return;
  }
  CancelMovePlan();
  // Both limits are refreshed before the hit plans are made, as a shoe's speeds change with the
  // shots in the point.
  animController->maxMoveSpeed = moveSpeed();
  animController->maxJumpSpeed = jumpSpeed();
  animController->CreateHitPlans(animController->GetHitList(Vector3::zero()), *plan, *ball, symDeltaTime, true, plans_);
  const PlayerAnimationsController::HitPlan* chosen = animController->ChooseHitPlan(plans_);
  if (chosen == nullptr) return;
  if (MatchControllerInterface* m = matchInterface()) m->OnPlayerChosenHitPlan(*this, *chosen);
  Vector3 stand = chosen->startAnimPosition;
  // Places the body so that the animation's hit point meets the ball: without rotation, a reach
  // point at x 0.7 and a hit point 0.5 to the side put the player at x 0.2.
  if (chosen->hitInfo != nullptr) {
    stand = chosen->hitPoint.maxReachPosition -
            animController->GetRotationForHitPlan(*chosen) * chosen->hitInfo->hitPosition;
  }
  // The reach point is at ball height, but the player has to stay on the floor.
  stand.y = 0.0f;
  const float speed = moveSpeed();
  float time = speed > 0.0f ? Vector3Ex::Flat(chosen->startAnimPosition - playerPosition()).magnitude() / speed : 0.0f;
  // Without a stage on this side the walk time alone counts.
  const FlightSequence& seq = ball->flightSequence;
  if (const auto* stage = seq.GetStageThatStartsFromTableSide(playerPosition().z)) {
    // Takes the longer of the walk and half the time to that stage, so the player does not rush
    // off early. A distance of 1.5 at speed 3 needs 0.5 s; with 1.6 s to the stage the walk is
    // stretched to 0.8 s.
    time = std::max(time, seq.GetTimeToStage(stage) * 0.5f);
  }
  movePlan.MoveToPosition(playerPosition(), stand, chosen->hitInfo, time, chosen->hitFlightTime, nullptr);
  // About one fast approach in two squeaks on the way.
  const float timeLeft = chosen->hitFlightTime - seq.flightTime;
  if (timeLeft > 0.0f && Vector3Ex::Flat(chosen->startAnimPosition - playerPosition()).magnitude() / timeLeft > 0.6f &&
      engine::Random::Sounds().Range(0, 2) == 0) {
    const engine::Ref<TableTennisRemotePlayer> self(this);
    // The sound falls between 50 and 90 percent of the time left, so well into the approach.
    ComponentExtensions::WaitAndExecute(*this, timeLeft * engine::Random::Sounds().Range(0.5f, 0.9f), [self]() {
      if (self) self->PlaySqueekSound();
    });
  }
}

void TableTennisRemotePlayer::OpponentChosenHitPlan(TableTennisPlayerBase& /*opponent*/,
                                                    const PlayerAnimationsController::HitPlan& plan) {
  const engine::Ref<PhysicsBall> b = ball;
  // A smash makes the player back off early, before the ball has been struck. Once the ball is out
  // of the game there is nothing to defend.
  if (plan.hitParams.type == HitParamsDB::HitType::Smash && b && b->isBallInGame()) PrepareForSmash();
}

void TableTennisRemotePlayer::PrepareForSmash() {
  // The table ends one half length from the centre, so this point is another half length behind
  // the end: with 1.37 on side -1, z is -2.74.
  const Vector3 target(0.0f, 0.0f, 2.0f * Table::halfLength * static_cast<float>(tableSide));
  const float speed = moveSpeed();
  const float time = speed > 0.0f ? Vector3Ex::Flat(target - playerPosition()).magnitude() / speed : 0.0f;
  movePlan.MoveToPosition(playerPosition(), target, nullptr, time, time, nullptr);
}

// Ends play without sending the player to the serving position, which AwaitServe does. A pending
// toss callback finds no ball and returns.
void TableTennisRemotePlayer::BallRemovedFromGame() {
  ball = {};
  isInServe = false;
  CancelMovePlan();
  if (const engine::Ref<KineticPlan> plan = kineticPlan()) plan->CancelAll(true);
}

// ---- The peer's swing and shot

void TableTennisRemotePlayer::SwipeToHit(const MStartSwipe& swipe, MatchBall& matchBall) {
  ++swingsStarted;
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (!plan || !animController) return;
  plan->CancelAllPendingElements(1);
  // The peer swung at nothing. The gesture is turned round because the peer plays from the
  // opposite end and the controller does not convert this case.
  if (swipe.isBallNull) {
    animController->AddHitAnimation(*plan, swipe.ballNullSwipeGesture * -1.0f, *this);
    return;
  }
  CancelMovePlan();
  animController->maxMoveSpeed = moveSpeed();
  animController->maxJumpSpeed = 20.0f;
  PhysicsBall* b = AsPhysics(matchBall);
  // There is a ball but the peer sent no plan, so the swing is aimed at the local ball. The case
  // below follows the plan in the message.
  if (swipe.isChosenHitPlanNull) {
    plan->CancelAllPendingElements(1);
    animController->AddHitAnimation(*plan, b, *this);
    return;
  }
  animController->AddHitAnimation(*plan, swipe, symDeltaTime, engine::Ref<PhysicsBall>(b), nullptr, *this);
}

HitBallParamsPhysicsFlight TableTennisRemotePlayer::HitBall(MatchBall& matchBall, const MHitBallAvatar& msg) {
  PhysicsBall* b = AsPhysics(matchBall);
  if (b == nullptr) return {};
  // A serve always passes. Another shot needs a running flight or a ball in the game, so one that
  // arrives after the point has ended changes nothing and returns an empty result.
  if (!msg.isServe && !b->flightSequence.isActive() && !b->isBallInGame()) return {};
  const engine::Ref<KineticPlan> plan = kineticPlan();
  // The swing already queued plays on without following its planned flight.
  KineticElementHit* queuedHit = plan ? plan->GetFirstElementOfType<KineticElementHit>() : nullptr;
  if (queuedHit != nullptr) queuedHit->ClearTrackFlight();
  // Has to run before isInServe is cleared two lines further down.
  if (isInServe) b->HitOnServe();
  ball = engine::Ref<PhysicsBall>(b);
  isInServe = false;
  // The ball may still hang on the serving hand if the shot arrives before the toss has let go of
  // it.
  b->transform()->SetParent(nullptr);
  b->SetPosition(msg.ballPosition);
  ShowAndPlayShot(msg);

  FlightParams start;
  start.position = msg.ballPosition;
  start.velocity = msg.ballVelocity;
  start.angularVelocity = msg.ballAngularVelocity;
  start.optionalNormal = msg.ballOptionalNormal;
  FlightSimulator::SequenceSimulationParams sim =
      FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(start, &symFlight);
  // The peer's launch values and the peer's time step go in together, since another step size
  // could bring the ball down somewhere else.
  sim.deltaTime = msg.simDeltaTime;
  b->KeepFlightsOf(rallyShare());
  rally().simulator.FillFlightSequence(b->flightSequence, sim);
  b->flightSequence.Reset();
  // The ball follows the simulated flight, so the engine's forces must not move it as well.
  b->SetKinematic(true);
  b->SetPlayerThatHitBall(engine::Ref<TableTennisPlayerBase>(this));
  b->SetServeBall(msg.isServe);
  // The ratings are the peer's own figures, taken as sent and not worked out again from local
  // stats.
  HitParameters record;
  record.attackPoints = msg.attackPoints;
  record.reductionFactor = msg.reductionFactor;
  record.opponentDefensePoints = msg.opponentDefensePoints;
  record.quality = msg.quality;
  b->hitParams = record;
  ++shotsReplayed;

  // The shooter's walk after the stroke goes where the peer said it would, in the peer's time. It
  // replaces the predicted approach.
  movePlan.MoveToPosition(playerPosition(), msg.player1EndPosition, nullptr, msg.timeToGetToPosition, msg.hitFlightTime,
                          nullptr);
  // The move plan walks the body from here; the serve stroke no longer places it.
  if (KineticServeHitElement* serveHit = plan ? plan->GetFirstElementOfType<KineticServeHitElement>() : nullptr) {
    serveHit->canMove = false;
  }

  HitBallParamsPhysicsFlight shot;
  shot.initFlightParams = start;
  shot.hitParams = record;
  shot.movePlan = {msg.player1StartPosition, msg.player1EndPosition, msg.timeToGetToPosition, msg.hitFlightTime};
  shot.simDeltaTime = symDeltaTime;
  shot.isServe = msg.isServe;
  shot.hitType = msg.hitType;
  shot.power = msg.power;
  shot.missWide = msg.missWide;
  return shot;
}

// The trail takes the colour of the peer's timing band (red for a shot gone wide) and the
// stroke's sound plays.
void TableTennisRemotePlayer::ShowAndPlayShot(const MHitBallAvatar& msg) {
  const std::shared_ptr<HitParamsDB> db = HitParamsDB::instance();
  if (MatchDisplay* shown = display()) {
    if (msg.missWide) {
      shown->SetBallFollowerColor(engine::Color(1.0f, 0.0f, 0.0f, 1.0f), 0);
    } else if (db) {
      // A timing outside the bands leaves the trail's colour as it was.
      if (const HitParamsDB::TimingRange* band =
              db->timing.GetTimingRange(msg.hitTiming, msg.skillDifference, msg.maxTiming)) {
        shown->SetBallFollowerColor(band->color, 0);
      }
    }
  }
  if (!db) return;
  // The lookup goes from hit type to power to quality. If one step finds nothing, the rest is
  // skipped and the shot stays silent.
  const HitParamsDB::Hit* hit = db->GetHit(static_cast<HitParamsDB::HitType>(msg.hitType));
  const HitParamsDB::HitRange* range = hit != nullptr ? hit->GetRange(msg.power) : nullptr;
  const HitParamsDB::QualityRange* quality = range != nullptr ? range->GetQualityRange(msg.quality) : nullptr;
  if (quality != nullptr) {
    if (const HitParamsDB::SoundClip* clip = quality->GetClip()) PlaySound(*clip, 1.0f);
  }
}

// ---- Each frame

void TableTennisRemotePlayer::Update() {
  const engine::Ref<KineticPlan> plan = kineticPlan();
  if (plan) {
    // A hit in the plan stops the walking below. If it follows a flight, the move plan is dropped;
    // otherwise the plan is kept and resumes later, as its elapsed time does not advance
    // meanwhile.
    if (const KineticElementHit* hit = plan->GetFirstElementOfType<KineticElementHit>()) {
      if (hit->trackFlight() != nullptr) CancelMovePlan();
      return;
    }
  }
  if (!movePlan.isActive) return;
  // Walking keeps the ball's pace: the rally's capped step, as the other players walk.
  const float dt = ZbGameTime::cappedDeltaTime();
  movePlan.ellapsedTime += dt;
  engine::Ref<engine::Animator> animator = animController ? animController->cachedAnimator() : nullptr;
  if (animator) animator->SetBool("ServeCrouch", false);
  // Share of the walk done: 0.3 s of 0.6 s gives 0.5, halfway from start to goal. The clamp
  // prevents overshooting, and a plan without a duration jumps straight to its end.
  const float f = movePlan.timeToGetToPosition > 0.0f
                      ? std::clamp(movePlan.ellapsedTime / movePlan.timeToGetToPosition, 0.0f, 1.0f)
                      : 1.0f;
  const Vector3 current = playerPosition();
  const Vector3 target =
      movePlan.positionWhenStartMove + (movePlan.desiredPosition - movePlan.positionWhenStartMove) * f;
  // The speeds are this frame's step divided by its time, so a frame of zero length has to be
  // skipped. Depth on the table, z, goes into SpeedY.
  if (animator && dt > 0.0f) {
    animator->SetFloat("SpeedX", (target.x - current.x) / dt);
    animator->SetFloat("SpeedY", (target.z - current.z) / dt);
  }
  SetPlayerPosition(target);
  if (movePlan.ellapsedTime > movePlan.timeToGetToPosition) {
    // Cancelled before the callback runs, so that a new move started by onMoveDone is not wiped
    // out. The player already stands on the goal, as the share was clamped to 1.
    CancelMovePlan();
    if (movePlan.onMoveDone) movePlan.onMoveDone();
  }
}
