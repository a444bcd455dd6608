#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "match/flight/BallFlightConstants.h"

using engine::Vector3;

namespace {

constexpr float kPi = 3.1415927f;

Vector3 Lift(float ballLift, float radius, Vector3 spin, Vector3 v) {
  // The cross product of the spin's surface velocity with v (spin in revolutions per second).
  return Vector3::Cross(spin * (2.0f * kPi * radius), v) * ballLift;
}

Vector3 Drag(float ballDrag, Vector3 v) { return v * (-ballDrag * v.magnitude()); }

}  // namespace

float MagnusForceAndAirResistanceSquaredBallFlight::PhysicsHelperFunctions::BallLift(float radius) {
  const BallFlightConstants& c = BallFlightConstants::Current();
  return kPi * radius * radius * (c.liftCoeff * 0.5f * c.airDensity);
}

float MagnusForceAndAirResistanceSquaredBallFlight::PhysicsHelperFunctions::BallDrag(float radius) {
  const BallFlightConstants& c = BallFlightConstants::Current();
  return kPi * radius * radius * (c.dragCoeff * 0.5f * c.airDensity);
}

float MagnusForceAndAirResistanceSquaredBallFlight::PhysicsHelperFunctions::SilhouetteArea(float radius) {
  return kPi * radius * radius;
}

void MagnusForceAndAirResistanceSquaredBallFlight::SetInitialConditions(const ::FlightParams& ic, PhysicsBall*) {
  initialConditions = ic;
}

void MagnusForceAndAirResistanceSquaredBallFlight::Reset() {
  flightTime = 0.0f;
  currentBallData = initialConditions;
  lastTotalForce = Vector3::zero();
}

void MagnusForceAndAirResistanceSquaredBallFlight::Update(float deltaTime) { Step(CurrentStepConstants(), deltaTime); }

MagnusForceAndAirResistanceSquaredBallFlight::StepConstants
MagnusForceAndAirResistanceSquaredBallFlight::CurrentStepConstants() const {
  StepConstants k;
  k.ballLift = PhysicsHelperFunctions::BallLift(radius);
  k.ballDrag = PhysicsHelperFunctions::BallDrag(radius);
  k.gravityForce = GravityForce();
  return k;
}

Vector3 MagnusForceAndAirResistanceSquaredBallFlight::GravityForce() const { return engine::Physics::gravity * mass; }

Vector3 MagnusForceAndAirResistanceSquaredBallFlight::LiftForce(Vector3 v) const {
  return Lift(PhysicsHelperFunctions::BallLift(radius), radius, currentBallData.angularVelocity, v);
}

Vector3 MagnusForceAndAirResistanceSquaredBallFlight::AirDragForce(Vector3 v) const {
  return Drag(PhysicsHelperFunctions::BallDrag(radius), v);
}

Vector3 MagnusForceAndAirResistanceSquaredBallFlight::GetTotalForce(float deltaTime) const {
  const StepConstants k = CurrentStepConstants();
  const Vector3 spin = currentBallData.angularVelocity;
  const Vector3 v = currentBallData.velocity;
  const Vector3 gr = k.gravityForce;
  const Vector3 l1 = Lift(k.ballLift, radius, spin, v);
  const Vector3 d1 = Drag(k.ballDrag, v);
  const Vector3 predicted = v + (gr + l1 + d1) / mass * deltaTime;
  const Vector3 l2 = Lift(k.ballLift, radius, spin, predicted);
  const Vector3 d2 = Drag(k.ballDrag, predicted);
  return gr + (l1 + l2) * 0.5f + (d1 + d2) * 0.5f;
}

void MagnusForceAndAirResistanceSquaredBallFlight::UpdateBallParams(float dt) { Integrate(CurrentStepConstants(), dt); }

float MagnusForceAndAirResistanceSquaredBallFlight::GetTimeToRollBackToHeight(float height) const {
  const float ay = lastTotalForce.y / mass;
  const float vy = currentBallData.velocity.y;
  const float y = currentBallData.position.y;
  return (vy + std::sqrt(vy * vy + 2.0f * ay * (height - y))) / ay;
}

bool MagnusForceAndAirResistanceSquaredBallFlight::RolledBackState(float height, ::FlightParams& state,
                                                                   float& tau) const {
  if (lastTotalForce == Vector3::zero()) return false;
  tau = GetTimeToRollBackToHeight(height);
  const Vector3 a = lastTotalForce / mass;
  const Vector3 v = currentBallData.velocity;
  const Vector3 p = currentBallData.position;
  state = ::FlightParams{};
  state.velocity = v - a * tau;
  state.position.x = p.x - v.x * tau + 0.5f * a.x * tau * tau;
  state.position.z = p.z - v.z * tau + 0.5f * a.z * tau * tau;
  state.position.y = height;
  state.angularVelocity = currentBallData.angularVelocity;
  return true;
}

void MagnusForceAndAirResistanceSquaredBallFlight::RollBackToHeight(float height) {
  ::FlightParams state;
  float tau = 0.0f;
  if (!RolledBackState(height, state, tau)) return;
  currentBallData.position = state.position;
  currentBallData.velocity = state.velocity;
  flightTime -= tau;
}

::FlightParams MagnusForceAndAirResistanceSquaredBallFlight::GetParamsAtHeight(float height) const {
  ::FlightParams state;
  float tau = 0.0f;
  if (!RolledBackState(height, state, tau)) return ::FlightParams{};
  return state;
}
