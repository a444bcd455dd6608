/*
 * Places a ball, plans a walk to the spot where a chosen hit animation meets it, and queues the
 * walk and the swing on the body's KineticPlan. HitBall derives the target from the ball's
 * position, so the ball must be placed first. The plan then plays the queue over the following
 * frames, while LateUpdate watches for the swing and compares the racket centre's real place at
 * the hit moment with the planned one. The result stays in public fields, with measured as the
 * signal that they are filled.
 */
#include "tools/benches/HitBallDemo.h"

#include <algorithm>

#include "core/math/FloatRange.h"
#include "core/math/Vector3Ex.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/kinetic/KineticElementMove.h"
#include "match/table/Table.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
// The animator speed that covers `distance` in `duration` at `speed`, at most kMaxAnimatorSpeed
// (as fast as the match's hit planning lets a stroke play): a move that ends on or next to its
// spot would otherwise play in a frame or at an endless speed.
constexpr float kMaxAnimatorSpeed = 3.0f;
float SpeedFor(float speed, float distance, float duration) {
  if (duration <= 0.0f) return 1.0f;
  // Compared as a product so that a distance of 0 never reaches the division below. With speed 4
  // and a 1 s clip, 1 m gives 3 <= 4 and so the cap of 3, while 2 m gives 6 > 4 and a speed of 4 /
  // 2 = 2.
  if (distance * kMaxAnimatorSpeed <= speed * duration) return kMaxAnimatorSpeed;
  return speed / (distance / duration);
}
}  // namespace

const HitAnimationInfo* HitBallDemo::hitAnimation() const {
  const auto db = KineticAnimationInfoDB::instance();
  return db ? db->GetOrCreateHitAnimationByEnum(hitAnimEnum) : nullptr;
}

void HitBallDemo::UpdateBallPos() {
  if (!ball) return;
  // LerpMinMax takes -1 to 1 across the range with 0 in the middle, whereas Lerp, used for the
  // height, takes 0 to 1.
  const float x = FloatRange(-Table::halfwidth, Table::halfwidth).LerpMinMax(xBall);
  const float y = FloatRange(Table::tabletopy, Table::tabletopy + 5.0f * Table::netHeight).Lerp(yBall);
  const float z = FloatRange(-0.5f * Table::halfLength, 0.5f * Table::halfLength).LerpMinMax(zBall);
  // back() is negative z, so the ball lies on the negative half and a larger zBall moves it away
  // from the net: 1 gives -1.5 half lengths, -1 gives -0.5.
  ball->SetPosition(Vector3::right() * x + Vector3::up() * y + Vector3::back() * (Table::halfLength + z));
}

KineticPlan::AnimSearchSolution HitBallDemo::FindSolutionToPosition(Vector3 position) const {
  KineticPlan::SearchParams params;
  // The start marker, when set, takes the place of the body's own pose.
  params.startPos = start ? start->position() : transform()->position();
  params.startRot = start ? start->rotation() : transform()->rotation();
  params.endPos = position;
  params.maxDepth = 5;
  params.hitAnimation = hitAnimation();
  return KineticPlan::FindPathToGetToPosition(params);
}

HitBallDemo::MovesEnd HitBallDemo::QueueMoves(KineticPlan& kinetic, const KineticPlan::AnimSearchSolution& solution,
                                              float crossFadeDuration, const std::function<float(float, float)>& speed,
                                              bool log) {
  MovesEnd end{solution.startPosition, solution.startRotation, 0};
  for (const MoveAnimationInfo* move : solution.animList) {
    // Skipped entries are not counted, so the first move really queued still gets the explicit
    // start pose below.
    if (move == nullptr) continue;
    std::unique_ptr<KineticElementMove> element = kinetic.NewElement<KineticElementMove>();
    element->animInfo = move;
    if (end.moves == 0) {
      element->startPosition = solution.startPosition;
      element->startRotation = solution.startRotation;
    } else {
      // Later moves carry on from wherever the body really is; only the first is pinned to the
      // planned start.
      element->startFromCurrentPosition = true;
    }
    element->crossFadeDuration = crossFadeDuration;
    const Vector3 adjust = move->GetAdjustVector(solution.xAdjust(), solution.zAdjust());
    if (log) {
      engine::Log::Info("Anim " + move->animatorStateName + " Adjust vector " + adjust.ToString() + " desired change " +
                        solution.desiredPositionChange.ToString());
    }
    // The move's change is relative to the body's facing at its start, so it is turned by the
    // rotation reached so far. That is why end.rotation is updated only after this and the speed
    // have been worked out.
    const Vector3 to = end.position + end.rotation * (move->positionChange + adjust);
    element->useDesiredEnd = true;
    element->desiredEndPosition = to;
    element->animatorSpeed = speed(Vector3::Distance(end.position, to), move->clipLength);
    end.position = to;
    end.rotation = end.rotation * move->rotationChange;
    kinetic.AddElement(std::move(element));
    ++end.moves;
  }
  return end;
}

int HitBallDemo::HitBall() {
  const engine::Ref<KineticPlan> kinetic = plan();
  const HitAnimationInfo* hit = hitAnimation();
  if (!kinetic || !ball || hit == nullptr) return -1;
  // The spot on the floor from which the animation's hit position falls on the ball, with the
  // offset taken along the world axes.
  const Vector3 target = Vector3Ex::OnGround(ball->position() - hit->hitPosition, 0.0f);
  const KineticPlan::AnimSearchSolution solution = FindSolutionToPosition(target);
  const MovesEnd end = QueueMoves(
      *kinetic, solution, crossFadeDuration,
      [this](float distance, float clip) { return SpeedFor(desiredSpeed, distance, clip); }, true);
  const Vector3 position = end.position;
  const int moves = end.moves;
  movePositionOnFloor = position;
  std::unique_ptr<KineticElementHit> swing = kinetic->NewElement<KineticElementHit>();
  swing->animInfo = hit;
  swing->adjustHandToHitPosition = true;
  swing->crossFadeDuration = crossFadeDuration;
  swing->startFromCurrentPosition = true;
  swing->useDesiredEnd = true;
  swing->desiredEndPosition = target;
  // Aims at the ball's surface, half its size from the centre along the racket's own negative z: a
  // ball scaled to 0.04 gives 0.02.
  swing->hitPosition = ball->position() + hit->racketRotationAtHit * Vector3(0, 0, -0.5f * ball->localScale().z);
  // The body must be at the target when the racket meets the ball, so the time allowed is the hit
  // time and not the whole clip.
  swing->animatorSpeed = SpeedFor(desiredSpeed, Vector3::Distance(position, target), hit->hitTime);
  kinetic->AddElement(std::move(swing));
  // Forgets the previous shot, so LateUpdate measures this one afresh.
  measured = false;
  prevTime = 0.0f;
  return moves;
}

void HitBallDemo::Update() { engine::Time::SetTimeScale(timeScale); }

void HitBallDemo::LateUpdate() {
  const engine::Ref<KineticPlan> kinetic = plan();
  // While time stands still the previous values are kept, ready for when it runs again.
  if (!kinetic || !racketCenter || engine::Time::timeScale() == 0.0f) return;
  auto* swing = dynamic_cast<KineticElementHit*>(kinetic->activeElement());
  const HitAnimationInfo* hit = hitAnimation();
  const engine::Ref<engine::Animator> anim = kinetic->cachedAnimator();
  if (swing == nullptr || !swing->isActive || hit == nullptr || !anim) return;
  const float dt = engine::Time::deltaTime();
  const float animationTime = anim->GetCurrentAnimatorStateInfo(0).normalizedTime * hit->clipLength;
  const Vector3 now = racketCenter->position();
  // True on the frame in which the animation passes the hit time. Blended frames are left out, and
  // dt must be positive because it divides below.
  if (prevTime <= hit->hitTime && hit->hitTime <= animationTime && !anim->IsInTransition(0) && dt > 0.0f) {
    // The share of the frame that had passed at the hit. At normal animator speed, a hit at 0.50 s
    // seen at 0.51 s with a 0.02 s frame gives (0.50 - 0.49) / 0.02 = 0.5, the midpoint of the two
    // racket positions.
    const float t = std::clamp((hit->hitTime - (animationTime - dt)) / dt, 0.0f, 1.0f);
    realHitPoint = prevRacketCenter + (now - prevRacketCenter) * t;
    calculatedHitPoint = swing->hitPosition;
    measured = true;
  }
  // Stored on each frame of the active swing, so the frame that crosses the hit time has a point
  // to interpolate from.
  prevRacketCenter = now;
  prevTime = animationTime;
}
