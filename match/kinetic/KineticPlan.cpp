/*
 * Plays a queue of body animation elements and searches for move chains and hit moments. The
 * element at the front is the one playing: Update drops it when it has finished and starts its
 * successor in the same call, while OnAnimatorMove and LateUpdate forward to it once it has
 * started. Removed elements pass through retired_ to free_, from which NewElement takes them
 * again. The path search sums move clips depth first until their displacement covers a target. The
 * hit searches share helpers that pick a flight stage, sample the ball along it and keep the best
 * sample that passes their tests; they touch no plan state, but they do re-prime the stage's
 * flight.
 */
#include "match/kinetic/KineticPlan.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ZbDebug.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyBipedIK.h"
#include "match/ball/PhysicsBall.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/kinetic/KineticElementMoveConstant.h"
#include "match/kinetic/KineticPlanElement.h"
#include "match/kinetic/KineticServeHitElement.h"
#include "match/kinetic/KineticServeMoveElement.h"
#include "match/table/Table.h"

using engine::Quaternion;
using engine::Vector3;

// Two rounds over five kinds put ten elements in free_, so the first two requests for one of these
// kinds need no allocation. The reserved capacity of 16 is no limit, as the vectors grow beyond
// it.
KineticPlan::KineticPlan() {
  kineticPlan.reserve(16);
  retired_.reserve(16);
  free_.reserve(16);
  // A few elements of each kind up front: a rally that holds more at once than the ones before
  // it still finds them free.
  for (int i = 0; i < 2; ++i) {
    free_.push_back(std::make_unique<KineticElementHit>());
    free_.push_back(std::make_unique<KineticElementMove>());
    free_.push_back(std::make_unique<KineticElementMoveConstant>());
    free_.push_back(std::make_unique<KineticServeHitElement>());
    free_.push_back(std::make_unique<KineticServeMoveElement>());
  }
}

// Defined here because destroying the vectors of unique_ptr needs the complete element type, which
// is only forward declared where the class is defined.
KineticPlan::~KineticPlan() = default;

KineticPlan::SearchParams KineticPlan::SearchParams::FromStartToEndPos(Vector3 startPos, Vector3 endPos,
                                                                       Quaternion startRot,
                                                                       const HitAnimationInfo* hitAnimation) {
  SearchParams p;
  p.startPos = startPos;
  p.endPos = endPos;
  p.startRot = startRot;
  p.hitAnimation = hitAnimation;
  p.maxDepth = 5;
  return p;
}

// Looked up on first use and again whenever the stored reference tests empty, so a caller can
// still get an empty result if the lookup yields none.
engine::Ref<engine::Transform> KineticPlan::cachedTransform() {
  if (!cachedTransform_) cachedTransform_ = transform();
  return cachedTransform_;
}

engine::Ref<engine::Animator> KineticPlan::cachedAnimator() {
  if (!cachedAnimator_) cachedAnimator_ = GetComponent<engine::Animator>();
  return cachedAnimator_;
}

// Unlike the two references above, this one is looked up on each call.
engine::Ref<engine::FullBodyBipedIK> KineticPlan::ik() const { return GetComponent<engine::FullBodyBipedIK>(); }

// Compares the dynamic type exactly, so a subclass does not match its base. NewElement relies on
// this: it casts statically and then assigns a whole T over the element.
bool KineticPlan::IsOfType(const KineticPlanElement& element, const std::type_info& type) {
  return typeid(element) == type;
}

// Takes ownership without destroying, so pointers to the element stay valid for now. Null is
// dropped here because NewElement dereferences the entries of free_ unchecked.
void KineticPlan::Retire(std::unique_ptr<KineticPlanElement> element) {
  if (element) retired_.push_back(std::move(element));
}

// Appending does not start the element; Update does that once it reaches the front. Null is
// ignored, since the engine passes dereference the front element unchecked.
void KineticPlan::AddElement(std::unique_ptr<KineticPlanElement> element) {
  if (element) kineticPlan.push_back(std::move(element));
}

void KineticPlan::CancelAllPendingElements(int cancelFrom) {
  if (Count() <= 1) return;
  const int from = std::clamp(cancelFrom, 0, Count());
  // The cap of Count - 1 means one element survives whatever cancelFrom is. With four queued, 1
  // removes elements 1 to 3 and keeps the playing one, while 0 removes elements 0 to 2 and keeps
  // the last. A value clamped to Count removes nothing.
  const int count = std::min(Count() - 1, Count() - from);
  for (int i = 0; i < count; ++i) Retire(std::move(kineticPlan[static_cast<size_t>(from + i)]));
  kineticPlan.erase(kineticPlan.begin() + from, kineticPlan.begin() + from + count);
}

// The playing element is retired too, without waiting for it to finish. The animator speed is put
// back to 1 so that a rate set for a stroke does not carry over into the idle state.
void KineticPlan::CancelAll(bool /*goToIdle*/) {
  for (auto& e : kineticPlan) Retire(std::move(e));
  kineticPlan.clear();
  if (const engine::Ref<engine::Animator> anim = cachedAnimator()) anim->speed = 1.0f;
  GoToIdle();
}

void KineticPlan::GoToIdle() {
  const engine::Ref<engine::Animator> anim = cachedAnimator();
  if (!anim) return;
  anim->SetFloat("SpeedX", 0.0f);
  anim->SetFloat("SpeedY", 0.0f);
  // Both speed parameters are zeroed before the fade, so the animator does not enter Idle with
  // leftover walking input.
  anim->CrossFade("Idle", 0.1f);
}

// Predicts the final pose by feeding the end state of one element into the next. With an empty
// queue it is the body's current pose and a duration of 0.
KineticPlan::TransformState KineticPlan::GetTransformStateAfterAllAnimationsFinish() {
  TransformState state;
  if (kineticPlan.empty()) {
    const engine::Ref<engine::Transform> body = cachedTransform();
    state.position = body->position();
    state.rotation = body->rotation();
    state.duration = 0.0f;
    return state;
  }
  // The first element receives this all-zero quaternion, which is not a valid rotation, instead of
  // the body's real pose. Later elements receive their predecessor's end state.
  state.rotation = Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
  float duration = 0.0f;
  for (const auto& e : kineticPlan) {
    state = e->GetEndState(state);
    duration += e->durationTillEnd();
  }
  // Written after the loop because GetEndState replaces the whole state on each pass, including
  // its duration. Remaining times of 0.4 and 0.6 give 1.0.
  state.duration = duration;
  return state;
}

void KineticPlan::Update() {
  // Runs before anything is retired below, so an element removed in this call stays untouched in
  // retired_ until the next Update. Swapping the order would let it be reused while one of its
  // callbacks is still running.
  for (auto& e : retired_) free_.push_back(std::move(e));
  retired_.clear();
  if (kineticPlan.empty()) return;
  KineticPlanElement* head = kineticPlan.front().get();
  // Finished means started and no longer active. Testing isActive alone would also discard an
  // element that is still waiting to start.
  if (head->isStarted && !head->isActive) {
    const bool idle = head->continueWithIdle;
    Retire(std::move(kineticPlan.front()));
    kineticPlan.erase(kineticPlan.begin());
    // The queue has run dry: speed returns to 1, the idle fade happens only if the last element
    // asked for it, and the IK solver is switched off. With a successor waiting, none of this is
    // done, so the successor takes over the animator and solver as they are.
    if (kineticPlan.empty()) {
      if (const engine::Ref<engine::Animator> anim = cachedAnimator()) anim->speed = 1.0f;
      if (idle) GoToIdle();
      if (const engine::Ref<engine::FullBodyBipedIK> solver = ik()) solver->SetEnabled(false);
      return;
    }
  }
  // Read again because the erase above may have brought a new element to the front. Starting it in
  // the same call avoids a frame without a playing element.
  head = kineticPlan.front().get();
  if (!head->isStarted) head->OnStart(cachedTransform());
}

void KineticPlan::OnAnimatorMove() {
  // dontMove suppresses just this pass; elements are still started, removed and given their late
  // update.
  if (kineticPlan.empty() || dontMove) return;
  KineticPlanElement* head = kineticPlan.front().get();
  if (head->isStarted) head->ApplyFrameMotion();
}

void KineticPlan::LateUpdate() {
  if (kineticPlan.empty()) return;
  KineticPlanElement* head = kineticPlan.front().get();
  if (head->isStarted) head->AfterFrameUpdate();
}

// ---- Path search ----

Vector3 KineticPlan::AnimSearchSolution::adjust() const {
  // What the clips leave uncovered on an axis is converted to the range's own scale and back,
  // giving the correction to add to the clip displacement. Height is not corrected.
  auto c = [](FloatRange r, float v) { return r.LerpMinMax(r.InverseLerpZeroCenter(v)); };
  return {c(xAdjustRange, desiredPositionChange.x - positionChange.x), 0.0f,
          c(zAdjustRange, desiredPositionChange.z - positionChange.z)};
}
float KineticPlan::AnimSearchSolution::xAdjust() const {
  return xAdjustRange.InverseLerpZeroCenter(desiredPositionChange.x - positionChange.x);
}
float KineticPlan::AnimSearchSolution::zAdjust() const {
  return zAdjustRange.InverseLerpZeroCenter(desiredPositionChange.z - positionChange.z);
}
// True when the target lies in the rectangle the chain can cover, edges included. A displacement
// of 0.5 on x with a range of -0.1 to 0.2 covers targets from 0.4 to 0.7; z must fit as well.
bool KineticPlan::AnimSearchSolution::hits() const {
  const Vector3& d = desiredPositionChange;
  return positionChange.x + xAdjustRange.min <= d.x && d.x <= positionChange.x + xAdjustRange.max &&
         positionChange.z + zAdjustRange.min <= d.z && d.z <= positionChange.z + zAdjustRange.max;
}
bool KineticPlan::AnimSearchSolution::overshoots() const {
  // Compares lengths, not directions, so a chain that ends off to the side counts as overshooting
  // once it is longer than the wanted displacement.
  return (positionChange + adjust()).magnitude() > desiredPositionChange.magnitude();
}
Vector3 KineticPlan::AnimSearchSolution::GetError() const {
  return desiredPositionChange - (positionChange + adjust());
}
// Sum of the remaining x and z errors. It ranks chains that do not hit, and smaller is better.
float KineticPlan::AnimSearchSolution::penalty() const {
  const Vector3 e = GetError();
  return std::fabs(e.x) + std::fabs(e.z);
}
// Clip displacements are in the body's starting frame, so they are rotated by the start rotation
// before being added to the start position. This undoes the inverse rotation made in
// FindPathToGetToPosition.
Vector3 KineticPlan::AnimSearchSolution::endPosition() const {
  return startPosition + startRotation * (positionChange + adjust());
}
std::string KineticPlan::AnimSearchSolution::name() const {
  return animList.empty() ? std::string("Empty") : animList.back()->animatorStateName;
}
// Ranges accumulate along with displacement, so a longer chain has more room to adjust. The record
// is stored by address and must outlive the solution.
void KineticPlan::AnimSearchSolution::AddSegment(const MoveAnimationInfo& a) {
  positionChange += a.positionChange;
  totalDuration += a.clipLength;
  xAdjustRange.Add(a.xAdjustRange);
  zAdjustRange.Add(a.zAdjustRange);
  animList.push_back(&a);
}
// Takes back exactly what AddSegment added for the last clip, apart from float rounding, which
// lets the tree search work on one solution in place. An empty chain is left alone.
void KineticPlan::AnimSearchSolution::RemoveLastSegment() {
  if (animList.empty()) return;
  const MoveAnimationInfo& a = *animList.back();
  positionChange -= a.positionChange;
  totalDuration -= a.clipLength;
  xAdjustRange.Sub(a.xAdjustRange);
  zAdjustRange.Sub(a.zAdjustRange);
  animList.pop_back();
}

// A dot product over a rectangle peaks at a corner, so four tests suffice. For a displacement of 1
// along x, a range of -0.2 to 0.3 and a direction along x, the result is 1.3, and the minimum
// variant gives 0.8.
float KineticPlan::FindMaxDistanceInDesiredDirection(Vector3 pc, FloatRange xr, FloatRange zr, Vector3 dir) {
  const float corners[4][2] = {{xr.min, zr.min}, {xr.max, zr.min}, {xr.max, zr.max}, {xr.min, zr.max}};
  float best = -1e30f;
  for (const auto& c : corners) best = std::max(best, Vector3::Dot(dir, pc + Vector3(c[0], 0.0f, c[1])));
  return best;
}
float KineticPlan::FindMinDistanceInDesiredDirection(Vector3 pc, FloatRange xr, FloatRange zr, Vector3 dir) {
  const float corners[4][2] = {{xr.min, zr.min}, {xr.max, zr.min}, {xr.max, zr.max}, {xr.min, zr.max}};
  float best = 1e30f;
  for (const auto& c : corners) best = std::min(best, Vector3::Dot(dir, pc + Vector3(c[0], 0.0f, c[1])));
  return best;
}
float KineticPlan::FindMaxDistanceInDesiredDirection(const MoveAnimationInfo& info, Vector3 dir) {
  return FindMaxDistanceInDesiredDirection(info.positionChange, info.xAdjustRange, info.zAdjustRange, dir);
}
float KineticPlan::FindMinDistanceInDesiredDirection(const MoveAnimationInfo& info, Vector3 dir) {
  return FindMinDistanceInDesiredDirection(info.positionChange, info.xAdjustRange, info.zAdjustRange, dir);
}

namespace {
// Depth-first search that stops at the first chain that hits, not necessarily the best one. On
// failure the working solution has its segments removed again, while best holds the chain with the
// lowest penalty seen.
bool SearchSolutionTree(KineticPlan::AnimSearchSolution& solution, KineticPlan::AnimSearchSolution& best,
                        const std::vector<KineticPlan::AnimSearchInfo>& candidates, size_t startIndex, int depth,
                        int maxDepth) {
  ++solution.steps;
  if (solution.hits()) {
    best.CloneFromSolution(solution);
    return true;
  }
  // The hit test comes first, so a chain one clip longer than maxDepth may still succeed, six
  // clips for a limit of 5, but it is not extended or kept as a near miss. Overshooting chains are
  // dropped the same way.
  if (depth > maxDepth || solution.overshoots()) return false;
  if (solution.penalty() < best.penalty()) best.CloneFromSolution(solution);
  for (size_t i = startIndex; i < candidates.size(); ++i) {
    solution.AddSegment(*candidates[i].info);
    // Passing i rather than i + 1 allows a clip to repeat, while earlier clips are not revisited.
    // With A before B, the chain A, A, B is tried but B, A is not: displacements simply add up, so
    // it would end where A, B does.
    if (SearchSolutionTree(solution, best, candidates, i, depth + 1, maxDepth)) return true;
    solution.RemoveLastSegment();
  }
  return false;
}
}  // namespace

KineticPlan::AnimSearchSolution KineticPlan::FindPathToGetToPosition(const SearchParams& p) {
  Vector3 ground = p.endPos - p.startPos;
  ground.y = 0.0f;
  // Expressed in the body's own frame, like the clip displacements. For a body turned 180 degrees
  // about up, a target one unit along +z becomes one unit along -z.
  const Vector3 desired = Quaternion::Inverse(p.startRot) * ground;
  const Vector3 direction = desired.magnitude() > 1e-5f ? desired.normalized() : Vector3::zero();
  AnimSearchSolution solution;
  solution.startPosition = p.startPos;
  solution.startRotation = p.startRot;
  solution.desiredPositionChange = desired;
  // The stroke's own adjustment counts as reach from the start, so the move clips need not cover
  // the part that the stroke can make up.
  if (p.hitAnimation != nullptr) {
    solution.xAdjustRange.Add(p.hitAnimation->xAdjustRange);
    solution.zAdjustRange.Add(p.hitAnimation->zAdjustRange);
  }
  // Targets nearer than 0.2 get an empty chain, whose name() is "Empty", without consulting the
  // database.
  if (desired.magnitude() < 0.2f) return solution;
  std::vector<AnimSearchInfo> candidates;
  if (const std::shared_ptr<KineticAnimationInfoDB> db = KineticAnimationInfoDB::instance()) {
    for (const MoveAnimationInfo& record : db->moveAnimations) {
      const float m = FindMaxDistanceInDesiredDirection(record, direction);
      // A clip must be able to reach forward and must not itself move backwards. One that stands
      // still qualifies if its range extends towards the target. The pointers stored here refer to
      // database records, so the returned chain depends on them staying in place.
      if (m > 0.0f && Vector3::Dot(direction, record.positionChange) >= 0.0f) candidates.push_back({m, &record});
    }
  }
  // Trying the longest reach first favours short chains, as the search returns on its first hit.
  // The stable sort keeps database order among equal reaches, so results are repeatable.
  std::stable_sort(candidates.begin(), candidates.end(), [](const AnimSearchInfo& a, const AnimSearchInfo& b) {
    return a.maxDistanceInDesiredDirection > b.maxDistanceInDesiredDirection;
  });
  AnimSearchSolution best = solution;
  SearchSolutionTree(solution, best, candidates, 0, 0, p.maxDepth);
  // The count inside best dates from when it was copied; the working solution holds the total for
  // the whole search.
  best.steps = solution.steps;
  return best;
}

// ---- Hit-point searches ----

namespace {
// Shared context of one hit search. sequenceTime is the present moment on the clock of the flight
// sequence, whereas the loops below count time from the start of the stage.
struct SearchFrame {
  FlightSequence::FlightPlanStage* stage = nullptr;
  Quaternion facing;
  float sequenceTime = 0.0f;
};

// The stage starting on the searcher's half, its flight primed with the stage's start state.
bool PrepareSearch(const PhysicsBall& ball, float mySideOfTheTable, SearchFrame& frame, KineticPlan::HitPoint& result) {
  frame.stage = ball.flightSequence.GetStageThatStartsFromTableSide(mySideOfTheTable >= 0.0f ? 1.0f : -1.0f);
  // Set before the checks, so callers can see which stage was searched even when the search fails.
  // The searches test for a null stroke after this call for the same reason.
  result.stage = frame.stage;
  if (frame.stage == nullptr || frame.stage->flight == nullptr) return false;
  // The flight is changed through the stage pointer although the ball is const. It must be primed
  // before PositionAt is sampled.
  frame.stage->flight->SetInitialConditions(frame.stage->startParams, nullptr);
  frame.facing = mySideOfTheTable <= 0.0f ? Quaternion::identity() : Quaternion::AngleAxis(180.0f, Vector3::up());
  frame.sequenceTime = ball.flightSequence.flightTime;
  return true;
}

// Places the body so that the stroke's contact point falls on the ball. On the positive side, a
// contact offset of (0.5, 1, 0.6) turns into (-0.5, 1, -0.6), so a ball at (0.2, 1, 1.5) puts the
// body at (0.7, 0, 2.1).
Vector3 BodyStart(const SearchFrame& f, Vector3 ball, const HitAnimationInfo& hit) {
  Vector3 s = ball - f.facing * hit.hitPosition;
  s.y = 0.0f;
  return s;
}

// Keeps the body behind the end line by at least the margin, on either side of the table.
bool EndLineOk(Vector3 start, float margin) { return std::fabs(start.z) >= Table::halfLength + margin; }

// How far the player must move towards or away from the table, ignoring sideways movement. With
// the ball at z 1.5, an offset of 0.6 and the player at 2.0, the result is 0.1.
float DepthChange(Vector3 ball, const HitAnimationInfo& hit, Vector3 player) {
  const float sigma = player.z >= 0.0f ? 1.0f : -1.0f;
  return std::fabs(std::fabs(ball.z + sigma * hit.hitPosition.z) - std::fabs(player.z));
}

// First stage time at which the stroke, started now at full speed, can make contact. A hitTime of
// 0.6 at speed 1.5 takes 0.4; with the sequence at 1.0 and the stage starting at 0.8, that is
// stage time 0.6. A stage that begins later than this is scanned from 0.
float EarliestStageTime(const SearchFrame& f, const HitAnimationInfo& hit, float maxHitAnimatorSpeed) {
  const float reach = maxHitAnimatorSpeed > 0.0f ? hit.hitTime / maxHitAnimatorSpeed : hit.hitTime;
  return std::max(0.0f, reach + f.sequenceTime - f.stage->startTime);
}

bool HeightOk(Vector3 ball, const HitAnimationInfo& hit) {
  return ball.y >= hit.hitPosition.y + hit.yHitAdjustRange.min && ball.y <= hit.hitPosition.y + hit.yHitAdjustRange.max;
}

// A scan step that always advances.
float Step(float symDeltaTime) { return symDeltaTime > 1e-4f ? symDeltaTime : 1e-4f; }
}  // namespace

// Among contacts the player can reach in time, picks the one needing the least depth change. It
// also records the first and last feasible moments with their body positions, which gives the
// caller a window around the choice.
KineticPlan::HitPoint KineticPlan::FindHitPointMinimizeZIncludeSpeed(const PhysicsBall& ball, float side, float dt,
                                                                     const HitAnimationInfo* hit, Vector3 player,
                                                                     float maxHitAnimatorSpeed, float maxSpeed,
                                                                     float maxJumpSpeed, FloatRange xAdjustRange,
                                                                     FloatRange zAdjustRange, bool debug) {
  HitPoint result;
  SearchFrame f;
  if (!PrepareSearch(ball, side, f, result) || hit == nullptr) return result;
  const float step = Step(dt);
  float best = 10000.0f;
  float earliest = 10000.0f;
  float latest = 0.0f;
  // Starting 0.05 past the earliest contact keeps the time ahead positive for a non-negative
  // hitTime, so the divisions below need no guard.
  for (float t = EarliestStageTime(f, *hit, maxHitAnimatorSpeed) + 0.05f; t < f.stage->duration; t += step) {
    const Vector3 p = f.stage->flight->PositionAt(t);
    if (!HeightOk(p, *hit)) continue;
    const Vector3 s = BodyStart(f, p, *hit);
    const float ahead = t + f.stage->startTime - f.sequenceTime;
    Vector3 move = s - player;
    move.y = 0.0f;
    const float distance = move.magnitude();
    // A move inside the given ranges is covered by the stroke itself and is held to the jump
    // limit; otherwise it is walked and held to the walking limit. Covering 0.3 in 0.5 seconds
    // gives 0.6 for one speed and 0 for the other.
    const bool lunge = xAdjustRange.isIncluding(move.x) && zAdjustRange.isIncluding(move.z);
    const float jumpSpeed = lunge ? distance / ahead : 0.0f;
    const float walkSpeed = lunge ? 0.0f : distance / ahead;
    // Logged before the limits are applied, so rejected samples show up as well.
    if (debug) {
      ZbDebug::DebugLog("jump speed " + std::to_string(jumpSpeed) + " speed " + std::to_string(walkSpeed) + " dx " +
                        std::to_string(move.x) + " dz " + std::to_string(move.z) + " distance " +
                        std::to_string(distance));
    }
    if (!EndLineOk(s, hit->minDistanceFromTable) || walkSpeed > maxSpeed || jumpSpeed > maxJumpSpeed) continue;
    const float e = DepthChange(p, *hit, player);
    // Accepting equality lets the later of two equally good samples win, which leaves more time to
    // get there.
    if (e <= best) {
      result.maxTime = t;
      result.maxPosition = p;
      result.foundHitPosition = true;
      result.hitAnimationStartPosition = s;
      result.speedToPosition = walkSpeed;
      result.flightTimeWhenHit = t + f.stage->startTime;
      best = e;
    }
    if (t <= earliest) {
      earliest = t;
      result.minReachFlightTime = t + f.stage->startTime;
      result.minReachPosition = s;
    }
    if (t >= latest) {
      latest = t;
      result.maxReachFlightTime = t + f.stage->startTime;
      result.maxReachPosition = s;
    }
  }
  return result;
}

// Fallback form that caps the walking speed instead of rejecting samples, and so yields the
// nearest approach when no true hit is possible. foundHitPosition stays false even when the other
// fields are filled.
KineticPlan::HitPoint KineticPlan::FindClosestPointMinimizeZIncludeSpeed(const PhysicsBall& ball, float side, float dt,
                                                                         const HitAnimationInfo* hit, Vector3 player,
                                                                         float maxHitAnimatorSpeed, float maxSpeed,
                                                                         float /*maxJumpSpeed*/) {
  HitPoint result;
  SearchFrame f;
  if (!PrepareSearch(ball, side, f, result) || hit == nullptr) return result;
  const float step = Step(dt);
  float best = 10000.0f;
  float closest = 10000.0f;
  float earliest = 10000.0f;
  float latest = 0.0f;
  for (float t = EarliestStageTime(f, *hit, maxHitAnimatorSpeed); t < f.stage->duration; t += step) {
    const Vector3 p = f.stage->flight->PositionAt(t);
    // A ball outside the stroke's height band is not skipped; the contact height is moved to the
    // nearest edge of the band.
    const float y =
        std::clamp(p.y, hit->hitPosition.y + hit->yHitAdjustRange.min, hit->hitPosition.y + hit->yHitAdjustRange.max);
    const Vector3 s = BodyStart(f, p, *hit);
    const float ahead = std::max(t + f.stage->startTime - f.sequenceTime, 1e-4f);
    const Vector3 d = s - player;
    const bool lunge = hit->xAdjustRange.isIncluding(d.x) && hit->zAdjustRange.isIncluding(d.z);
    const float walkSpeed = lunge ? 0.0f : d.magnitude() / ahead;
    if (!EndLineOk(s, hit->minDistanceFromTable)) continue;
    const float g = std::min(walkSpeed, maxSpeed);
    const Vector3 dir = d.magnitude() > 1e-5f ? d.normalized() : Vector3::zero();
    // Where the body gets to by then at the capped speed. Two units away with 0.5 seconds left
    // needs speed 4; capped at 3, it covers 1.5 and ends 0.5 short. For a lunge the speed is 0, so
    // this is the player's own position.
    const Vector3 q = player + dir * g * ahead;
    const Vector3 reach(q.x, y, q.z);
    const float e = DepthChange(p, *hit, player);
    const float approach = Vector3::Distance(p, reach);
    // A sample must be no worse in depth change and strictly closer to the ball to replace the
    // current choice.
    if (e <= best && approach < closest) {
      closest = approach;
      result.minApproachOptional = approach;
      result.speedToPosition = g;
      result.maxTime = t;
      // Here maxPosition holds the reached point at the clamped height, not the ball's position.
      result.maxPosition = reach;
      result.hitAnimationStartPosition = s;
      result.flightTimeWhenHit = t + f.stage->startTime;
      best = e;
    }
    if (t <= earliest) {
      earliest = t;
      result.minReachFlightTime = t + f.stage->startTime;
      result.minReachPosition = q;
    }
    if (t >= latest) {
      latest = t;
      result.maxReachFlightTime = t + f.stage->startTime;
      result.maxReachPosition = q;
    }
  }
  return result;
}

// Applies the walking and jump limits with the stroke's own adjust ranges and again keeps the
// smallest depth change. The reach window fields are left at their defaults.
KineticPlan::HitPoint KineticPlan::FindHitPointMaximizeReacheabilityIncludeSpeed(const PhysicsBall& ball, float side,
                                                                                 float dt, const HitAnimationInfo* hit,
                                                                                 Vector3 player,
                                                                                 float maxHitAnimatorSpeed,
                                                                                 float maxSpeed, float maxJumpSpeed) {
  HitPoint result;
  SearchFrame f;
  if (!PrepareSearch(ball, side, f, result) || hit == nullptr) return result;
  const float step = Step(dt);
  float best = 10000.0f;
  for (float t = EarliestStageTime(f, *hit, maxHitAnimatorSpeed); t < f.stage->duration; t += step) {
    const Vector3 p = f.stage->flight->PositionAt(t);
    if (!HeightOk(p, *hit)) continue;
    const Vector3 s = BodyStart(f, p, *hit);
    // The scan can begin at the present moment when hitTime is 0, so the divisor is kept above
    // zero.
    const float ahead = std::max(t + f.stage->startTime - f.sequenceTime, 1e-4f);
    const Vector3 d = s - player;
    const bool lunge = hit->xAdjustRange.isIncluding(d.x) && hit->zAdjustRange.isIncluding(d.z);
    const float jumpSpeed = lunge ? d.magnitude() / ahead : 0.0f;
    const float walkSpeed = lunge ? 0.0f : d.magnitude() / ahead;
    if (walkSpeed > maxSpeed || jumpSpeed > maxJumpSpeed || !EndLineOk(s, hit->minDistanceFromTable)) continue;
    const float e = DepthChange(p, *hit, player);
    if (e <= best) {
      result.maxTime = t;
      result.maxPosition = p;
      result.foundHitPosition = true;
      result.hitAnimationStartPosition = s;
      result.speedToPosition = walkSpeed;
      result.flightTimeWhenHit = t + f.stage->startTime;
      best = e;
    }
  }
  return result;
}

// Picks the highest ball within 0.07 of the stroke's contact height, ignoring the stroke's height
// range. For a contact height of 1.0, that admits 0.93 to 1.07. Speed and flightTimeWhenHit are
// not filled in.
KineticPlan::HitPoint KineticPlan::FindHitPoint(const PhysicsBall& ball, float side, float dt,
                                                const HitAnimationInfo* hit) {
  HitPoint result;
  SearchFrame f;
  if (!PrepareSearch(ball, side, f, result) || hit == nullptr) return result;
  const float step = Step(dt);
  const float z0 = f.stage->flight->PositionAt(f.sequenceTime).z;
  float highest = -1e30f;
  for (float t = 0.0f; t < f.stage->duration; t += step) {
    const Vector3 p = f.stage->flight->PositionAt(t);
    if (std::fabs(p.y - hit->hitPosition.y) > 0.07f) continue;
    const float ahead = t + f.stage->startTime - f.sequenceTime;
    if (ahead < 0.05f) continue;
    const Vector3 s = BodyStart(f, p, *hit);
    if (!EndLineOk(s, 0.1f)) continue;
    // Both conditions must hold to reject: a ball well beyond the end line is still accepted if it
    // is at most 0.5 further out than the reference depth.
    if (std::fabs(p.z) > 1.25f * Table::halfLength && std::fabs(p.z) > std::fabs(z0) + 0.5f) continue;
    if (p.y >= highest) {
      highest = p.y;
      result.maxTime = t;
      result.maxPosition = p;
      result.foundHitPosition = true;
      result.hitAnimationStartPosition = s;
    }
  }
  return result;
}

// Minimises depth change with no limit on how fast the player must move. It leaves
// flightTimeWhenHit at 0, so the sequence time of the hit is maxTime plus the stage's startTime.
KineticPlan::HitPoint KineticPlan::FindHitPointMinimizeZ(const PhysicsBall& ball, float side, float dt,
                                                         const HitAnimationInfo* hit, Vector3 player,
                                                         float maxHitAnimatorSpeed) {
  HitPoint result;
  SearchFrame f;
  if (!PrepareSearch(ball, side, f, result) || hit == nullptr) return result;
  const float step = Step(dt);
  float best = 10000.0f;
  for (float t = EarliestStageTime(f, *hit, maxHitAnimatorSpeed); t < f.stage->duration; t += step) {
    const Vector3 p = f.stage->flight->PositionAt(t);
    if (!HeightOk(p, *hit)) continue;
    const Vector3 s = BodyStart(f, p, *hit);
    if (!EndLineOk(s, hit->minDistanceFromTable)) continue;
    const float e = DepthChange(p, *hit, player);
    if (e <= best) {
      result.maxTime = t;
      result.maxPosition = p;
      result.foundHitPosition = true;
      result.hitAnimationStartPosition = s;
      best = e;
    }
  }
  return result;
}

// The player's position is not used: the choice is the sample whose stage time lies nearest to the
// stroke's hitTime. For a hitTime of 0.5, a sample at 0.45 beats one at 0.6.
KineticPlan::HitPoint KineticPlan::FindHitPointClosestToPlayer(const PhysicsBall& ball, float side, float dt,
                                                               const HitAnimationInfo* hit, Vector3 /*player*/) {
  HitPoint result;
  SearchFrame f;
  if (!PrepareSearch(ball, side, f, result) || hit == nullptr) return result;
  const float step = Step(dt);
  float best = 10000.0f;
  for (float t = 0.0f; t < f.stage->duration; t += step) {
    const Vector3 p = f.stage->flight->PositionAt(t);
    if (!HeightOk(p, *hit)) continue;
    if (t + f.stage->startTime - f.sequenceTime < 0.1f) continue;
    const Vector3 s = BodyStart(f, p, *hit);
    if (!EndLineOk(s, hit->minDistanceFromTable)) continue;
    const float closeness = std::fabs(t - hit->hitTime);
    if (closeness <= best) {
      best = closeness;
      result.maxTime = t;
      result.maxPosition = p;
      result.foundHitPosition = true;
      result.hitAnimationStartPosition = s;
    }
  }
  return result;
}

// Returns the earliest acceptable contact at least 0.1 ahead, within a wide height band. Player
// and velocity limit have no influence.
KineticPlan::HitPoint KineticPlan::FindHitPoint(const PhysicsBall& ball, float side, float dt,
                                                const HitAnimationInfo* hit, Vector3 /*player*/,
                                                float /*maxVelocity*/) {
  HitPoint result;
  SearchFrame f;
  if (!PrepareSearch(ball, side, f, result) || hit == nullptr) return result;
  const float step = Step(dt);
  float best = 1000.0f;
  for (float t = 0.0f; t < f.stage->duration; t += step) {
    const Vector3 p = f.stage->flight->PositionAt(t);
    if (p.y < 0.75f * Table::tabletopy || p.y > hit->hitPosition.y + 1.25f) continue;
    const float ahead = t + f.stage->startTime - f.sequenceTime;
    if (ahead < 0.1f) continue;
    const Vector3 s = BodyStart(f, p, *hit);
    if (!EndLineOk(s, 0.1f)) continue;
    // Time ahead grows with t, so the strict comparison keeps the first sample that gets this far.
    if (ahead < best) {
      best = ahead;
      result.maxTime = t;
      result.maxPosition = p;
      result.foundHitPosition = true;
      result.hitAnimationStartPosition = s;
    }
  }
  // Logged on failure too, in which case it shows the initial 1000.
  ZbDebug::DebugLog("time " + std::to_string(best));
  return result;
}
