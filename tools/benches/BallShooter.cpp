/*
 * Fires balls on a countdown and moves the machine to meet a returned ball. For each shot it picks
 * a random aim, elevation and spin, asks its search for the slowest and the fastest speed that
 * suit them, chooses a speed between the two and fills the ball's flight sequence from that
 * launch. Update and OnBallReturned share timeTillShot: the first restarts it after a shot, and
 * the second sets it to the moment the returned ball can be taken.
 */
#include "tools/benches/BallShooter.h"

#include <algorithm>

#include "core/math/Vector3Ex.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/flight/FlightSimulator.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/kinetic/KineticPlan.h"
#include "match/table/Table.h"
#include "tools/benches/PlayerControl.h"

using engine::Vector3;

// Reads timeScale once, so a later change of the field has no effect.
void BallShooter::Awake() { engine::Time::SetTimeScale(timeScale); }

void BallShooter::Update() {
  // The countdown starts at 0, so the first Update fires at once. It restarts from the full
  // interval after ShootBall returns, which overwrites any wait set during the shot.
  if (timeTillShot <= 0.0f) {
    ShootBall();
    timeTillShot = durationTillShot;
  }
  timeTillShot -= engine::Time::deltaTime();
}

void BallShooter::SetupSearch(Vector3 forwardDirection) {
  const float length = forwardDirection.magnitude();
  // Scales the direction to length 1, so (3, 0, 4) becomes (0.6, 0, 0.8); a length under 1e-5
  // gives zero instead of a division by almost nothing.
  search_.forwardDirection = length < 1e-5f ? Vector3::zero() : forwardDirection / length;
  search_.velocityMagnitudeBoundaries.max = 20.0f;
  search_.heightBoundaries.max = 10.0f;
  search_.symFlight = &symFlight_;
  search_.symDeltaTime = 0.1f;
  search_.incomingParams.position = transform()->position();
}

void BallShooter::ShootBall() {
  const Vector3 machine = transform()->position();
  // With xRange at 0.5 the aim stays within the middle half of the table's width. A machine at z =
  // 0 counts as standing on the positive side.
  const Vector3 aim(engine::Random::Range(-1.0f, 1.0f) * Table::halfwidth * xRange, 0.0f,
                    (machine.z >= 0.0f ? -0.5f : 0.5f) * Table::halfLength);
  SetupSearch(Vector3Ex::OnGround(aim - machine, 0.0f));
  lastAngle = FlightInitialConditionsSearch::GetAngle(heightAboveNetRange.Random(), 0.02f, machine);
  lastSpin = spinRange.Random();
  using Type = FlightInitialConditionsSearch::OptimumSearchType;
  const FlightInitialConditionsSearch::MaxResult smallest =
      search_.FindMaxAcceptableVelocity(lastAngle, lastSpin, Type::SearchMin, false);
  const FlightInitialConditionsSearch::MaxResult largest =
      search_.FindMaxAcceptableVelocity(lastAngle, lastSpin, Type::SearchMax, false);
  lastSmallest = smallest.magnitude;
  lastLargest = largest.magnitude;
  using Class = FlightInitialConditionsSearch::SimResultClasification;
  lastLands = smallest.simResult.resultClasification == Class::In && largest.simResult.resultClasification == Class::In;
  // With speeds from 4 to 8 m/s, a strength of 0.25 gives 5; a strength of 1.5 is clamped to 1 and
  // gives 8.
  lastSpeed = lastSmallest + (lastLargest - lastSmallest) * std::clamp(strengthRange.Random(), 0.0f, 1.0f);
  ++shots;
  if (ball) {
    const FlightParams launch = search_.GetInitialConditions(lastSpeed, lastAngle, lastSpin);
    ball->rally().simulator.FillFlightSequence(
        ball->flightSequence,
        FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(launch, &symFlight_));
    ball->flightSequence.Reset();
  }
  // Told after the sequence is filled, so both listeners can read the new flight.
  if (player) player->OnShotBall();
  if (onShotBall) onShotBall();
}

void BallShooter::OnBallReturned() {
  engine::Log::Info("Ball returned");
  const auto db = KineticAnimationInfoDB::instance();
  if (!ball || !db) return;
  const KineticPlan::HitPoint hit = KineticPlan::FindHitPointMinimizeZ(
      *ball, transform()->position().z, 0.05f,
      db->GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::BackhandBackspin1), transform()->position(), 3.0f);
  // On a miss the position and the countdown stay as they were, and the next shot comes at the
  // usual interval.
  if (!hit.foundHitPosition || hit.stage == nullptr) {
    engine::Log::Info("Hit position not found");
    return;
  }
  transform()->SetPosition(hit.maxPosition);
  // maxTime counts from the start of its stage, so the stage's own start is added: 0.3 s into a
  // stage that starts at 0.8 s means a wait of 1.1 s.
  timeTillShot = hit.maxTime + hit.stage->startTime;
}
