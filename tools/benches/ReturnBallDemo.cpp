/*
 * Plays one rehearsed return: a ball is launched on a recorded flight, a point is found where the
 * chosen stroke can meet it, and moves plus a swing are queued so that the racket gets there on
 * time. LaunchBall leads through CalculateHitPoint to the planning HitBall, which hands the swing
 * a delegate. When the swing reaches its contact, the delegate logs how far the real racket was
 * from the plan, sends the ball back through the other HitBall and freezes time. The paused flag
 * and time scale tie the last step to Update and LateUpdate.
 */
#include "tools/benches/ReturnBallDemo.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/ZbDebug.h"
#include "core/math/Vector3Ex.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/flight/FlightSimulator.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticElementHit.h"
#include "tools/benches/BallHitTest.h"
#include "tools/benches/HitBallDemo.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kCrossFade = 0.05f;
// Bounds the stroke speed in the search for a hit point only; the planning HitBall measures its
// speeds against kMaxMoveSpeed.
constexpr float kMaxHitAnimatorSpeed = 3.0f;

// The flight of a demo ball: at most three hops of 100 steps, recorded.
FlightSimulator::SequenceSimulationParams Flight(const FlightParams& launch, BallHitTest& bench) {
  FlightSimulator::SequenceSimulationParams sim;
  sim.startParams = launch;
  sim.ball = nullptr;
  sim.flightToSymulateWith = bench.GetUsedBallFlight();
  sim.deltaTime = bench.symDeltaTime;
  sim.record = true;
  sim.maxHops = 3;
  sim.maxIterations = 100;
  return sim;
}
}  // namespace

// Looked up on each call, so a changed hitAnimEnum takes effect at the next plan. Null without the
// database, which the callers check.
const HitAnimationInfo* ReturnBallDemo::hitAnimation() const {
  const auto db = KineticAnimationInfoDB::instance();
  return db ? db->GetOrCreateHitAnimationByEnum(hitAnimEnum) : nullptr;
}

// The flight must be filled and set back to its start before the hit point is searched, because
// the search reads the ball's flight. True means a swing was queued, not just that the ball was
// launched.
bool ReturnBallDemo::LaunchBall() {
  if (!hitTest || !ball) return false;
  const FlightParams launch = hitTest->GetInitialConditions();
  ball->transform()->SetPosition(launch.position);
  ball->rally().simulator.FillFlightSequence(ball->flightSequence, Flight(launch, *hitTest));
  ball->flightSequence.Reset();
  return CalculateHitPoint();
}

bool ReturnBallDemo::CalculateHitPoint() {
  const HitAnimationInfo* hit = hitAnimation();
  if (!ball || hit == nullptr) return false;
  const Vector3 here = transform()->position();
  const KineticPlan::HitPoint point = KineticPlan::FindHitPointMinimizeZ(*ball, here.z, engine::Time::fixedDeltaTime(),
                                                                         hit, here, kMaxHitAnimatorSpeed);
  if (!point.foundHitPosition || point.stage == nullptr) return false;
  // The search gives its time within one stage, while the swing is timed on the whole flight. A
  // stage starting at 0.5 s with a hit 0.2 s into it passes 0.7 and 0.2.
  return HitBall(point.maxPosition, ball->flightSequence, point.maxTime + point.stage->startTime, point.maxTime);
}

KineticPlan::AnimSearchSolution ReturnBallDemo::FindSolutionToPosition(Vector3 position) const {
  KineticPlan::SearchParams params;
  params.startPos = start ? start->position() : transform()->position();
  params.startRot = start ? start->rotation() : transform()->rotation();
  params.endPos = position;
  params.maxDepth = 5;
  params.hitAnimation = hitAnimation();
  return KineticPlan::FindPathToGetToPosition(params);
}

bool ReturnBallDemo::HitBall(Vector3 hitPosition, const BallFlight& hitFlight, float hitTime,
                             float hitTimeInFinalSegment) {
  const engine::Ref<KineticPlan> kinetic = plan();
  const HitAnimationInfo* hit = hitAnimation();
  if (!kinetic || hit == nullptr) return false;
  // The stroke meets the ball at a fixed offset from where it starts, so the body has to stand at
  // the hit point minus that offset, brought down to height 0.
  const Vector3 target = Vector3Ex::OnGround(hitPosition - hit->hitPosition, 0.0f);
  const KineticPlan::AnimSearchSolution solution = FindSolutionToPosition(target);
  kinetic->CancelAllPendingElements(1);

  moveSpeed = hitSpeed = 1.0f;
  const float d = solution.totalDuration;
  const float h = hit->hitTime;
  // A ball already at (or past) its hit point cannot be met at any finite speed.
  if (!(hitTime > 0.0f)) return false;
  // With moves of 1.0 s and a contact 0.4 s into the stroke, a ball due in 1.2 s leaves 0.8 s for
  // moving, so the moves alone play at 1.25. If that exceeds kMaxMoveSpeed, or the stroke alone
  // uses up all the time, moves and stroke share one speed, 1.4 / 1.2 or about 1.17. With 1.4 s or
  // more, both stay at 1.
  if (hitTime < d + h) {
    const float moveOnly = hitTime - h > 0.0f ? d / (hitTime - h) : std::numeric_limits<float>::infinity();
    engine::Log::Info("Move only speed " + std::to_string(moveOnly));
    if (hitTime - h > 0.0f && moveOnly <= kMaxMoveSpeed) {
      moveSpeed = moveOnly;
    } else {
      moveSpeed = hitSpeed = (d + h) / hitTime;
    }
  }

  Quaternion rotation = solution.startRotation;
  if (!instantMove) {
    engine::Log::Info("Animator speed " + std::to_string(moveSpeed) + " hit speed " + std::to_string(hitSpeed));
    if (moveSpeed > kMaxMoveSpeed) return false;
    // Copied to a local so the callback captures a plain value and not this object. The rotation
    // QueueMoves returns is the one the body has after the moves, needed below to place the
    // stroke's end.
    const float speed = moveSpeed;
    rotation = HitBallDemo::QueueMoves(
                   *kinetic, solution, kCrossFade, [speed](float, float) { return speed; }, false)
                   .rotation;
  }
  transform()->SetPosition(solution.startPosition);

  std::unique_ptr<KineticElementHit> swing = kinetic->NewElement<KineticElementHit>();
  swing->animInfo = hit;
  swing->adjustHandToHitPosition = true;
  swing->useIK = true;
  swing->hitPosition = hitPosition;
  swing->crossFadeDuration = kCrossFade;
  swing->animatorSpeed = hitSpeed;
  // The stroke is timed against the ball's own flight; any other flight leaves it untimed.
  if (ball && &hitFlight == &ball->flightSequence) swing->SetTrackFlight(ball);
  swing->startFromCurrentPosition = true;
  swing->flightTimeWhenHit = hitTime;
  plannedStageTime = hitTimeInFinalSegment;
  plannedHitPosition = hitPosition;
  swing->useDesiredEnd = true;
  // The stroke's recorded travel is relative to the body, so it is turned by the final rotation
  // before being added to the standing point.
  swing->desiredEndPosition = target + rotation * hit->positionChange;
  // The swing belongs to the plan and fires later, so the delegate holds a Ref and tests it
  // instead of relying on a bare pointer.
  engine::Ref<ReturnBallDemo> self(this);
  swing->onHitDelegate = [self](KineticElementHit& element) {
    if (self) self->OnHitDelegate(element);
  };
  kinetic->AddElement(std::move(swing));
  return true;
}

void ReturnBallDemo::HitBall(Vector3 hitPosition, Vector3 hitVelocity, float timeSinceHit) {
  if (!ball || !hitTest) return;
  ball->transform()->SetPosition(hitPosition);
  ball->flightSequence.Reset();
  FlightParams launch;
  launch.position = hitPosition;
  launch.velocity = hitVelocity;
  ball->rally().simulator.FillFlightSequence(ball->flightSequence, Flight(launch, *hitTest));
  // Filling is followed by a reset so the clock starts at 0, and only then is it advanced by the
  // time since the hit; contacts passed in that span are delivered last.
  ball->flightSequence.Reset();
  ball->flightSequence.Update(timeSinceHit);
  ball->DeliverContacts();
}

void ReturnBallDemo::OnHitDelegate(KineticElementHit& element) {
  const HitAnimationInfo* hit = hitAnimation();
  realHitPoint = racketCenter ? racketCenter->position() : transform()->position();
  calculatedHitPoint = element.hitPosition;
  engine::Log::Info("Distance " + std::to_string(Vector3::Distance(realHitPoint, calculatedHitPoint)));
  // Undoes the swing's start position and rotation, which puts the real contact in the same frame
  // as the stroke's recorded hit position so the two can be compared.
  const Vector3 local = Quaternion::Inverse(element.startRotation) * (realHitPoint - element.startPosition);
  if (hit != nullptr) {
    engine::Log::Info("Hit Point " + local.ToString() + " hit offset distance " +
                      std::to_string(Vector3::Distance(local, hit->hitPosition)));
  }
  if (ball) {
    // Planned time minus current time: a plan of 0.70 reached at 0.68 logs 0.02, meaning the
    // contact came early.
    engine::Log::Info("time distance " + std::to_string(element.flightTimeWhenHit - ball->flightSequence.flightTime));
    // Read before HitBall replaces the flight. An incoming (0.5, -2, -3) goes back as (0.5, 6, 9):
    // sideways speed kept, height always upwards and tripled, depth reversed and tripled.
    const Vector3 v = ball->flightSequence.Velocity();
    HitBall(calculatedHitPoint, Vector3(v.x, std::fabs(v.y) * 3.0f, -3.0f * v.z), 0.0f);
  }
  paused = true;
  ZbDebug::DebugBreak();
  engine::Time::SetTimeScale(0.0f);
}

// Applied every frame, so the freeze set at the contact lasts exactly as long as paused does, and
// edits to timeScale take effect at once.
void ReturnBallDemo::Update() { engine::Time::SetTimeScale(paused ? 0.0f : timeScale); }

void ReturnBallDemo::LateUpdate() {
  const engine::Ref<KineticPlan> kinetic = plan();
  // Stopping here while time is frozen keeps the racket position and swing time from the last
  // running frame, instead of overwriting them with the frozen pose.
  if (!kinetic || engine::Time::timeScale() == 0.0f) return;
  // Null when nothing is active or the active element is a move, so only a swing in progress is
  // recorded.
  const auto* swing = dynamic_cast<const KineticElementHit*>(kinetic->activeElement());
  if (swing == nullptr || !swing->isActive) return;
  if (racketCenter) prevRacketCenter = racketCenter->position();
  prevTime = swing->ellapsedTime;
}
