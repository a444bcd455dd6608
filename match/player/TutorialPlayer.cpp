/*
 * Computes and launches the tutorial opponent's stroke. The launch point comes from the serve
 * position, the ball, or the planned contact on its recorded flight, and the target from the
 * tutorial's aim or the middle of the other half. A search then yields the slowest and fastest
 * speeds for one angle, strength picks between them, and BallStrike launches the result and
 * reports it.
 */
#include "match/player/TutorialPlayer.h"

#include <algorithm>

#include "match/ball/PhysicsBall.h"
#include "match/ball/RallyContext.h"
#include "match/controller/MatchDisplay.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/HitBallParams.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/player/BallStrike.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/table/Table.h"

using engine::Vector3;

float TutorialPlayer::GetSpeed(int /*shotsInPoint*/) { return floorMoveSpeed; }

void TutorialPlayer::ShootBall(bool isServe, KineticElementHit* hit) {
  // This runs before the ball check, so an aim off the table is discarded even when there is
  // nothing to hit, and stays gone for later shots.
  if (myDesiredAim && !Table::IsPosOnTable(myDesiredAim->desiredShootPosition)) myDesiredAim.reset();
  if (!ball) return;
  PhysicsBall& b = *ball;
  FlightSequence& seq = b.flightSequence;
  ballFlyingTowardsMe = false;
  b.HitOnServe();

  Vector3 launchPoint = isServe ? servePosition : b.position();
  float lead = 0.0f;
  if (hit != nullptr) {
    launchPoint = seq.PositionAt(hit->flightTimeWhenHit);
    // Time still left until the planned contact: a hit at 0.62 with the flight at 0.60 leads by
    // 0.02, and a contact already passed gives 0.
    lead = std::max(0.0f, hit->flightTimeWhenHit - seq.flightTime);
  }
  b.SetPosition(launchPoint);

  const float side = static_cast<float>(tableSide);
  // The minus sign puts the default target on the other half: for side -1, z is plus half of
  // halfLength.
  Vector3 target(0.0f, 0.0f, -0.5f * Table::halfLength * side);
  float spin = 0.0f;
  if (myDesiredAim) {
    target = {myDesiredAim->desiredShootPosition.x, 0.0f, myDesiredAim->desiredShootPosition.z};
    spin = myDesiredAim->spin;
  }
  SetupSearch(Vector3(target.x - launchPoint.x, 0.0f, target.z - launchPoint.z), launchPoint);
  search.symDeltaTime = symDeltaTime;

  using Search = FlightInitialConditionsSearch;
  float a = isServe ? serveHeightAboveNet : heightAboveNet;
  float angle = 0.0f;
  Search::MaxResult r;
  // Each failed try doubles the height, so a serve at the default tries 0.2, 0.4 and 0.8. If none
  // lands in, the last angle and its speed are still used.
  for (int i = 0; i < 3; ++i) {
    angle = Search::GetAngle(a, 0.02f, launchPoint);
    r = search.FindMaxAcceptableVelocity(angle, spin, Search::OptimumSearchType::SearchMin, isServe);
    if (r.simResult.resultClasification == Search::SimResultClasification::In) break;
    a *= 2.0f;
  }
  const float vmin = r.magnitude;
  const float vmax =
      search.FindMaxAcceptableVelocity(angle, spin, Search::OptimumSearchType::SearchMax, isServe).magnitude;
  // With limits of 4 and 6, a strength of 0.5 gives 5. Both limits must belong to the same angle,
  // the one the loop ended on.
  const float v = vmin + (vmax - vmin) * strength;
  const FlightParams launch = search.GetInitialConditions(v, angle, spin);
  auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(launch, &symFlight);
  sim.deltaTime = symDeltaTime;
  // The scripted shot's record: no attack points of its own.
  HitParameters record;
  record.attackPoints = -1.0f;
  record.reductionFactor = 0.0f;
  record.opponentDefensePoints = 0.0f;
  record.quality = 0.0f;
  const BallStrike strike(*this, b, isServe);
  strike.Launch(rally().simulator, sim, record, lead, BallStrike::Lead::BeforeStamp);
  if (!hitSound.empty()) PlaySound(hitSound, 1.0f);
  if (MatchDisplay* shown = display())
    shown->SetBallFollowerColor(engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f), 0);
  // The ball is remembered before it is let go, and let go before the report, so a ShootBall
  // reached from the report finds no ball and returns.
  struckBall_ = ball;
  ball.Reset();
  strike.Report(HitBallParams{});
}
