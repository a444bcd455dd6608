/*
 * Computes launch velocities and constant accelerations for shots and serves and lays them out as
 * stages of a FlightSequence. HitBall goes through BuildShot, which fits a ParabolicFlight to the
 * landing point, net clearance and time. HitServe solves its own equations for a flight with a
 * bounce on the way, and uses BuildShot only when the ball cannot bounce. Both end with AddBounce
 * when the landing point is on the table. The input checks come before the sequence is cleared, so
 * input refused by them leaves the old flight in place; sim.timeToLand is overwritten with the
 * time built.
 */
#include "match/ball/AnalyticFlightTrajectory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ZbDebug.h"
#include "engine/Log.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "match/ball/PhysicsBall.h"
#include "match/flight/FlightPool.h"
#include "match/flight/FlightSequence.h"
#include "match/flight/GravityBallFlight.h"
#include "match/flight/HitBallParams.h"
#include "match/flight/ParabolicFlight.h"
#include "match/table/Table.h"

using engine::Vector3;

namespace {

// Guards the launch values, because a NaN or infinity from a root or division would otherwise
// travel into the stages.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The real roots of a·x² + b·x + c in MathEx::FindParabolaNullPoints' order ((√D − b) / 2a
// first), without allocating: a stroke is built inside a frame of the rally.
struct Roots {
  float values[2] = {0.0f, 0.0f};
  int count = 0;
};
// With a = 0 the equation is linear and has one root, or none when b is 0 too. A double root is
// stored twice. For 1, -3, 2 the values are 2 and 1; for -1, 3, -2 they are 1 and 2, so the larger
// root comes first only when a is positive.
Roots ParabolaRoots(float a, float b, float c) {
  Roots r;
  if (a != 0.0f) {
    const float d = b * b - 4.0f * a * c;
    if (d < 0.0f) return r;
    const float sq = std::sqrt(d);
    r.values[0] = (sq - b) / (2.0f * a);
    r.values[1] = (-b - sq) / (2.0f * a);
    r.count = 2;
  } else if (b != 0.0f) {
    r.values[0] = -c / b;
    r.count = 1;
  }
  return r;
}

// The smallest root >= 0 of a·t² + b·t + c, or `none`.
float SmallestNonNegativeRoot(float a, float b, float c, float none) {
  const Roots roots = ParabolaRoots(a, b, c);
  float best = none;
  bool found = false;
  for (int i = 0; i < roots.count; ++i) {
    const float x = roots.values[i];
    // The comparison is false for NaN, so such a root is skipped and `none` can still be returned.
    if (x >= 0.0f && (!found || x < best)) {
      best = x;
      found = true;
    }
  }
  return best;
}

// The horizontal set-up shared by shot and serve.
struct Common {
  Vector3 d;
  float distance = 0;
  Vector3 direction;  // d / distance, zero for no distance
  float sx = 0;       // side spin in the direction of play
  float k = 0;        // drag along the direction
};

Common MakeCommon(Vector3 p, const AnalyticFlightTrajectory::SequenceSimulationParams& sim) {
  Common c;
  const Vector3 L = sim.landingPos;
  c.d = {L.x - p.x, 0.0f, L.z - p.z};
  c.distance = c.d.magnitude();
  // Start and landing point on one vertical line give no direction; zero then also takes the drag
  // out of the acceleration.
  c.direction = c.distance > 0.00001f ? c.d / c.distance : Vector3::zero();
  const Vector3 lever{sim.spinX * c.d.x, 0.0f, c.d.z};
  // The side spin is mirrored for play towards negative z, so that one sign of spinX means the
  // same side to either player.
  c.sx = c.d.z < 0.0f && lever.magnitude() > 0.00001f ? -sim.spinX : sim.spinX;
  const float T = sim.timeToLand;
  // A time of 0 gives no drag rather than a division by zero.
  c.k = T > 0.0f ? c.distance * (-2.0f * sim.airResistance) / (T * T) : 0.0f;
  return c;
}

}  // namespace

AnalyticFlightTrajectory::SequenceSimulationParams
AnalyticFlightTrajectory::SequenceSimulationParams::DefaultRecordFlightParams(const BallFlight* flightToSymulateWith,
                                                                              PhysicsBall* ball, Vector3 landingPos,
                                                                              float heightAboveNet, float timeToLand,
                                                                              float spinx, float spiny) {
  SequenceSimulationParams sim;
  sim.flightToSymulateWith = flightToSymulateWith;
  sim.ball = ball;
  sim.landingPos = landingPos;
  sim.heightOverNet = heightAboveNet;
  sim.timeToLand = timeToLand;
  sim.spinX = spinx;
  sim.spinY = spiny;
  sim.airResistance = 0.0f;
  sim.useNormalTime = true;
  sim.rebound = 1.0f;
  return sim;
}

// Has to pass before NewStage is called, which dereferences the template without a null check.
bool AnalyticFlightTrajectory::IsGravityTemplate(const SequenceSimulationParams& sim) {
  if (sim.flightToSymulateWith != nullptr && dynamic_cast<const GravityBallFlight*>(sim.flightToSymulateWith)) {
    return true;
  }
  engine::Log::Error("ball flight is wrong type");
  return false;
}

// Sets the acceleration only; the start state is left to the caller.
GravityBallFlight* AnalyticFlightTrajectory::NewStage(const SequenceSimulationParams& sim, Vector3 acceleration) {
  BallFlight* pooled = pool_.GetFlightFromPool(*sim.flightToSymulateWith);
  auto* flight = dynamic_cast<GravityBallFlight*>(pooled);
  if (flight == nullptr) {
    // A flight of the wrong class goes back to the pool, or it would be lost to it.
    if (pooled != nullptr) pooled->ReturnToPool();
    engine::Log::Error("ball flight is wrong type");
    return nullptr;
  }
  flight->gravity = acceleration;
  return flight;
}

void AnalyticFlightTrajectory::AddStage(FlightSequence& sequence, GravityBallFlight& flight,
                                        const SequenceSimulationParams& sim, Vector3 position, Vector3 velocity,
                                        float duration, HitObjectTag tag) {
  FlightParams start;
  start.position = position;
  start.velocity = velocity;
  start.angularVelocity = {sim.spinX, sim.spinY, 0.0f};
  // The start state is set again even where the caller has already done so for its own time
  // computations, because only this one carries the spin as angular velocity.
  flight.SetInitialConditions(start, sim.ball);
  flight.Reset();
  sequence.AddStage(&flight, start, duration, false, tag);
}

void AnalyticFlightTrajectory::AddBounce(FlightSequence& sequence, const SequenceSimulationParams& sim,
                                         const GravityBallFlight& from, float atTime) {
  const float g = engine::Physics::gravity.y;
  const Vector3 v = from.VelocityAt(atTime);
  const Vector3 e = from.PositionAt(atTime);
  GravityBallFlight* f2 = NewStage(sim, engine::Physics::gravity);
  if (f2 == nullptr) return;
  // The ball always rises 0.2 m after this bounce.
  const Vector3 up{v.x * sim.rebound, std::sqrt(-2.0f * g * 0.2f), v.z * sim.rebound};
  FlightParams start;
  start.position = e;
  start.velocity = up;
  // Needed before apexTime and PositionAt, which work from the start state.
  f2->SetInitialConditions(start, sim.ball);
  const float twice = 2.0f * f2->apexTime();
  // Twice the apex time brings the ball back to the height of the bounce, about 0.404 s at 9.81
  // m/s². If it is still over the table then, the stage ends there; otherwise it runs until the
  // ball is out of range.
  const float duration = Table::IsPosOnTable(f2->PositionAt(twice)) ? twice : DurationTillOutOfRange(*f2);
  const HitObjectTag tag = Table::IsPosOnTable(f2->PositionAt(duration)) ? HitObjectTag::Table : HitObjectTag::Floor;
  AddStage(sequence, *f2, sim, e, up, duration, tag);
}

bool AnalyticFlightTrajectory::HitBall(FlightSequence& sequence, SequenceSimulationParams& sim) {
  return BuildShot(sequence, sim, true);
}

bool AnalyticFlightTrajectory::BuildShot(FlightSequence& sequence, SequenceSimulationParams& sim, bool withBounce) {
  if (sim.ball == nullptr) {
    engine::Log::Error("AnalyticFlightTrajectory: no ball");
    return false;
  }
  if (!IsGravityTemplate(sim)) return false;
  PhysicsBall& ball = *sim.ball;
  const Vector3 p = ball.position();
  const Vector3 L = sim.landingPos;
  const Common c = MakeCommon(p, sim);
  ball.prevPosition = p;

  ParabolicFlight pf(p, L, sim.heightOverNet, {c.sx + c.direction.x * c.k, -sim.spinY, c.direction.z * c.k},
                     Table::tabletopy);
  // The root of this ratio is the natural time, the one the parabola needs without any added
  // vertical spin. A negative ratio makes m NaN; the three tests below are then all false and the
  // requested time stands.
  const float ratio = pf.c() / pf.g;
  const float m = std::sqrt(ratio);
  const float horizontal = Vector3{L.x - p.x, 0.0f, L.z - p.z}.magnitude();
  // The natural time is taken only when it is under 4 s; a higher lob is fitted to the requested
  // time like any other shot.
  if (ratio > 0.0f && m < 4.0f && sim.useNormalTime) {
    sim.timeToLand = m;
    ZbDebug::DebugLog("NORMAL TIME " + std::to_string(m) + " SPEED " + std::to_string(horizontal / m));
  } else if (sim.timeToLand < m) {
    // Too slow by nature: extra downward acceleration shortens the flight while the clearance at
    // the net stays.
    pf.SetSpinYToMatchTime(sim.timeToLand);
    ZbDebug::DebugLog("Spin to match time " + pf.spin().ToString());
  } else if (sim.timeToLand > m) {
    // Too fast by nature: the arc is raised first, by 0.2 m at most, and the vertical spin makes
    // up whatever time is still missing. The order matters, since the spin is computed for the new
    // height.
    pf.set_hn(std::min(pf.hn() + 0.2f, pf.hnToMatchTime(sim.timeToLand)));
    pf.SetSpinYToMatchTime(sim.timeToLand);
    ZbDebug::DebugLog("height to match time " + std::to_string(pf.hn()));
  }
  const float T = sim.timeToLand;
  // Written as a negated comparison so that NaN is refused along with zero and negative times.
  if (!(T > 0.0f) || !std::isfinite(T)) {
    engine::Log::Error("AnalyticFlightTrajectory: no flight time for the shot (" + std::to_string(T) +
                       "); the ball keeps its flight");
    return false;
  }
  ZbDebug::DebugLog("SPEED " + std::to_string(horizontal / T));
  const Vector3 W = pf.initialVelocityWithTime(T);
  const Vector3 a = pf.spin();
  ZbDebug::DebugLog("SPIN " + a.ToString());
  if (!Finite(W) || !Finite(a)) {
    engine::Log::Error("AnalyticFlightTrajectory: the shot has no finite launch; the ball keeps its flight");
    return false;
  }

  sequence.ClearStages();
  GravityBallFlight* f1 = NewStage(sim, a + engine::Physics::gravity);
  if (f1 == nullptr) return false;
  const bool onTable = Table::IsPosOnTable(L);
  FlightParams start;
  start.position = p;
  start.velocity = W;
  // DurationTillOutOfRange reads the start state from the flight, so it has to be set before the
  // stage is added.
  f1->SetInitialConditions(start, sim.ball);
  // T is the time to the table's height. A ball that misses the table flies on past it, so its
  // stage is cut by range instead.
  const float duration = onTable ? T : DurationTillOutOfRange(*f1);
  AddStage(sequence, *f1, sim, p, W, duration, onTable ? HitObjectTag::Table : HitObjectTag::Floor);
  sequence.timeToLand = T;
  sequence.landingPos = L;
  if (!onTable || !withBounce) return true;
  AddBounce(sequence, sim, *f1, T);
  return true;
}

bool AnalyticFlightTrajectory::HitServe(FlightSequence& sequence, SequenceSimulationParams& sim) {
  if (sim.ball == nullptr) {
    engine::Log::Error("AnalyticFlightTrajectory: no ball");
    return false;
  }
  if (!IsGravityTemplate(sim)) return false;
  PhysicsBall& ball = *sim.ball;
  const std::shared_ptr<engine::PhysicMaterial> material = ball.myMaterial();
  const float e = material ? material->bounciness : 0.0f;
  // The serve divides by the bounciness, so zero, a missing material and NaN all take the path
  // without bounces.
  if (!(e > 0.0f) || !std::isfinite(e)) {
    engine::Log::Error("The serve ball's material has no bounciness (" + std::to_string(e) +
                       "): the serve flies without a bounce");
    return BuildShot(sequence, sim, false);
  }
  const float g = engine::Physics::gravity.y;
  const Vector3 p = ball.position();
  const Vector3 L = sim.landingPos;
  const float T = sim.timeToLand;
  const float h0 = p.y - Table::tabletopy;
  const float r = 1.0f / e;
  // The ball must meet the table at r times the speed it leaves with, and a start at height h0
  // allows that only for an apex of at least h0 * e². The factor 1.1 keeps the root below real
  // with a margin: h0 = 0.3 and e = 0.5 give 0.0825 m, where the limit is 0.075 m.
  const float hMin = 1.1f * h0 / (r * r);
  float H = sim.heightOverNet > hMin ? sim.heightOverNet : hMin;

  const Common c = MakeCommon(p, sim);
  const float ax = c.sx + c.direction.x * c.k;
  const float az = c.direction.z * c.k;
  float J = 0.0f;
  float a = g;

  const float u = std::sqrt(-2.0f * g * H);
  // Solved backwards from the bounce: the time before it at which the ball was at h0. The smaller
  // root is the serve struck downwards; the larger would have it rise first.
  const float t1Nat = SmallestNonNegativeRoot(-0.5f * g, -r * u, h0, 0.0f);
  // Adds the arc after the bounce, up and down again, to get the whole time under plain gravity. g
  // is negative, hence the minus.
  const float tNat = t1Nat - 2.0f * u / g;
  const float K = 4.0f * T * T * (r + 2.0f) * (r + 2.0f);
  // Gravity alone is too slow, so the apex stays and a stronger downward acceleration is sought.
  // Squaring the time equation t1 + t2 = T until its square roots are gone leaves a quadratic in
  // that acceleration.
  if (tNat > T) {
    const float Lc = -2.0f * (4.0f * H * (r + 1.0f) + h0);
    const float T2 = T * T;
    const Roots roots = ParabolaRoots(T2 * T2, 2.0f * (K * H + T2 * Lc), Lc * Lc);
    for (int i = 0; i < roots.count; ++i) {
      const float x = roots.values[i];
      // Positive roots would push the ball up. With a positive leading term the larger root comes
      // first, so the loop stops at the acceleration nearest to gravity that is still stronger
      // than it.
      if (x > 0.0f) continue;
      a = x;
      J = x - g;
      if (x < g) break;
    }
  } else {
    // There is time to spare, so gravity stays and the same squared equation is solved for the
    // apex height instead. The apex is only ever raised here.
    const float F = -8.0f * (r + 1.0f);
    const float V = T * T * g - 2.0f * h0;
    const Roots roots = ParabolaRoots(F * F, 2.0f * (K * g + F * V), V * V);
    for (int i = 0; i < roots.count; ++i) {
      if (roots.values[i] >= 0.0f) H = std::max(H, roots.values[i]);
    }
    H = std::max(H, hMin);
  }
  if (!(a < 0.0f)) {
    // No downward acceleration: gravity stays in force.
    a = g;
    J = 0.0f;
  }
  // M is the upward speed after the first bounce that reaches H under the chosen acceleration:
  // 1.981 m/s for 0.2 m at 9.81 m/s². The ball comes down on the table at r * M, which the
  // bounciness turns into M.
  const float M = std::sqrt(-2.0f * a * H);
  const float t1 = SmallestNonNegativeRoot(-0.5f * a, -r * M, h0, 0.0f);
  const float t2 = -2.0f * M / a;
  const float N = t1 + t2;
  if (!(N > 0.0f) || !std::isfinite(N)) {
    engine::Log::Error("AnalyticFlightTrajectory: no flight time for the serve; the ball keeps its flight");
    return false;
  }
  // When the equations gave no usable root, the time built differs from the one requested, so the
  // caller gets the real one back.
  sim.timeToLand = N;

  sequence.ClearStages();
  const Vector3 acceleration = Vector3{ax, J, az} + engine::Physics::gravity;
  GravityBallFlight* f1 = NewStage(sim, acceleration);
  if (f1 == nullptr) return false;
  // The horizontal parts are solved over the whole time N, because the first bounce leaves
  // horizontal velocity and acceleration as they are. The vertical part is chosen so that the
  // speed after t1 is exactly -r * M.
  const Vector3 W{(L.x - p.x) / N - 0.5f * ax * N, -a * t1 - r * M, (L.z - p.z) / N - 0.5f * az * N};
  AddStage(sequence, *f1, sim, p, W, t1, HitObjectTag::Table);
  const Vector3 P1 = f1->PositionAt(t1);
  sequence.timeToLand = N;

  GravityBallFlight* f2 = NewStage(sim, acceleration);
  if (f2 == nullptr) return false;
  const bool onTable = Table::IsPosOnTable(L);
  // Carries the horizontal velocity reached at t1 over the bounce and replaces only the vertical
  // part. Changing it here alone would move the landing point away from L.
  const Vector3 V2{W.x + ax * t1, M, W.z + az * t1};
  FlightParams start;
  start.position = P1;
  start.velocity = V2;
  f2->SetInitialConditions(start, sim.ball);
  // This cut-off counts from the first bounce, the start of the second stage, not from the racket.
  const float duration = onTable ? t2 : DurationTillOutOfRange(*f2);
  AddStage(sequence, *f2, sim, P1, V2, duration, onTable ? HitObjectTag::Table : HitObjectTag::Floor);
  sequence.landingPos = L;
  if (!onTable) return true;
  AddBounce(sequence, sim, *f2, t2);
  return true;
}

float AnalyticFlightTrajectory::DurationTillOutOfRange(const GravityBallFlight& flight) {
  const Vector3 P = flight.initialPosition();
  const Vector3 V = flight.initialVelocity();
  const Vector3 a = flight.gravity;
  // The ceiling for the sideways and lengthwise limits, for a ball that never reaches them.
  float t = 200.0f;
  if (V.x != 0.0f) {
    // The start velocity picks the side whose limit counts. The limits are twice the half width
    // and 1.5 half lengths from the table's centre.
    const float X = V.x >= 0.0f ? 2.0f * Table::halfwidth : -2.0f * Table::halfwidth;
    t = std::min(SmallestNonNegativeRoot(0.5f * a.x, V.x, P.x - X, 200.0f), 200.0f);
  }
  if (V.z != 0.0f) {
    const float Z = V.z >= 0.0f ? 1.5f * Table::halfLength : -1.5f * Table::halfLength;
    t = std::min(t, SmallestNonNegativeRoot(0.5f * a.z, V.z, P.z - Z, t));
  }
  // The drop is measured from the start point, whatever its height. Under downward acceleration
  // this root exists; a drop of 0.74 m from rest takes √(1.48 / 9.81) = 0.388 s. Without a root
  // the fallback of 0 makes the duration 0.
  t = std::min(t, SmallestNonNegativeRoot(0.5f * a.y, V.y, Table::tabletopy - flight.radius, 0.0f));
  return t;
}

float AnalyticFlightTrajectory::CombineBounce(const engine::PhysicMaterial* hitMaterial,
                                              const engine::PhysicMaterial* ballMaterial) {
  const float ball = ballMaterial != nullptr ? ballMaterial->bounciness : 0.0f;
  if (hitMaterial == nullptr) return ball;
  const float hit = hitMaterial->bounciness;
  switch (hitMaterial->bounceCombine) {
    case engine::PhysicMaterialCombine::Average: return (ball + hit) * 0.5f;
    case engine::PhysicMaterialCombine::Multiply: return ball * hit;
    case engine::PhysicMaterialCombine::Minimum: return std::min(ball, hit);
    case engine::PhysicMaterialCombine::Maximum: return std::max(ball, hit);
  }
  // Reached only for a combine value that is none of the four; the ball's own bounciness then
  // counts.
  return ball;
}

Vector3 AnalyticFlightTrajectory::Rebound(Vector3 velocity, const engine::PhysicMaterial* hitMaterial,
                                          const engine::PhysicMaterial* ballMaterial) {
  // Only the vertical part turns round and loses speed: (1, -2, 3) with a combined bounciness of
  // 0.4 becomes (1, 0.8, 3).
  return {velocity.x, -velocity.y * CombineBounce(hitMaterial, ballMaterial), velocity.z};
}

bool AnalyticFlightTrajectory::AcceptsPeerShot(const HitBallParams& p) {
  const bool finite = Finite(p.ballPosition) && Finite(p.landingPosition) && std::isfinite(p.heightAboveNet) &&
                      std::isfinite(p.timeToLand) && std::isfinite(p.spinx) && std::isfinite(p.spiny) &&
                      std::isfinite(p.airResistance) && std::isfinite(p.rebound) && std::isfinite(p.racketTimeScale);
  // Checked before the time, so an infinite time to land, which is greater than 0, is refused
  // here.
  if (!finite) {
    engine::Log::Warning("Refused the peer's racket shot: a value is not finite");
    return false;
  }
  if (!(p.timeToLand > 0.0f)) {
    engine::Log::Warning("Refused the peer's racket shot: time to land " + std::to_string(p.timeToLand));
    return false;
  }
  return true;
}
