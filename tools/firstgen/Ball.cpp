/*
 * Computes strokes and serves as chains of parabolic arcs and moves the ball along them. HitBall
 * and HitServe solve the launch, fill the flight plan, make the body kinematic and start the plan.
 * Update then places the ball from the active arc, reports a table bounce at each change of arc
 * and, after the last one, calls Fire to hand the ball to physics. FixedUpdate acts only while the
 * body is dynamic, watching for the fall below the floor limit. The flight plan and the body's
 * kinematic flag together decide who moves the ball.
 */
#include "tools/firstgen/Ball.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathEx.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "match/flight/ParabolicFlight.h"
#include "match/table/Table.h"
#include "tools/firstgen/NumberText.h"

using engine::Vector3;

namespace firstgen {

namespace {

// The smallest non-negative root of a t^2 + b t + c, or -1 when there is none.
float SmallestNonNegativeRoot(float a, float b, float c) {
  float best = -1.0f;
  for (float root : MathEx::FindParabolaNullPoints(a, b, c).nullPts) {
    // Non-finite roots are skipped; a negative best means that no root has been kept yet.
    if (std::isfinite(root) && root >= 0.0f && (best < 0.0f || root < best)) best = root;
  }
  return best;
}

// Engine routine of the hand-over: a dynamic body with gravity and the given velocity.
engine::Routine HandOver(engine::Ref<engine::Rigidbody> body, Vector3 velocity) {
  if (!body) co_return;
  body->useGravity = false;
  body->isKinematic = false;
  // Repeats until the body reports itself dynamic, because the velocity is to be set only then.
  // Gravity stays off meanwhile, and the reference is tested again after each frame since the body
  // may be gone.
  while (body && body->isKinematic) {
    body->isKinematic = false;
    co_await engine::NextFrame{};
  }
  if (!body) co_return;
  body->useGravity = true;
  body->velocity = velocity;
}

}  // namespace

engine::Ref<engine::Rigidbody> Ball::body() {
  if (!body_) body_ = GetComponent<engine::Rigidbody>();
  return body_;
}

Vector3 Ball::position() const { return transform()->position(); }

void Ball::SetPosition(Vector3 p) {
  transform()->SetPosition(p);
  // Moving prevPosition too keeps a placed ball from looking as if it had travelled there.
  prevPosition = p;
}

void Ball::Awake() {
  // A serve's three arcs, made with the ball rather than at its first stroke.
  flightPlan.Reserve(3);
  if (const auto collider = GetComponent<engine::SphereCollider>()) {
    myRadius = collider->worldRadius();
    if (!collider->sharedMaterial) collider->sharedMaterial = std::make_shared<engine::PhysicMaterial>();
    // The material is shared with the collider, so a later change of its bounciness also reaches
    // the serve solver.
    myMaterial = collider->sharedMaterial;
  }
  prevPosition = position();
}

float Ball::bounciness() const { return myMaterial ? myMaterial->bounciness : 0.0f; }

void Ball::TakeBall() {
  MakeKinematic();
  flightPlan.active = false;
}

void Ball::MakeKinematic() {
  const auto rb = body();
  if (!rb) return;
  // The velocity is cleared while the body is still dynamic; a body that is already kinematic only
  // has its gravity switched off.
  if (!rb->isKinematic) {
    rb->velocity = Vector3::zero();
    rb->isKinematic = true;
  }
  rb->useGravity = false;
}

void Ball::ReportCollision(Vector3 at, HitObjectTag hitObject) {
  if (onCollision) onCollision(at, hitObject);
}

// Gives the time until a flight leaves a box around the table: 2 half widths sideways, 1.5 half
// lengths lengthwise, or a set drop in height. Only the side the flight starts towards is tested,
// the earliest passage wins, and 200 s caps the two horizontal times.
float Ball::DurationTillOutOfRange(const GravityFlight& flight) {
  const Vector3 p = flight.initialPosition;
  const Vector3 u = flight.initialVelocity;
  const Vector3 a = flight.gravity;
  float t = 200.0f;
  if (u.x != 0.0f) {
    const float limit = u.x >= 0.0f ? 2.0f * Table::halfwidth : -2.0f * Table::halfwidth;
    const float root = SmallestNonNegativeRoot(0.5f * a.x, u.x, p.x - limit);
    if (root >= 0.0f) t = std::min(root, 200.0f);
  }
  if (u.z != 0.0f) {
    const float limit = u.z >= 0.0f ? 1.5f * Table::halfLength : -1.5f * Table::halfLength;
    const float root = SmallestNonNegativeRoot(0.5f * a.z, u.z, p.z - limit);
    if (root >= 0.0f) t = std::min(t, root);
  }
  // Measured from the arc's own start height: it ends 0.4 tabletop heights below where it began.
  // Without a root the duration is 0.
  float ty = SmallestNonNegativeRoot(0.5f * a.y, u.y, 0.4f * Table::tabletopy);
  if (ty < 0.0f) ty = 0.0f;
  return std::min(t, ty);
}

// Reads the end point and end velocity of the last arc, so that arc's duration must be set before
// the call.
FlightPlanStage& Ball::AddBounceStage(float rebound) {
  const FlightPlanStage& previous = *flightPlan.LastStage();
  const Vector3 v = previous.flight.Velocity(previous.duration);
  const Vector3 p = previous.flight.Position(previous.duration);
  const Vector3 g = engine::Physics::gravity;
  FlightPlanStage& stage = flightPlan.AddStage();
  // The upward speed depends only on gravity, not on the incoming speed: each bounce peaks 0.2 m
  // above its start. With g.y = -9.81 that is sqrt(3.924) = 1.98 m/s. Spin is not carried into
  // this arc.
  stage.flight.Fire(p, {rebound * v.x, std::sqrt(-2.0f * g.y * 0.2f), rebound * v.z}, g);
  return stage;
}

void Ball::HitBall(Vector3 landingPos, float hn, float timeToLand, float spinX, float spinY,
                   const engine::Ref<PlayerBase>& playerThatHit, bool useNormalTime, float airResistance, float rebound,
                   float racketTimeScale) {
  const Vector3 p0 = position();
  prevPosition = p0;
  const Vector3 d{landingPos.x - p0.x, 0.0f, landingPos.z - p0.z};
  const float distance = d.magnitude();
  const Vector3 e = distance > 1e-5f ? d / distance : Vector3::zero();
  float side = spinX;
  // Mirrors the sideways spin for shots towards negative z, so one spinX curves the ball to the
  // same side as seen along the flight from either end.
  if (d.z < 0.0f) side = -spinX;
  // No drag for a shot without time (it would divide by zero).
  const float drag = timeToLand > 0.0f ? -2.0f * airResistance * distance / (timeToLand * timeToLand) : 0.0f;
  const Vector3 spin{side + drag * e.x, drag * e.y - spinY, drag * e.z};
  ParabolicFlight flight(p0, landingPos, hn, spin, Table::tabletopy);
  const float ratio = flight.c() / flight.g;
  // A negative ratio gives NaN here; every comparison below is then false and tau stays
  // timeToLand.
  const float natural = std::sqrt(ratio);
  float tau = timeToLand;
  if (ratio > 0.0f && natural < 4.0f && useNormalTime) {
    tau = natural;
    engine::Log::Info({"NORMAL TIME ", NumberText(natural), " SPEED ", NumberText(distance / natural)});
  } else if (natural > timeToLand) {
    flight.SetSpinYToMatchTime(timeToLand);
    engine::Log::Info({"Spin to match time ", NumberText(flight.spin())});
  } else if (natural < timeToLand) {
    // A shot that would land too early is first raised, by 0.2 at most, and spin makes up the
    // rest. With hn 0.25 and 0.6 needed, hn becomes 0.45.
    flight.set_hn(std::min(flight.hn() + 0.2f, flight.hnToMatchTime(timeToLand)));
    flight.SetSpinYToMatchTime(timeToLand);
    engine::Log::Info({"height to match time ", NumberText(flight.hn())});
  }
  engine::Log::Info({"SPEED ", NumberText(distance / tau)});
  const Vector3 u = flight.initialVelocityWithTime(tau);
  engine::Log::Info({"SPIN ", NumberText(flight.spin())});

  flightPlan.Reset();
  flightPlan.playerThatHitBall = playerThatHit;
  flightPlan.racketTimeScale = racketTimeScale;
  flightPlan.isServeBall = false;
  FlightPlanStage& first = flightPlan.AddStage();
  first.flight.Fire(position(), u, engine::Physics::gravity + flight.spin());
  first.duration = tau;
  flightPlan.timeToLand = tau;
  flightPlan.landingPos = landingPos;
  if (Table::IsPosOnTable(landingPos)) {
    FlightPlanStage& bounce = AddBounceStage(rebound);
    // Stops before the ball is back at table level, which would take 2 apex times: at 1.8 it is
    // still 0.2 * (1 - 0.8 * 0.8) = 0.072 m above it.
    bounce.duration = std::min(DurationTillOutOfRange(bounce.flight), 1.8f * bounce.flight.apexTime());
    flightPlan.reboundStage = &bounce;
  } else {
    // Off the table there is no bounce, so the one arc runs on past the landing time until it is
    // out of range.
    first.duration = DurationTillOutOfRange(first.flight);
  }
  MakeKinematic();
  flightPlan.Start();
}

void Ball::HitServe(Vector3 landingPos, float hn, float timeToLand, float spinX,
                    const engine::Ref<PlayerBase>& playerThatHit, float airResistance, float rebound,
                    float racketTimeScale) {
  const Vector3 p0 = position();
  const float h0 = p0.y - Table::tabletopy;
  const float b = bounciness();
  // The ball meets the table 1 / bounciness times as fast as it leaves it, 1.25 times for 0.8.
  // Bounciness must therefore be above 0.
  const float beta = 1.0f / b;
  // The first fall has a real solution only if the apex m after the bounce is at least h0 * b * b;
  // the factor 1.1 keeps the root clear of that limit.
  const float mFloor = 1.1f * h0 * b * b;
  float m = std::max(hn, mFloor);
  const Vector3 d{landingPos.x - p0.x, 0.0f, landingPos.z - p0.z};
  const float distance = d.magnitude();
  const Vector3 e = distance > 1e-5f ? d / distance : Vector3::zero();
  const float side = d.z < 0.0f ? -spinX : spinX;
  const float T = timeToLand;
  const float drag = T > 0.0f ? -2.0f * airResistance * distance / (T * T) : 0.0f;
  const float sx = side + drag * e.x;
  const float sz = drag * e.z;
  float sy = drag * e.y;
  const float gy = engine::Physics::gravity.y;
  float ay = gy;

  // Works back from the apex. With ay = -10, h0 = 0.2, m = 0.2 and bounciness 0.8: vUp = 2, vIn =
  // 2.5, t1 = 0.1, the second arc takes 0.4 and P = 0.5.
  float vUp = std::sqrt(-2.0f * ay * m);
  float vIn = beta * vUp;
  float t1 = std::max(0.0f, SmallestNonNegativeRoot(-0.5f * ay, -vIn, h0));
  float P = t1 - 2.0f * vUp / ay;
  const float G = (beta + 2.0f) * (beta + 2.0f);
  const float I = beta * beta;
  // Too slow for the wanted time: the apex stays and the vertical acceleration is solved for
  // instead, from t1 + t2 = T squared into a quadratic in ay. The difference from gravity becomes
  // vertical spin.
  if (T < P) {
    const float lambda = -2.0f * m * (G - I) - 2.0f * h0;
    const auto roots =
        MathEx::FindParabolaNullPoints(T * T * T * T, 2.0f * (4.0f * T * T * G * m + T * T * lambda), lambda * lambda);
    for (float root : roots.nullPts) {
      // Written as a negated test so that NaN is skipped along with positive roots. The first root
      // stronger than gravity ends the search.
      if (!(root <= 0.0f)) continue;
      ay = root;
      sy = ay - gy;
      if (root < gy) break;
    }
  } else {
    // There is time to spare, so gravity stays as it is and the same equation is solved for m. The
    // larger root wins and never lowers the apex already chosen.
    const float k = T * T * gy - 2.0f * h0;
    const auto roots = MathEx::FindParabolaNullPoints(4.0f * (G - I) * (G - I),
                                                      2.0f * (4.0f * T * T * G * gy - 2.0f * (G - I) * k), k * k);
    for (float root : roots.nullPts) {
      if (std::isfinite(root) && root >= 0.0f) m = std::max(m, root);
    }
    m = std::max(m, mFloor);
  }
  vUp = std::sqrt(-2.0f * ay * m);
  vIn = beta * vUp;
  t1 = std::max(0.0f, SmallestNonNegativeRoot(-0.5f * ay, -vIn, h0));
  const float t2 = -2.0f * vUp / ay;
  P = t1 + t2;

  flightPlan.Reset();
  flightPlan.racketTimeScale = racketTimeScale;
  flightPlan.landingPos = landingPos;
  flightPlan.playerThatHitBall = playerThatHit;
  flightPlan.isServeBall = true;
  MakeKinematic();
  const Vector3 acceleration = engine::Physics::gravity + Vector3{sx, sy, sz};
  FlightPlanStage& first = flightPlan.AddStage();
  // Both arcs share one acceleration and the bounce keeps the horizontal velocity, so subtracting
  // half of spin times P makes the ball cover the distance in exactly P. In the example above the
  // vertical launch speed is 10 * 0.1 - 2.5 = -1.5, downwards.
  first.flight.Fire(
      position(),
      {(landingPos.x - p0.x) / P - 0.5f * sx * P, -ay * t1 - vIn, (landingPos.z - p0.z) / P - 0.5f * sz * P},
      acceleration);
  first.duration = t1;
  flightPlan.timeToLand = P;
  const Vector3 atBounce = first.flight.Position(t1);
  const Vector3 velocityAtBounce = first.flight.Velocity(t1);
  FlightPlanStage& second = flightPlan.AddStage();
  second.flight.Fire(atBounce, {velocityAtBounce.x, vUp, velocityAtBounce.z}, acceleration);
  second.duration = t2;
  if (Table::IsPosOnTable(landingPos)) {
    FlightPlanStage& bounce = AddBounceStage(rebound);
    bounce.duration = DurationTillOutOfRange(bounce.flight);
    flightPlan.reboundStage = &bounce;
  } else {
    second.duration = DurationTillOutOfRange(second.flight);
  }
  flightPlan.Start();
}

void Ball::Fire(Vector3 velocity) { StartCoroutine(HandOver(body(), velocity)); }

// The hit material alone picks the rule. For 0.8 against 0.5, Average gives 0.65, Multiply 0.4,
// Minimum 0.5 and Maximum 0.8.
float Ball::CombineBounce(const engine::PhysicMaterial* hitMaterial) const {
  const float own = bounciness();
  if (hitMaterial == nullptr) return own;
  switch (hitMaterial->bounceCombine) {
    case engine::PhysicMaterialCombine::Average: return (own + hitMaterial->bounciness) * 0.5f;
    case engine::PhysicMaterialCombine::Multiply: return own * hitMaterial->bounciness;
    case engine::PhysicMaterialCombine::Minimum: return std::min(own, hitMaterial->bounciness);
    case engine::PhysicMaterialCombine::Maximum: return std::max(own, hitMaterial->bounciness);
  }
  return own;
}

Vector3 Ball::Rebound(Vector3 velocity, const engine::PhysicMaterial* hitMaterial) const {
  return {velocity.x, -velocity.y * CombineBounce(hitMaterial), velocity.z};
}

void Ball::Update() {
  prevPosition = position();
  FlightPlanStage* stage = flightPlan.ActiveStage();
  if (!flightPlan.active || stage == nullptr) return;
  // Placed before the clock advances, so the first frame after a stroke still shows the launch
  // point.
  transform()->SetPosition(stage->flight.Position(stage->flight.timeOfFlight));
  const float dt = engine::Time::deltaTime();
  flightPlan.Update(dt);
  const Vector3 v = stage->flight.Velocity(stage->flight.timeOfFlight);
  const Vector3 g = stage->flight.gravity;
  const Vector3 gHat = g.magnitude() > 1e-5f ? g.normalized() : Vector3::zero();
  const Vector3 axis = Vector3::Cross(v, gHat);
  if (axis.sqrMagnitude() > 0.0f) {
    // Degrees for this frame: 6 m/s at 60 frames a second with rotMult 10 turns the ball by 1
    // degree.
    const float angle = stage->flight.initialVelocity.magnitude() * dt * rotMult;
    transform()->SetRotation(engine::Quaternion::AngleAxis(angle, axis) * transform()->rotation());
  }
  // The plan may have moved on, while stage still points to the arc that was just played. With no
  // arc left, its position and velocity, overshoot included, start the physics.
  FlightPlanStage* now = flightPlan.ActiveStage();
  if (now == nullptr) {
    transform()->SetPosition(stage->flight.Position(stage->flight.timeOfFlight));
    Fire(stage->flight.Velocity(stage->flight.timeOfFlight));
    return;
  }
  // Comes last, so a handler may start a new stroke without this frame touching the new plan.
  if (now != stage) ReportCollision(now->flight.initialPosition, HitObjectTag::Table);
}

void Ball::FixedUpdate() {
  const auto rb = body();
  if (!rb || rb->isKinematic) return;
  if (isBallInGame) {
    const Vector3 v = rb->velocity;
    const Vector3 g = engine::Physics::gravity;
    const Vector3 gHat = g.magnitude() > 1e-5f ? g.normalized() : Vector3::zero();
    const Vector3 axis = Vector3::Cross(gHat, v);
    if (axis.sqrMagnitude() > 0.0f) {
      const float angle = v.magnitude() * engine::Time::fixedDeltaTime() * rotMult;
      transform()->SetRotation(transform()->rotation() * engine::Quaternion::AngleAxis(angle, axis));
    }
  }
  if (position().y <= -0.5f) {
    ReportCollision(position(), HitObjectTag::Floor);
    // A kinematic body returns early at the top, so one fall is reported once.
    MakeKinematic();
  }
}

void Ball::OnCollisionEnter(const engine::Collision& /*collision*/) {
  ReportCollision(position(), HitObjectTag::Floor);
}

}  // namespace firstgen
