#include "match/flight/ParabolicFlight.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "match/flight/FlightMath.h"

using engine::Vector3;

ParabolicFlight::ParabolicFlight(Vector3 theInitialPos, Vector3 theLandingPos, float theHn, Vector3 theSpin,
                                 float playingSurfaceTopY) {
  set_spin(theSpin);
  initialPos = theInitialPos;
  landingPos = theLandingPos;
  ht = 0.0f;
  h0 = theInitialPos.y - playingSurfaceTopY;
  const Vector3 path{theLandingPos.x - theInitialPos.x, theLandingPos.y, theLandingPos.z - theInitialPos.z};
  const float length = path.magnitude();
  const float ez = length > 0.00001f ? (theLandingPos.z - theInitialPos.z) / length : 0.0f;
  const float startZ =
      (theLandingPos.z - theInitialPos.z) >= 0.0f ? std::fabs(theInitialPos.z) : -std::fabs(theInitialPos.z);
  k = length > 0.00001f ? startZ * ez / length : 0.0f;
  dx = theLandingPos.x - theInitialPos.x;
  dz = theLandingPos.z - theInitialPos.z;
  minhn = h0 + k * (ht - h0);
  hn_ = theHn > minhn ? theHn : minhn;
}

void ParabolicFlight::set_spin(Vector3 value) {
  spin_ = value;
  g = value.y + engine::Physics::gravity.y;
}

float ParabolicFlight::c() const { return 2.0f * (hn_ - h0 + k * (h0 - ht)) / (k * (k - 1.0f)); }

float ParabolicFlight::naturalTimeToLand() const {
  if (std::fabs(g) < 0.0001f) return 0.0f;
  return std::sqrt(c() / g);
}

float ParabolicFlight::vy(float tt) const { return (2.0f * (hn_ - h0) - g * k * k * tt * tt) / (2.0f * k * tt); }

float ParabolicFlight::hnToMatchTime(float t) const { return h0 + (t * t * g * k * (k - 1.0f) * 0.5f - k * (h0 - ht)); }

float ParabolicFlight::spinYToMatchTime(float t) const { return c() / (t * t) - engine::Physics::gravity.y; }

void ParabolicFlight::SetSpinYToMatchTime(float t) { set_spin({spin_.x, spinYToMatchTime(t), spin_.z}); }

Vector3 ParabolicFlight::initialVelocityWithTime(float T) const {
  return {dx / T - 0.5f * spin_.x * T, vy(T), dz / T - 0.5f * spin_.z * T};
}

Vector3 ParabolicFlight::initialVelocityForSimpleCase(Vector3 initialPosition, Vector3 landingPosition,
                                                      float apexHeight) {
  const float gy = engine::Physics::gravity.y;
  const float rise = apexHeight - initialPosition.y;
  const float vy = std::sqrt(std::fabs(2.0f * gy * rise)) * (rise < 0.0f ? -1.0f : 1.0f);
  float t = 0.0f;
  if (!flight_math::LargerParabolaRoot(0.5f * gy, vy, initialPosition.y - landingPosition.y, t)) t = 0.0f;
  if (t <= 0.0f) return Vector3::zero();
  return {(landingPosition.x - initialPosition.x) / t, vy, (landingPosition.z - initialPosition.z) / t};
}
