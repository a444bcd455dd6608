#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace firstgen {

// One parabolic arc of the first-generation ball: a start, a launch velocity and one constant
// acceleration (gravity plus any spin and drag), with its own clock.
struct GravityFlight {
  engine::Vector3 initialPosition;
  engine::Vector3 initialVelocity;
  engine::Vector3 gravity;
  float timeOfFlight = 0.0f;

  void Fire(engine::Vector3 position, engine::Vector3 velocity, engine::Vector3 acceleration) {
    initialPosition = position;
    initialVelocity = velocity;
    gravity = acceleration;
    timeOfFlight = 0.0f;
  }
  engine::Vector3 Position(float t) const { return initialPosition + initialVelocity * t + gravity * (0.5f * t * t); }
  engine::Vector3 Velocity(float t) const { return initialVelocity + gravity * t; }
  static float ParabolaPosition(float s0, float v0, float g, float time) {
    return v0 * time + 0.5f * g * time * time + s0;
  }
  // When the vertical speed is zero; 0 without vertical acceleration.
  float apexTime() const { return gravity.y == 0.0f ? 0.0f : -initialVelocity.y / gravity.y; }
  // The later time at which the arc is at height h; -1 when it never is.
  float timeToReachHeight(float h) const {
    const float a = 0.5f * gravity.y;
    const float b = initialVelocity.y;
    const float c = initialPosition.y - h;
    if (a == 0.0f) return b == 0.0f ? -1.0f : -c / b;
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) return -1.0f;
    const float r = std::sqrt(disc);
    const float t1 = (-b + r) / (2.0f * a);
    const float t2 = (-b - r) / (2.0f * a);
    return t1 > t2 ? t1 : t2;
  }
};

}  // namespace firstgen
