/*
 * Turns ball-flight searches, stroke records, a remote player's messages and key input into
 * elements of a body's kinetic plan. For an incoming ball, CreateHitPlans rates the listed
 * strokes, ChooseHitPlan picks one and AddHitAnimation queues its approach and stroke; strokes
 * without a hit can go through CreateMissPlans, ChooseMissPlan and FillPlanForMiss instead. Hit
 * and miss plans start from the state the body will have when its queue runs out, so a plan goes
 * stale once something else is queued or cancelled. The choosers return pointers into the caller's
 * vector, which must stay unchanged while they are used. hitAnimationIndex remembers the planned
 * stroke queued last for GetCurrentHitParams.
 */
#include "match/player/PlayerAnimationsController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ZbDebug.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "match/ball/PhysicsBall.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementMoveConstant.h"
#include "match/kinetic/KineticServeMoveElement.h"
#include "match/kinetic/StrokeStart.h"
#include "match/player/MStartSwipeCheck.h"
#include "match/player/TableTennisPlayerBase.h"
#include "ui/DirectionControl.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
// Zero counts as positive, so the result is always 1 or -1 and can be compared directly with a
// table side.
float SignOf(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Height is ignored: (0, 1, 0) and (3, 0, 4) are 5 apart.
float GroundDistance(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  d.y = 0.0f;
  return d.magnitude();
}

// Logs on each call that finds no asset and returns null, so callers have to test the result
// before they look up a record.
KineticAnimationInfoDB* Database() {
  const std::shared_ptr<KineticAnimationInfoDB> db = KineticAnimationInfoDB::instance();
  if (!db) engine::Log::Error("PlayerAnimationsController: the asset KineticAnimationInfoDB is missing");
  return db.get();
}
}  // namespace

// Looks at direct children only. A failed search is not remembered, so a body attached later is
// still found by the next call.
engine::Ref<engine::Animator> PlayerAnimationsController::cachedAnimator() {
  if (cachedAnimator_) return cachedAnimator_;
  const engine::Ref<engine::Transform> self = transform();
  for (int i = 0; i < self->childCount(); ++i) {
    if (const auto anim = self->GetChild(i)->GetComponent<engine::Animator>()) {
      cachedAnimator_ = anim;
      break;
    }
  }
  return cachedAnimator_;
}

const std::vector<PlayerAnimationsController::HitAnimationParams>& PlayerAnimationsController::GetHitList(
    Vector3 firstToLastSwipePoint) const {
  // For a player at z = -1.5, a swipe with z = 2 has the other sign and selects hitAnimations; z =
  // -2 selects backHitAnimations. The result refers to the member list itself, not to a copy.
  return SignOf(firstToLastSwipePoint.z) == SignOf(transform()->position().z) ? backHitAnimations : hitAnimations;
}

void PlayerAnimationsController::CreateHitPlans(const std::vector<HitAnimationParams>& hitList,
                                                KineticPlan& kineticPlan, const PhysicsBall& ball, float symDeltaTime,
                                                bool comeClose, std::vector<HitPlan>& out) {
  // Cleared before the database test, so a missing asset leaves an empty list and not the plans of
  // an earlier call.
  out.clear();
  KineticAnimationInfoDB* db = Database();
  if (db == nullptr) return;
  // Every stroke is measured from where the queue will leave the body, not from where it stands
  // now. start.duration is the wait until then and is later taken off the time left to the hit.
  const KineticPlan::TransformState start = kineticPlan.GetTransformStateAfterAllAnimationsFinish();
  const float side = transform()->position().z;
  const FlightSequence& flight = ball.flightSequence;
  for (size_t i = 0; i < hitList.size(); ++i) {
    const HitAnimationParams& entry = hitList[i];
    const HitAnimationInfo* hit = db->GetOrCreateHitAnimationByEnum(entry.hitEnum);
    KineticPlan::HitPoint hp = KineticPlan::FindHitPointMinimizeZIncludeSpeed(
        ball, side, symDeltaTime, hit, start.position, maxHitAnimatorSpeed, maxMoveSpeed, maxJumpSpeed, xAdjustRange,
        zAdjustRange, false);
    // These four working copies may be shifted below, while hp keeps the searched values that the
    // shifts are computed from.
    float t = hp.flightTimeWhenHit;
    Vector3 b = hp.maxPosition;
    Vector3 s = hp.hitAnimationStartPosition;
    float v = hp.speedToPosition;
    if (comeClose && hp.foundHitPosition) {
      float now = flight.flightTime;
      // While this stage still lies ahead, the lead counts from its start and not from the
      // present, so the flight before it does not lengthen the lead.
      if (const FlightSequence::FlightPlanStage* stage = flight.GetStageThatStartsFromTableSide(SignOf(side))) {
        now = std::max(now, stage->startTime);
      }
      const float lead = t - now;
      // With plenty of time the hit moves three quarters of the way to the earliest reachable one.
      // With now = 0.5, t = 1.0 and an earliest time of 0.6, the lead is 0.5 and t becomes 0.7.
      // Leads between 0.1 and 0.3 seconds leave the hit as searched.
      if (lead >= 0.3f) {
        t += (hp.minReachFlightTime - t) * 0.75f;
        // The ball's place is read from the flight at the shifted time, because blending two
        // points in a straight line would leave its curved path.
        b = flight.PositionAt(t);
        s += (hp.minReachPosition - s) * 0.75f;
        const float span = hp.minReachFlightTime - now;
        // The old speed no longer fits the moved start position, so it is worked out again from
        // the ground to cover. The test of span avoids dividing by zero or a negative time.
        v = span > 0.0f ? GroundDistance(s, start.position) / span : 0.0f;
      } else if (lead <= 0.1f) {
        const float span = hp.maxReachFlightTime - now;
        // Picks the share of the way to the latest reachable hit that raises the lead to 0.2
        // seconds. With lead = 0.05 and span = 0.35, k is 0.15 / 0.3 = 0.5, and half of the
        // remaining 0.3 seconds gives 0.2. The clamp stops at the latest hit when even that comes
        // sooner, and the equality test avoids a division by zero.
        const float k = lead == span ? 0.0f : std::clamp((0.2f - lead) / (span - lead), 0.0f, 1.0f);
        s = s + (hp.maxReachPosition - s) * k;
        s.y = 0.0f;
        t += (hp.maxReachFlightTime - t) * k;
        b = flight.PositionAt(t);
        v = span > 0.0f ? GroundDistance(s, start.position) / span : 0.0f;
      }
    }
    HitPlan plan;
    plan.hitInfo = hit;
    plan.moveAnimSpeed = animatorSpeed;
    // A speed of exactly 0 means that no run is needed. Only then is the animation speed derived
    // from the time left; a plan that needs a run, or has no hit, gets the maximum.
    if (hp.foundHitPosition && v == 0.0f && hp.stage != nullptr) {
      // maxTime counts from the start of its stage, so the stage's start is added before the
      // present and the queue's remaining time are taken off. With 0.3 + 0.8 - 0.5 - 0.1 = 0.5
      // seconds left and a hitTime of 0.6, the speed is 1.2. No time left gives 0, which
      // ChooseHitPlan rejects.
      const float until = hp.maxTime + hp.stage->startTime - flight.flightTime - start.duration;
      plan.hitAnimSpeed = until > 0.0f ? hit->hitTime / until : 0.0f;
    } else {
      plan.hitAnimSpeed = maxHitAnimatorSpeed;
    }
    // Works back from the ball to the body: the stroke's hit offset, turned to the body's facing,
    // is subtracted. A ball at x = 0.5 with an unrotated offset of 0.6 puts the start at x = -0.1.
    // Height is dropped because the body starts on the ground.
    Vector3 startAnim = b - start.rotation * hit->hitPosition;
    startAnim.y = 0.0f;
    plan.startAnimPosition = startAnim;
    plan.hitParams = entry;
    plan.hitFlightTime = t;
    plan.hitPoint = hp;
    // Writes the shifted values back so that hitPoint agrees with the plan's own fields. maxTime
    // and the two reach limits stay as searched.
    plan.hitPoint.maxPosition = b;
    plan.hitPoint.hitAnimationStartPosition = s;
    plan.hitPoint.speedToPosition = v;
    plan.hitPoint.flightTimeWhenHit = t;
    // The position in hitList, kept because strokes without a hit also get a plan and
    // AddHitAnimation stores this index.
    plan.hitIndex = static_cast<int>(i);
    plan.speed = v;
    plan.startState = start;
    // Not normalised: AddHitAnimation scales it to get a part of the way, and ChooseHitPlan
    // compares its x in world units.
    plan.directionToHit = startAnim - start.position;
    out.push_back(plan);
  }
}

std::vector<PlayerAnimationsController::HitPlan> PlayerAnimationsController::CreateHitPlans(
    const std::vector<HitAnimationParams>& hitList, KineticPlan& kineticPlan, const PhysicsBall& ball,
    float symDeltaTime, bool comeClose) {
  std::vector<HitPlan> plans;
  CreateHitPlans(hitList, kineticPlan, ball, symDeltaTime, comeClose, plans);
  return plans;
}

std::vector<PlayerAnimationsController::HitPlan> PlayerAnimationsController::CreateHitPlans(
    bool isBackHit, KineticPlan& kineticPlan, const PhysicsBall& ball, float symDeltaTime, bool comeClose) {
  return CreateHitPlans(isBackHit ? backHitAnimations : hitAnimations, kineticPlan, ball, symDeltaTime, comeClose);
}

std::vector<PlayerAnimationsController::HitPlan> PlayerAnimationsController::CreateHitPlans(
    Vector3 firstToLastSwipePoint, KineticPlan& kineticPlan, const PhysicsBall& ball, float symDeltaTime,
    bool comeClose) {
  return CreateHitPlans(GetHitList(firstToLastSwipePoint), kineticPlan, ball, symDeltaTime, comeClose);
}

// Candidates in groups 1, 0 and 0 with sideways moves of 0.1, -0.5 and 0.2 yield the third: the
// lower group wins first, then the smaller absolute x. On a full tie the earlier plan stays, so
// list order matters.
const PlayerAnimationsController::HitPlan* PlayerAnimationsController::ChooseHitPlan(
    const std::vector<HitPlan>& hitPlans) const {
  const HitPlan* chosen = nullptr;
  for (const HitPlan& plan : hitPlans) {
    // Written as a negation so that a NaN speed is rejected together with 0 and negative speeds.
    if (!plan.hitPoint.foundHitPosition || !(plan.hitAnimSpeed > 0.0f) || plan.hitAnimSpeed > maxHitAnimatorSpeed) {
      continue;
    }
    if (chosen == nullptr || plan.hitParams.group < chosen->hitParams.group ||
        (plan.hitParams.group == chosen->hitParams.group &&
         std::fabs(plan.directionToHit.x) < std::fabs(chosen->directionToHit.x))) {
      chosen = &plan;
    }
  }
  return chosen;
}

// Without a solution the body keeps the facing it has when the queue ends; CreateHitPlans and
// CreateMissPlans assign none. With one, each change is multiplied on the right and so applies in
// the frame left by the moves before it, which makes the list's order significant.
Quaternion PlayerAnimationsController::GetRotationForHitPlan(const HitPlan& plan) const {
  if (!plan.animSearchSolution) return plan.startState.rotation;
  Quaternion r = plan.animSearchSolution->startRotation;
  for (const MoveAnimationInfo* a : plan.animSearchSolution->animList) r = r * a->rotationChange;
  return r;
}

void PlayerAnimationsController::AddHitAnimation(KineticPlan& kineticPlan, const HitPlan& plan,
                                                 const engine::Ref<PhysicsBall>& ball,
                                                 KineticElementHit::OnHitDelegate onHitDelegate) {
  // Leaves before hitAnimationIndex changes, so a refused plan does not alter what
  // GetCurrentHitParams returns. The delegate is then dropped without a call.
  if (plan.hitInfo == nullptr || !ball) return;
  const HitAnimationInfo& hit = *plan.hitInfo;
  hitAnimationIndex = plan.hitIndex;
  // Seconds between the end of the present queue and the hit. The plan must be fresh, since
  // startState.duration was measured when it was made.
  const float a = plan.hitFlightTime - ball->flightSequence.flightTime - plan.startState.duration;
  if (hit.hitTime < a) {
    // The approach gets the time the stroke does not need before its hit. With a = 1.0 and hitTime
    // = 0.6, frac is 0.4: it covers 40 percent of the way in at most 0.4 seconds and the stroke
    // carries the body over the rest. If the stroke needs all the time, no approach is queued.
    const float frac = 1.0f - hit.hitTime / a;
    auto approach = kineticPlan.NewElement<KineticElementMoveConstant>();
    approach->desiredEndPosition = plan.startState.position + plan.directionToHit * frac;
    // Caps the duration at what the distance takes at maxMoveSpeed, so a short way is not
    // stretched: 0.3 m at 1.5 m/s takes 0.2 seconds even when 0.4 are free. A maxMoveSpeed of 0
    // leaves the full time.
    const float walk = maxMoveSpeed > 0.0f
                           ? GroundDistance(approach->desiredEndPosition, transform()->position()) / maxMoveSpeed
                           : a * frac;
    approach->duration = std::min(a * frac, walk);
    kineticPlan.AddElement(std::move(approach));
  }
  auto stroke = kineticPlan.NewElement<KineticElementHit>();
  stroke->animInfo = &hit;
  stroke->useDesiredEnd = true;
  stroke->useIK = useIK;
  // The stroke's own displacement, turned to the body's facing, is added to its start, so the body
  // ends where the animation would carry it.
  stroke->desiredEndPosition = plan.startAnimPosition + GetRotationForHitPlan(plan) * hit.positionChange;
  stroke->SetTrackFlight(ball);
  stroke->startFromCurrentPosition = true;
  stroke->animatorSpeedAfterHit = 2.0f;
  stroke->animatorSpeed = plan.hitAnimSpeed;
  stroke->crossFadeDuration = crossFadeDuration;
  // Our ball object is not scaled to its size: its radius is the flight's.
  const float r = ball->flightSequence.radius;
  // Shifts the target from the ball's centre by one radius along the racket's local negative z at
  // the hit, so the racket is aimed at the ball's surface.
  stroke->hitPosition = plan.hitPoint.maxPosition + hit.racketRotationAtHit * Vector3(0.0f, 0.0f, -r);
  stroke->onHitDelegate = std::move(onHitDelegate);
  stroke->flightTimeWhenHit = plan.hitFlightTime;
  kineticPlan.AddElement(std::move(stroke));
}

// A swing at nothing in particular: no flight is tracked, no end position is set and no delegate
// is attached, so it runs at its fixed speed wherever the ball is.
void PlayerAnimationsController::QueueDefaultSwing(KineticPlan& kineticPlan, HitAnimationsStateEnum strokeEnum) {
  KineticAnimationInfoDB* db = Database();
  if (db == nullptr) return;
  auto stroke = kineticPlan.NewElement<KineticElementHit>();
  stroke->animInfo = db->GetOrCreateHitAnimationByEnum(strokeEnum);
  stroke->animatorSpeed = 2.0f;
  stroke->useIK = useIK;
  stroke->startFromCurrentPosition = true;
  stroke->crossFadeDuration = crossFadeDuration;
  kineticPlan.AddElement(std::move(stroke));
}

void PlayerAnimationsController::AddHitAnimation(KineticPlan& kineticPlan, const PhysicsBall* ball,
                                                 const TableTennisPlayerBase& player) {
  const float bodyX = kineticPlan.cachedTransform()->position().x;
  // With tableSide 1, a body at x = 0.2 and a ball at x = 0.5 give the sign -1, hence a backhand.
  // The test needs a side of 1 or -1. Without a ball the swing is a forehand.
  const bool backhand = ball != nullptr && SignOf(bodyX - ball->position().x) != static_cast<float>(player.tableSide);
  QueueDefaultSwing(kineticPlan,
                    backhand ? HitAnimationsStateEnum::BackhandTopspin1Hit2 : HitAnimationsStateEnum::ForehandTopspin1);
}

void PlayerAnimationsController::AddHitAnimation(KineticPlan& kineticPlan, Vector3 directionToHit,
                                                 const TableTennisPlayerBase& player) {
  // The direction points from body to ball, the reverse of the difference in the form above, so
  // the test is for equality. An x of 0 counts as positive: backhand for side 1, forehand for side
  // -1.
  const bool backhand = SignOf(directionToHit.x) == static_cast<float>(player.tableSide);
  QueueDefaultSwing(kineticPlan,
                    backhand ? HitAnimationsStateEnum::BackhandTopspin1Hit2 : HitAnimationsStateEnum::ForehandTopspin1);
}

bool PlayerAnimationsController::AddHitAnimation(KineticPlan& kineticPlan, const StrokeStart& mswipe,
                                                 float symDeltaTime, const engine::Ref<PhysicsBall>& ball,
                                                 KineticElementHit::OnHitDelegate onHitDelegate,
                                                 const TableTennisPlayerBase& player) {
  // Comes before anything is queued, because the message's positions and hit time are copied into
  // the elements below as they are.
  if (const std::string problem = MStartSwipeProblem(mswipe, kMaxReplayDistance); !problem.empty()) {
    engine::Log::Warning("Refused the opponent's stroke replay: " + problem + "; the body keeps its plan");
    return false;
  }
  const std::optional<HitAnimationsStateEnum> strokeEnum = kinetic_names::HitByName(mswipe.hitName);
  if (!strokeEnum) {
    // An unknown stroke name still gets a visible swing, chosen by the side alone since the
    // direction is zero. This branch needs no ball and does not use onHitDelegate.
    AddHitAnimation(kineticPlan, Vector3::zero(), player);
    return true;
  }
  KineticAnimationInfoDB* db = Database();
  if (db == nullptr || !ball) return false;
  const HitAnimationInfo* record = db->GetOrCreateHitAnimationByEnum(*strokeEnum);
  // Has to be read before the walk is added, or it would include the walk's own duration.
  const float d = kineticPlan.GetTransformStateAfterAllAnimationsFinish().duration;
  const float now = ball->flightSequence.flightTime;
  // Seconds from the end of the queue to the sender's hit, on this side's flight clock. Negative
  // when that moment has already passed.
  const float l = mswipe.timeOfhit - now - d;
  auto walk = kineticPlan.NewElement<KineticElementMoveConstant>();
  walk->desiredEndPosition = mswipe.player1Position;
  if (record->hitTime < l) {
    // The same cap as for a local approach: with l = 1.0 and hitTime = 0.6 there are 0.4 seconds
    // to walk, and 0.9 m at 1.5 m/s would take 0.6, so the walk lasts 0.4.
    const float byWalking = maxMoveSpeed > 0.0f
                                ? GroundDistance(mswipe.player1Position, transform()->position()) / maxMoveSpeed
                                : l - record->hitTime;
    walk->duration = std::min(l - record->hitTime, byWalking);
  } else {
    // No time to walk: the move is squeezed into about one frame, which brings the body to the
    // sender's position almost at once.
    walk->duration = engine::Time::deltaTime();
  }
  kineticPlan.AddElement(std::move(walk));
  // This local search supplies only the animation speed. Where and when the ball is hit comes from
  // the message, so both sides show the same stroke.
  const KineticPlan::HitPoint hp =
      KineticPlan::FindHitPoint(*ball, static_cast<float>(player.tableSide), symDeltaTime, record);
  float speed = maxHitAnimatorSpeed;
  if (hp.foundHitPosition && hp.stage != nullptr) {
    const float until = hp.maxTime + hp.stage->startTime - now - d;
    // A hit that is already due falls back to the maximum speed, whereas CreateHitPlans gives 0
    // there: the sender has already played this stroke, so it cannot be rejected here.
    speed = until > 0.0f ? record->hitTime / until : maxHitAnimatorSpeed;
  }
  ZbDebug::DebugLog("flight time: " + std::to_string(now) +
                    ", flight duration: " + std::to_string(ball->flightSequence.flightDuration()) +
                    ", hit: " + std::to_string(mswipe.timeOfhit));
  ZbDebug::DebugLog("mswipe.desiredEndPosition: " + mswipe.desiredEndPosition.ToString());
  auto stroke = kineticPlan.NewElement<KineticElementHit>();
  stroke->animInfo = record;
  stroke->useIK = useIK;
  stroke->useDesiredEnd = mswipe.useDesiredEndPosition;
  stroke->desiredEndPosition = mswipe.desiredEndPosition;
  stroke->SetTrackFlight(ball);
  stroke->animatorSpeed = speed;
  stroke->animatorSpeedAfterHit = 2.0f;
  stroke->startFromCurrentPosition = true;
  stroke->crossFadeDuration = crossFadeDuration;
  // Taken as received, without the radius shift that a locally planned stroke gets.
  stroke->hitPosition = mswipe.hitPoint;
  stroke->onHitDelegate = std::move(onHitDelegate);
  stroke->flightTimeWhenHit = mswipe.timeOfhit;
  kineticPlan.AddElement(std::move(stroke));
  return true;
}

std::optional<PlayerAnimationsController::HitAnimationParams> PlayerAnimationsController::GetCurrentHitParams(
    Vector3 firstToLastSwipePoint) const {
  const std::vector<HitAnimationParams>& list = GetHitList(firstToLastSwipePoint);
  if (list.empty()) return std::nullopt;
  const int n = static_cast<int>(list.size());
  // Wraps the index into range, as it may come from the other, longer list or be negative. With
  // three entries, 4 gives 1 and -1 gives 2; the second remainder is needed because % keeps the
  // sign in C++.
  return list[static_cast<size_t>(((hitAnimationIndex % n) + n) % n)];
}

// ---- Serve ----

void PlayerAnimationsController::QueueServeStep(KineticPlan& kineticPlan, const MoveAnimationInfo* record, float speed,
                                                bool pinZ, bool pinThroughout, float zPos) {
  auto step = kineticPlan.NewElement<KineticServeMoveElement>();
  step->animInfo = record;
  step->animatorSpeed = speed;
  step->startFromCurrentPosition = true;
  step->crossFadeDuration = crossFadeDuration;
  // The constraint concerns z only, so the sideways travel of a serve step is not pinned.
  // FillServeWait turns it off, and its zPos of 0 is a mere filler.
  step->zMoveConstraint.doConstrain = pinZ;
  step->zMoveConstraint.constrainThroughtoutAnim = pinThroughout;
  step->zMoveConstraint.position = zPos;
  kineticPlan.AddElement(std::move(step));
}

// The position is ignored; the elements start from wherever the body is.
void PlayerAnimationsController::FillStartServePlan(Vector3 /*startServePosition*/, KineticPlan& kineticPlan) {
  FillPlanWithServePosition(kineticPlan);
}

void PlayerAnimationsController::FillPlanWithServePosition(KineticPlan& kineticPlan) {
  KineticAnimationInfoDB* db = Database();
  if (db == nullptr) return;
  // Queued in list order, so the order of serveStartAnim is the order of the sequence. An empty
  // list queues nothing.
  for (const ServeStartMoveParams& entry : serveStartAnim) {
    auto step = kineticPlan.NewElement<KineticServeMoveElement>();
    step->animInfo = db->GetOrCreateServeMoveAnimationByEnum(entry.startServeEnum);
    step->continueWithIdle = false;
    step->startFromCurrentPosition = true;
    step->animatorSpeed = entry.animationSpeed;
    step->crossFadeDuration = crossFadeDuration;
    kineticPlan.AddElement(std::move(step));
  }
}

void PlayerAnimationsController::FillServeMoveSideways(KineticPlan& kineticPlan, ServeMoveAnimationsStateEnum moveEnum,
                                                       float walkSpeed, float zPos) {
  KineticAnimationInfoDB* db = Database();
  if (db == nullptr) return;
  // The z position is held throughout the step, and the serve-start moves follow so that the body
  // settles into its serving pose again.
  QueueServeStep(kineticPlan, db->GetOrCreateServeMoveAnimationByEnum(moveEnum), walkSpeed, true, true, zPos);
  FillPlanWithServePosition(kineticPlan);
}

void PlayerAnimationsController::FillStandUp(KineticPlan& kineticPlan, float zPos) {
  KineticAnimationInfoDB* db = Database();
  if (db == nullptr) return;
  // Pinned to zPos like a sideways step, but not throughout the animation.
  QueueServeStep(kineticPlan, db->GetOrCreateServeMoveAnimationByEnum(serveGetUp.startServeEnum),
                 serveGetUp.animationSpeed, true, false, zPos);
}

void PlayerAnimationsController::FillServeMoveLeftPlan(KineticPlan& kineticPlan, bool isInCrouch, float zPos) {
  // Standing up has to be queued first, since the sideways step would otherwise start from the
  // crouch. A crouching body thus gets the stand-up, the step and the serve-start moves, in that
  // order.
  if (isInCrouch) FillStandUp(kineticPlan, zPos);
  FillServeMoveSideways(kineticPlan, serveMoveLeft.startServeEnum, serveMoveLeft.animationSpeed, zPos);
}

void PlayerAnimationsController::FillServeMoveRightPlan(KineticPlan& kineticPlan, bool isInCrouch, float zPos) {
  if (isInCrouch) FillStandUp(kineticPlan, zPos);
  FillServeMoveSideways(kineticPlan, serveMoveRight.startServeEnum, serveMoveRight.animationSpeed, zPos);
}

void PlayerAnimationsController::FillServeWait(KineticPlan& kineticPlan) {
  KineticAnimationInfoDB* db = Database();
  if (db == nullptr) return;
  QueueServeStep(kineticPlan, db->GetOrCreateServeMoveAnimationByEnum(serveWait.startServeEnum),
                 serveWait.animationSpeed, false, false, 0.0f);
}

void PlayerAnimationsController::TossBallInAir(KineticPlan& kineticPlan, float animationSpeed,
                                               KineticServeHitElement::OnHitDelegate onToss) {
  KineticAnimationInfoDB* db = Database();
  if (db == nullptr) return;
  const HitAnimationInfo* record = db->GetOrCreateServeHitAnimationByEnum(ServeHitAnimationsStateEnum::ServeToss);
  // Clears the queue before adding the toss, which therefore replaces waiting elements instead of
  // following them. The database test comes earlier, so a missing asset leaves the queue alone.
  // FillServeToss, in contrast, only appends.
  kineticPlan.CancelAll(true);
  auto toss = kineticPlan.NewElement<KineticServeHitElement>();
  toss->animInfo = record;
  toss->continueWithIdle = false;
  toss->animatorSpeed = animationSpeed;
  toss->crossFadeDuration = 0.0f;
  toss->startFromCurrentPosition = true;
  toss->onHitDelegate = std::move(onToss);
  kineticPlan.AddElement(std::move(toss));
}

void PlayerAnimationsController::FillServeToss(ServeHitAnimationsStateEnum hitEnum, KineticPlan& kineticPlan,
                                               KineticServeHitElement::OnHitDelegate onToss, float hitTime,
                                               bool /*shouldWait*/, float optionalTimeScale) {
  KineticAnimationInfoDB* db = Database();
  if (db == nullptr) return;
  const HitAnimationInfo* record = db->GetOrCreateServeHitAnimationByEnum(hitEnum);
  // Scales the animation so that its hit falls at hitTime: a record's 0.9 seconds played in 0.6
  // gives 1.5. A hitTime of 0 or less uses 1.5 as the base. optionalTimeScale multiplies either
  // result, so 1 is its neutral value.
  const float speed = (hitTime > 0.0f ? record->hitTime / hitTime : 1.5f) * optionalTimeScale;
  engine::Log::Info("animatorSpeed: " + std::to_string(speed));
  auto element = kineticPlan.NewElement<KineticServeHitElement>();
  element->animInfo = record;
  element->continueWithIdle = false;
  element->startFromCurrentPosition = true;
  element->animatorSpeed = speed;
  element->onHitDelegate = std::move(onToss);
  element->crossFadeDuration = 0.0f;
  kineticPlan.AddElement(std::move(element));
}

// The x displacement in the animation's own record, with its sign and not turned to the body's
// facing. It is 0 without a database.
float PlayerAnimationsController::serveStepLeftDistance() {
  KineticAnimationInfoDB* db = Database();
  return db != nullptr ? db->GetOrCreateServeMoveAnimationByEnum(serveMoveLeft.startServeEnum)->positionChange.x : 0.0f;
}

float PlayerAnimationsController::serveStepRightDistance() {
  KineticAnimationInfoDB* db = Database();
  return db != nullptr ? db->GetOrCreateServeMoveAnimationByEnum(serveMoveRight.startServeEnum)->positionChange.x
                       : 0.0f;
}

// ---- Miss approach ----

std::vector<PlayerAnimationsController::HitPlan> PlayerAnimationsController::CreateMissPlans(
    const std::vector<HitPlan>& hitPlans, KineticPlan& kineticPlan, const PhysicsBall& ball, float symDeltaTime,
    bool /*comeClose*/) {
  std::vector<HitPlan> plans;
  // Read anew and not taken from the source plans, so the miss starts from the queue as it is at
  // this call.
  const KineticPlan::TransformState start = kineticPlan.GetTransformStateAfterAllAnimationsFinish();
  const float side = transform()->position().z;
  for (const HitPlan& source : hitPlans) {
    // Only strokes that found no hit are searched again, for the closest approach; if all found
    // one, the result is empty.
    if (source.hitPoint.foundHitPosition) continue;
    const KineticPlan::HitPoint hp = KineticPlan::FindClosestPointMinimizeZIncludeSpeed(
        ball, side, symDeltaTime, source.hitInfo, start.position, maxHitAnimatorSpeed, maxMoveSpeed, maxJumpSpeed);
    HitPlan plan;
    plan.hitInfo = source.hitInfo;
    plan.hitParams = source.hitParams;
    plan.hitIndex = source.hitIndex;
    plan.moveAnimSpeed = animatorSpeed;
    plan.hitAnimSpeed = maxHitAnimatorSpeed;
    // Here the start comes directly from the search, without the subtraction of the hit offset
    // that CreateHitPlans does.
    plan.startAnimPosition = hp.hitAnimationStartPosition;
    plan.hitPoint = hp;
    plan.hitFlightTime = hp.flightTimeWhenHit;
    plan.speed = hp.speedToPosition;
    plan.startState = start;
    plan.directionToHit = plan.startAnimPosition - start.position;
    plans.push_back(plan);
  }
  return plans;
}

// The smallest minApproachOptional wins, and the earlier plan on a tie. Null when the list is
// empty or each plan has a hit.
const PlayerAnimationsController::HitPlan* PlayerAnimationsController::ChooseMissPlan(
    const std::vector<HitPlan>& plans) const {
  const HitPlan* chosen = nullptr;
  for (const HitPlan& plan : plans) {
    if (plan.hitPoint.foundHitPosition) continue;
    if (chosen == nullptr || plan.hitPoint.minApproachOptional < chosen->hitPoint.minApproachOptional) chosen = &plan;
  }
  return chosen;
}

void PlayerAnimationsController::FillPlanForMiss(KineticPlan& kineticPlan, const HitPlan& plan,
                                                 const PhysicsBall& /*ball*/) {
  if (plan.hitInfo == nullptr) return;
  hitAnimationIndex = plan.hitIndex;
  auto walk = kineticPlan.NewElement<KineticElementMoveConstant>();
  walk->desiredEndPosition = plan.hitPoint.hitAnimationStartPosition;
  // Unlike the approach to a real hit, this walk is not limited by the time left: 0.9 m at 1.5 m/s
  // takes 0.6 seconds whatever the ball does.
  walk->duration =
      maxMoveSpeed > 0.0f
          ? GroundDistance(plan.hitPoint.hitAnimationStartPosition, plan.startState.position) / maxMoveSpeed
          : 0.0f;
  kineticPlan.AddElement(std::move(walk));
  // Neither a tracked flight nor a delegate is set, so this stroke reports no hit to the caller.
  auto stroke = kineticPlan.NewElement<KineticElementHit>();
  stroke->animInfo = plan.hitInfo;
  stroke->useDesiredEnd = true;
  stroke->useIK = useIK;
  stroke->desiredEndPosition = plan.startAnimPosition + GetRotationForHitPlan(plan) * plan.hitInfo->positionChange;
  stroke->startFromCurrentPosition = true;
  stroke->animatorSpeed = plan.hitAnimSpeed;
  // Balances a fast swing with a slow follow-through and the reverse: speed 5 gives 0.2, raised to
  // 0.75; speed 1 gives 1; speed 0.4 gives 2.5, cut to 2. The test avoids dividing by 0.
  stroke->animatorSpeedAfterHit = plan.hitAnimSpeed > 0.0f ? std::clamp(1.0f / plan.hitAnimSpeed, 0.75f, 2.0f) : 2.0f;
  stroke->crossFadeDuration = crossFadeDuration;
  stroke->hitPosition = plan.hitPoint.maxPosition;
  stroke->flightTimeWhenHit = plan.hitFlightTime;
  kineticPlan.AddElement(std::move(stroke));
}

// ---- Keyboard ----

PlayerAnimationsController::KeysInputData PlayerAnimationsController::KeysInputData::GetNewKeysInput() {
  // Opposite keys cancel out. The on-screen direction is added on top, so an axis can go beyond 1
  // when both inputs are used.
  KeysInputData keys;
  if (engine::Input::GetKey(engine::KeyCode::A)) keys.moveDirection.x -= 1.0f;
  if (engine::Input::GetKey(engine::KeyCode::E)) keys.moveDirection.x += 1.0f;
  if (engine::Input::GetKey(engine::KeyCode::O)) keys.moveDirection.z -= 1.0f;
  if (engine::Input::GetKey(engine::KeyCode::Comma)) keys.moveDirection.z += 1.0f;
  keys.moveDirection += ui::DirectionControl::direction;
  return keys;
}

const MoveAnimationInfo* PlayerAnimationsController::GetMoveAnimInfoForKeysInput(const KeysInputData& keys) const {
  // Asks for the instance directly, so a missing asset yields null without the error that
  // Database() logs.
  const std::shared_ptr<KineticAnimationInfoDB> db = KineticAnimationInfoDB::instance();
  if (!db) return nullptr;
  // Sideways input wins over forward or back. Movement along z alone uses one and the same hop for
  // both directions.
  if (keys.moveDirection.x != 0.0f) {
    return db->GetMoveAnimationByEnum(keys.moveDirection.x < 0.0f ? MoveAnimationsStateEnum::HopLeft
                                                                  : MoveAnimationsStateEnum::HopRight);
  }
  if (keys.moveDirection.z != 0.0f) return db->GetMoveAnimationByEnum(MoveAnimationsStateEnum::HopLeftShort);
  return nullptr;
}

Vector3 PlayerAnimationsController::GetMoveOffesetForKeysInput(const KeysInputData& keys,
                                                               const MoveAnimationInfo* record) {
  if (record == nullptr) return Vector3::zero();
  if (keys.moveDirection.x != 0.0f) {
    // A sideways hop travels as far as its animation does, whatever the size of the input; z only
    // chooses a point in the record's adjust range, with 0.5 passed for an input of 1.
    return {record->positionChange.x, 0.0f, record->zAdjustRange.LerpMinMax(0.5f * keys.moveDirection.z)};
  }
  // Here the input itself is the distance, so 1 moves the body by one unit.
  if (keys.moveDirection.z != 0.0f) return {0.0f, 0.0f, keys.moveDirection.z};
  return Vector3::zero();
}

// The hop is returned and not queued: the caller owns it and has to add it. Null means no
// direction, no record or a busy body.
std::unique_ptr<KineticElementMove> PlayerAnimationsController::GetNewKineticMoveAnimation(KineticPlan& kineticPlan) {
  const KeysInputData keys = KeysInputData::GetNewKeysInput();
  const MoveAnimationInfo* record = GetMoveAnimInfoForKeysInput(keys);
  if (record == nullptr) return nullptr;
  bool free = kineticPlan.Count() == 0;
  if (!free && kineticPlan.Count() == 1) {
    KineticPlanElement* only = kineticPlan.activeElement();
    const bool isStroke = dynamic_cast<KineticElementHit*>(only) != nullptr;
    // A lone stroke may be followed by a hop at any time, another lone element only if it ends
    // within this frame. With length 1.0, 0.97 elapsed, speed 2 and a frame of 0.02 seconds, 1.01
    // is reached and the hop is allowed. Two or more elements always block it.
    free = isStroke || only->length() <= only->ellapsedTime + only->animatorSpeed * engine::Time::deltaTime();
  }
  if (!free) return nullptr;
  auto hop = kineticPlan.NewElement<KineticElementMove>();
  hop->animInfo = record;
  hop->animatorSpeed = animatorSpeed;
  hop->useDesiredEnd = true;
  hop->startFromCurrentPosition = true;
  hop->crossFadeDuration = crossFadeDuration;
  // The offset is in the player's own frame and is turned by its rotation to give a world
  // position.
  hop->desiredEndPosition =
      transform()->position() + transform()->rotation() * GetMoveOffesetForKeysInput(keys, record);
  return hop;
}

std::optional<PlayerAnimationsController::HitAnimationParams> PlayerAnimationsController::GetPairAnimationParams(
    const HitAnimationInfo* hitInfo) const {
  if (hitInfo == nullptr) return std::nullopt;
  for (const std::vector<HitAnimationParams>* list : {&hitAnimations, &backHitAnimations}) {
    for (const HitAnimationParams& entry : *list) {
      // Records and list entries are matched by name, so animatorStateName has to equal the enum's
      // name exactly.
      if (kinetic_names::NameOf(entry.hitEnum) != hitInfo->animatorStateName) continue;
      for (const HitAnimationParams& other : *list) {
        // The partner is the first different stroke of the same group in the same list.
        if (other.group == entry.group && other.hitEnum != entry.hitEnum) return other;
      }
      // The first matching entry decides: without a partner the search ends here and does not go
      // on to the other list.
      return std::nullopt;
    }
  }
  return std::nullopt;
}
