#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

// Small numeric helpers of the flight code. Header only: they run in every simulation step.
namespace flight_math {

// Uniform Catmull-Rom value of the segment p2..p3 at t (not clamped).
inline float CatmullRom(float p1, float p2, float p3, float p4, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (p1 * (-t + 2.0f * t2 - t3) + p2 * (2.0f - 5.0f * t2 + 3.0f * t3) + p3 * (t + 4.0f * t2 - 3.0f * t3) +
                 p4 * (t3 - t2));
}

inline float CatmullRomDerivative(float p1, float p2, float p3, float p4, float t) {
  const float t2 = t * t;
  return 0.5f * (p1 * (-1.0f + 4.0f * t - 3.0f * t2) + p2 * (-10.0f * t + 9.0f * t2) +
                 p3 * (1.0f + 8.0f * t - 9.0f * t2) + p4 * (3.0f * t2 - 2.0f * t));
}

inline float Clamp01(float t) { return t < 0.0f ? 0.0f : (t < 1.0f ? t : 1.0f); }

// The parameter in [0, 1] at which the segment reaches `value`: up to seven Newton steps from
// `guess`, clamped after each; it stops early once a step leaves t unchanged.
inline float CatmullRomInverseLerp(float p1, float p2, float p3, float p4, float value, float guess) {
  constexpr int kSteps = 7;
  float t = guess;
  float previous = guess;
  for (int i = 0; i < kSteps; ++i) {
    const float slope = CatmullRomDerivative(p1, p2, p3, p4, t);
    if (slope == 0.0f) break;  // flat here: stay at the current estimate
    const float next = Clamp01(t - (CatmullRom(p1, p2, p3, p4, t) - value) / slope);
    // A step is a function of t alone: converged, or alternating between two values, the
    // remaining steps are known.
    if (next == t) break;
    if (i > 0 && next == previous) return (kSteps - i) % 2 == 1 ? next : t;
    previous = t;
    t = next;
  }
  return t;
}

// Per-axis Catmull-Rom value with t clamped to [0, 1] first.
inline engine::Vector3 CatmullRomLerp(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, engine::Vector3 p4,
                                      float t) {
  t = Clamp01(t);
  return {CatmullRom(p1.x, p2.x, p3.x, p4.x, t), CatmullRom(p1.y, p2.y, p3.y, p4.y, t),
          CatmullRom(p1.z, p2.z, p3.z, p4.z, t)};
}

// The cross product with its z component negated.
inline engine::Vector3 LeftHandCross(engine::Vector3 a, engine::Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, -(a.x * b.y - a.y * b.x)};
}

inline engine::Vector3 ReverseHanded(engine::Vector3 v) { return {v.x, v.y, -v.z}; }

// The larger real root of a·x² + b·x + c (for a = 0 the single root −c / b). False when there is
// none.
inline bool LargerParabolaRoot(float a, float b, float c, float& root) {
  if (a == 0.0f) {
    if (b == 0.0f) return false;
    root = -c / b;
    return true;
  }
  const float d = b * b - 4.0f * a * c;
  if (d < 0.0f) return false;
  const float sq = std::sqrt(d);
  const float r1 = (sq - b) / (2.0f * a);
  const float r2 = (-b - sq) / (2.0f * a);
  root = r1 > r2 ? r1 : r2;
  return true;
}

}  // namespace flight_math
