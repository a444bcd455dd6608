// The player control bench's hit planning.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/math/Vector3Ex.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "match/ball/PhysicsBall.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/kinetic/KineticElementMove.h"
#include "presentation/hud/Arrow.h"
#include "presentation/hud/QualityLabel.h"
#include "tools/benches/BallShooter.h"
#include "tools/benches/PlayerControl.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
// Below this a desired move has no length.
constexpr float kNoMove = 1e-5f;
}  // namespace

// GoToHit2 divides by this result, so both fallbacks return maxMove, a usable divisor while
// maxMove is positive. With maxMove 3, a distance of 1.5 and 0.5 s available, the inner quotient
// is 3 and the result 1. The negated comparisons also send a NaN distance or time to the fallback.
float PlayerControl::MoveAnimSpeed(float maxMove, float desiredDistance, float available) {
  if (!(desiredDistance > kNoMove) || !(available > 0.0f)) return maxMove;
  return maxMove / (desiredDistance / available);
}

// Places flightTime in the window from a to b: 0 up to a, 1 from b on. b is the last moment a
// swing at maxHitAnimatorSpeed can start and still meet the ball. With hitFlightTime 1.0,
// moveDuration 0.4 at speed 1, hitTime 0.5 and maxHitAnimatorSpeed 5, swing is 0.1, a is 0.5 and b
// is 0.9, so flightTime 0.7 gives 0.5.
float PlayerControl::NormalizedReactionTime(float hitFlightTime, float moveDuration, float moveAnimSpeed, float hitTime,
                                            float maxHitAnimatorSpeed, float flightTime) {
  const float swing = maxHitAnimatorSpeed > 0.0f ? hitTime / maxHitAnimatorSpeed : 0.0f;
  const float a = hitFlightTime - moveDuration * moveAnimSpeed - swing;
  const float b = hitFlightTime - swing;
  // A stroke that needs no moves makes a equal to b, which would divide by zero below.
  if (a == b || !std::isfinite(a) || !std::isfinite(b)) return 0.0f;
  return std::clamp((flightTime - a) / (b - a), 0.0f, 1.0f);
}

int PlayerControl::ChoosePlan(const std::vector<HitPlan>& plans) {
  int chosen = -1;
  for (size_t i = 0; i < plans.size(); ++i) {
    const HitPlan& p = plans[i];
    // A speed that is not a number (a swing with no time left) is as useless as a negative one.
    if (!std::isfinite(p.hitAnimSpeed) || p.hitAnimSpeed <= 0.0f || p.hitAnimSpeed > p.hitParams.hitSpeedRange.max) {
      continue;
    }
    if (chosen < 0) {
      chosen = static_cast<int>(i);
      continue;
    }
    const HitPlan& taken = plans[static_cast<size_t>(chosen)];
    if (p.hitParams.group < taken.hitParams.group ||
        (p.hitParams.group == taken.hitParams.group &&
         std::fabs(p.animSearchSolution.desiredPositionChange.x) <
             std::fabs(taken.animSearchSolution.desiredPositionChange.x))) {
      chosen = static_cast<int>(i);
    }
  }
  return chosen;
}

const std::vector<PlayerControl::HitAnimationParams>& PlayerControl::GetHitList() const {
  const float depth = gestureTracker.CalculateFirstToLastPoint().z;
  // Compares the side of the swipe's depth with the side of the table the player stands on. At z =
  // -1.5 a swipe of depth +0.3 gives false and true on the two tests, so hitAnimations is used;
  // depth -0.3 gives backHitAnimations. A depth of 0 counts as positive.
  const bool towardsOwnEnd = (depth >= 0.0f) == (transform()->position().z >= 0.0f);
  return towardsOwnEnd ? backHitAnimations : hitAnimations;
}

KineticPlan::HitPoint PlayerControl::HitPoint(const HitAnimationInfo* hitInfo) {
  if (!ball) return {};
  const Vector3 player = transform()->position();
  return KineticPlan::FindHitPoint(*ball, player.z, symDeltaTime, hitInfo, player, maxVelocity);
}

// Runs the hit point search once per stroke and keeps the one whose start position is nearest to
// the player in x; the first wins a tie. found stays false when there is no database or no stroke
// has a hit point, and index then means nothing.
PlayerControl::ClosestAnimation PlayerControl::GetClosestAnimationIndex(const std::vector<HitAnimationParams>& list) {
  ClosestAnimation result;
  const auto db = KineticAnimationInfoDB::instance();
  if (!db) return result;
  const float x = transform()->position().x;
  for (size_t i = 0; i < list.size(); ++i) {
    const KineticPlan::HitPoint point = HitPoint(db->GetOrCreateHitAnimationByEnum(list[i].hitEnum));
    if (!point.foundHitPosition) continue;
    const float distance = std::fabs(point.hitAnimationStartPosition.x - x);
    if (!result.found || distance < result.distance) {
      result.p = list[i];
      result.distance = distance;
      result.found = true;
      result.index = static_cast<int>(i);
    }
  }
  return result;
}

void PlayerControl::QueueMissSwing() {
  // Read before the tracker is cleared below, because the swipe's direction still picks the swing.
  const float x = gestureTracker.CalculateFirstToLastPoint().x;
  isInGesture = false;
  gestureTracker.Clear();
  lastPlanMissed = true;
  const engine::Ref<KineticPlan> plan = kineticPlan();
  const auto db = KineticAnimationInfoDB::instance();
  if (!plan || !db || hitList.empty()) return;
  // A stroke already playing is not interrupted, but the miss has been recorded and the gesture
  // dropped by then.
  if (dynamic_cast<KineticElementHit*>(plan->activeElement()) != nullptr) return;
  // Left and right swap for a player at negative z. There a swipe of x = +0.2 becomes -0.2 and
  // picks entry 1; otherwise entry 0 is picked. The index is capped, so a list of one stroke uses
  // that stroke for both sides.
  const float sideways = transform()->position().z < 0.0f ? -x : x;
  const size_t index = std::min<size_t>(sideways < 0.0f ? 1 : 0, hitList.size() - 1);
  hitAnimationIndex = 0;
  plan->CancelAllPendingElements(1);
  std::unique_ptr<KineticElementHit> swing = plan->NewElement<KineticElementHit>();
  swing->animInfo = db->GetOrCreateHitAnimationByEnum(hitList[index].hitEnum);
  swing->animatorSpeed = 2.0f;
  swing->crossFadeDuration = crossFadeDuration;
  swing->startFromCurrentPosition = true;
  plan->AddElement(std::move(swing));
}

// Runs in two modes. With shouldHit false it queues the moves and records where and when the ball
// should be met; with shouldHit true it replans from the current state, queues moves plus swing,
// and measures the timing against the perfectHitTime stored by the earlier pass. If no candidate
// is usable, either mode ends in the miss swing.
void PlayerControl::GoToHit2(bool shouldHit, bool comeClose) {
  const engine::Ref<KineticPlan> plan = kineticPlan();
  const auto db = KineticAnimationInfoDB::instance();
  if (!plan || !db) return;
  // One stroke at a time: a second swipe must not cancel or double the swing already in the plan.
  if (shouldHit && plan->GetFirstElementOfType<KineticElementHit>() != nullptr) return;
  plan->CancelAllPendingElements(1);
  hitList = GetHitList();
  if (shooter) engine::Time::SetTimeScale(shooter->timeScale);
  lastPlanMissed = false;

  // Taken after the cancel, so the new moves chain onto what is still left to finish.
  // base.duration is the time that remainder takes.
  KineticPlan::TransformState base = plan->GetTransformStateAfterAllAnimationsFinish();
  // An element not started yet has no start rotation: the body's own stands in for it.
  const Quaternion& r = base.rotation;
  if (r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w < 1e-6f) base.rotation = transform()->rotation();
  const Vector3 player = transform()->position();
  candidates_.clear();
  for (size_t i = 0; ball && i < hitList.size(); ++i) {
    const HitAnimationParams& entry = hitList[i];
    const HitAnimationInfo* hit = db->GetOrCreateHitAnimationByEnum(entry.hitEnum);
    const KineticPlan::HitPoint point =
        comeClose ? KineticPlan::FindHitPoint(*ball, player.z, symDeltaTime, hit, player, maxVelocity)
                  : KineticPlan::FindHitPointClosestToPlayer(*ball, player.z, symDeltaTime, hit, player);
    if (!point.foundHitPosition || point.stage == nullptr) continue;
    // Where the body must stand for the racket to meet the ball: the stroke's hit offset, turned
    // by the body's rotation, is taken off the ball's point and the result put on the ground.
    const Vector3 start = Vector3Ex::OnGround(point.maxPosition - base.rotation * hit->hitPosition, 0.0f);
    KineticPlan::SearchParams params =
        KineticPlan::SearchParams::FromStartToEndPos(base.position, start, base.rotation, hit);
    params.maxDepth = 1;
    HitPlan p;
    p.hitInfo = hit;
    p.animSearchSolution = KineticPlan::FindPathToGetToPosition(params);
    // maxTime counts from the start of its stage, so the stage's start turns it into flight time.
    // With a stage start of 0.6, maxTime 0.3 and a current flightTime of 0.5, the ball is there in
    // 0.4 s.
    const float t = point.maxTime + point.stage->startTime - ball->flightSequence.flightTime;
    const float available = t - base.duration;
    if (available <= 0.0f) continue;
    p.moveAnimSpeed = MoveAnimSpeed(maxMoveSpeed, p.animSearchSolution.desiredPositionChange.magnitude(), available);
    // The swing must reach its hit moment in the time the moves leave. With hitTime 0.5, t 0.8,
    // base.duration 0.1 and 0.6 s of moves at speed 1.5, 0.3 s remain and the speed is about 1.67.
    // No time left gives an infinite or negative speed, which ChoosePlan rejects.
    p.hitAnimSpeed = hit->hitTime / (t - (base.duration + p.animSearchSolution.totalDuration / p.moveAnimSpeed));
    p.startAnimPosition = start;
    p.hitParams = entry;
    p.hitFlightTime = point.maxTime + point.stage->startTime;
    p.hitPoint = point;
    // Strokes skipped above leave gaps, so the place in candidates_ can differ from the place in
    // hitList.
    p.hitIndex = static_cast<int>(i);
    candidates_.push_back(std::move(p));
  }

  const int chosen = ChoosePlan(candidates_);
  if (chosen < 0) {
    QueueMissSwing();
    return;
  }
  // From here on ball is set, since the loop adds candidates only when there is one.
  const HitPlan& hp = candidates_[static_cast<size_t>(chosen)];
  const KineticPlan::AnimSearchSolution& solution = hp.animSearchSolution;
  Vector3 position = solution.startPosition;
  Quaternion rotation = solution.startRotation;
  for (const MoveAnimationInfo* move : solution.animList) {
    if (move == nullptr) continue;
    std::unique_ptr<KineticElementMove> element = plan->NewElement<KineticElementMove>();
    element->animInfo = move;
    element->startFromCurrentPosition = true;
    element->animatorSpeed = hp.moveAnimSpeed;
    element->crossFadeDuration = crossFadeDuration;
    element->useDesiredEnd = true;
    // Each move's change is expressed in the frame the previous move ended in, so position and
    // rotation are carried along the chain. The swing's end position below relies on the final
    // rotation.
    const Vector3 end =
        position + rotation * (move->positionChange + move->GetAdjustVector(solution.xAdjust(), solution.zAdjust()));
    element->desiredEndPosition = end;
    plan->AddElement(std::move(element));
    position = end;
    rotation = rotation * move->rotationChange;
  }

  const HitAnimationInfo& hit = *hp.hitInfo;
  if (shouldHit) {
    engine::Log::Info("Hit Anim speed " + std::to_string(hp.hitAnimSpeed) + " move speed " +
                      std::to_string(hp.moveAnimSpeed));
    hitAnimationIndex = hp.hitIndex;
    std::unique_ptr<KineticElementHit> swing = plan->NewElement<KineticElementHit>();
    swing->animInfo = &hit;
    swing->useDesiredEnd = true;
    swing->desiredEndPosition = hp.startAnimPosition + rotation * hit.positionChange;
    swing->useIK = useIK;
    swing->SetTrackFlight(ball);
    swing->animatorSpeed = hp.hitAnimSpeed;
    // A fast swing is followed by a slow recovery and the reverse, within limits: speed 2 gives
    // 0.5, raised to 0.75; speed 0.4 gives 2.5, cut to 2.
    swing->animatorSpeedAfterHit = std::clamp(1.0f / hp.hitAnimSpeed, 0.75f, 2.0f);
    reactionTime = NormalizedReactionTime(hp.hitFlightTime, solution.totalDuration, hp.moveAnimSpeed, hit.hitTime,
                                          maxHitAnimatorSpeed, ball->flightSequence.flightTime);
    swing->startFromCurrentPosition = true;
    swing->crossFadeDuration = crossFadeDuration;
    swing->hitPosition = hp.hitPoint.maxPosition +
                         hit.racketRotationAtHit * Vector3(0.0f, 0.0f, -0.5f * ball->transform()->localScale().z);
    swing->flightTimeWhenHit = hp.hitFlightTime;
    const engine::Ref<PlayerControl> self(this);
    swing->onHitDelegate = [self](KineticElementHit& element) {
      if (self) self->OnHitDelegate(element);
    };
    // Copied out first, because swing is empty once it has been moved into the plan.
    const Vector3 strokeHit = swing->hitPosition;
    plan->AddElement(std::move(swing));
    if (marker1) marker1->SetPosition(strokeHit);
    if (arrow) {
      arrow->gameObject()->SetActive(true);
      arrow->transform()->SetPosition(strokeHit);
      if (marker) arrow->transform()->SetPosition(marker->position());
    }
    // This is the moment the stroke was queued, not the contact. It must be set before the power
    // and the timing band are worked out from it.
    timeWhenHit = ball->flightSequence.flightTime;
    UpdatePower(timeWhenHit - perfectHitTime);
    if (const auto params = HitParamsDB::instance()) {
      if (const HitParamsDB::TimingRange* band =
              params->timing.GetTimingRange(timeWhenHit - perfectHitTime, 0.0f, 200.0f, *params)) {
        if (qualityLabel) qualityLabel->SetQuality(band->message, band->color, hitPosition);
        if (arrow) arrow->SetColor(band->color);
      }
    }
    return;
  }

  // The perfect moment is the start of the stage MyStage returns; without such a stage the
  // previous value stays. The later call with shouldHit true is timed against it.
  if (const FlightSequence::FlightPlanStage* stage = MyStage()) perfectHitTime = stage->startTime;
  if (marker) {
    marker->SetPosition(ball->flightSequence.PositionAt(perfectHitTime));
    marker->SetLocalScale({0.2f, 0.02f, 0.2f});
  }
  if (arrow) arrow->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  playerPositionWhenHit = hp.startAnimPosition + rotation * hit.positionChange;
  hitPosition = hp.hitPoint.maxPosition;
  if (arrow) {
    arrow->transform()->SetPosition(hitPosition);
    if (alwaysShowArrow) arrow->gameObject()->SetActive(true);
  }
}
