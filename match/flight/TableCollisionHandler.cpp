#include "match/flight/TableCollisionHandler.h"

#include <cmath>

#include "match/flight/BallFlightConstants.h"
#include "match/flight/FlightMath.h"

using engine::Vector3;

float TableCollisionHandler::GetImpulseForCollision(const CollisionBallParams& p, float m) const {
  const float e = BallFlightConstants::Current().coeffRestitution;
  return (e + 1.0f) * (-p.velocity.y) / (1.0f / m);
}

Vector3 TableCollisionHandler::GetVelocityFromBounce(const CollisionBallParams& p, float m) const {
  return Vector3::up() * GetImpulseForCollision(p, m) / m;
}

Vector3 TableCollisionHandler::GetRadialVelocity(Vector3 angularVelocity, float r) {
  return flight_math::LeftHandCross(angularVelocity, Vector3(0.0f, r, 0.0f));
}

Vector3 TableCollisionHandler::GetTangentToCollisionSurface(const CollisionBallParams& p, float r) const {
  Vector3 slide = p.velocity + GetRadialVelocity(p.angularVelocity, r);
  slide.y = 0.0f;
  return slide.normalized();
}

float TableCollisionHandler::GetFrictionImpulse(const CollisionBallParams& p, float m, float r) const {
  const float mu = BallFlightConstants::Current().coeffFriction;
  const float sliding = mu * std::fabs(GetImpulseForCollision(p, m));
  Vector3 slide = p.velocity + GetRadialVelocity(p.angularVelocity, r);
  slide.y = 0.0f;
  // An impulse F along the slide takes F/m off the ball's speed and F·r²/I off the surface speed.
  const float rolling = slide.magnitude() / (1.0f / m + r * r / GetMomentOfInertia(m, r));
  return std::fmin(sliding, rolling);
}

Vector3 TableCollisionHandler::GetVelocityFromFriction(const CollisionBallParams& p, float m, float r) const {
  return GetTangentToCollisionSurface(p, r) * (-GetFrictionImpulse(p, m, r) / m);
}

float TableCollisionHandler::GetHysteresisOffset(float radius) const {
  return BallFlightConstants::Current().hysteresisFactor * radius;
}

Vector3 TableCollisionHandler::GetVelocityFromSpin(const CollisionBallParams& p, float m, float r) const {
  const Vector3 u = GetRadialVelocity(p.angularVelocity, r);
  return Vector3(u.x, 0.0f, u.z) * (-GetHysteresisOffset(r) / m);
}

Vector3 TableCollisionHandler::GetAngularVelFromFriction(const CollisionBallParams& p, float m, float r) const {
  const Vector3 friction = GetTangentToCollisionSurface(p, r) * GetFrictionImpulse(p, m, r);
  return -flight_math::LeftHandCross(Vector3(0.0f, -r, 0.0f), friction) / GetMomentOfInertia(m, r);
}

CollisionHandlerBase::CollisionBallParams TableCollisionHandler::VelocityAfterCollisionWithFriction(
    const CollisionBallParams& p, float m, float r) const {
  CollisionBallParams out;
  out.velocity =
      p.velocity + GetVelocityFromBounce(p, m) + GetVelocityFromFriction(p, m, r) + GetVelocityFromSpin(p, m, r);
  out.angularVelocity = p.angularVelocity + GetAngularVelFromFriction(p, m, r);
  out.position = p.position;
  return out;
}

CollisionHandlerBase::CollisionBallParams TableCollisionHandler::VelocityAfterCollisionFrictionless(
    const CollisionBallParams& p, float m, float) const {
  CollisionBallParams out;
  out.velocity = p.velocity + GetVelocityFromBounce(p, m);
  out.angularVelocity = p.angularVelocity;
  out.position = p.position;
  return out;
}
