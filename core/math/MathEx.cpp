#include "core/math/MathEx.h"

#include <cmath>

#include "engine/Random.h"

float MathEx::Range::InverseLerp(float value) const {
  if (min == max) return 0.0f;
  float q = (value - min) / (max - min);
  if (q < 0.0f) return 0.0f;
  return q < 1.0f ? q : 1.0f;
}

float MathEx::Range::Random() const { return engine::Random::Range(min, max); }

float MathEx::NullPoints::Min() const {
  if (nullPts.empty()) return 0.0f;
  float m = nullPts[0];
  for (float v : nullPts) m = v < m ? v : m;
  return m;
}

float MathEx::NullPoints::Max() const {
  if (nullPts.empty()) return 0.0f;
  float m = nullPts[0];
  for (float v : nullPts) m = v > m ? v : m;
  return m;
}

MathEx::NullPoints MathEx::NullPoints::onlyPositive() const {
  NullPoints r;
  for (float v : nullPts) {
    if (v >= 0.0f) r.nullPts.push_back(v);
  }
  return r;
}

MathEx::NullPoints MathEx::NullPoints::Clamp(float min, float max) const {
  NullPoints r;
  for (float v : nullPts) {
    if (min <= v && v <= max) r.nullPts.push_back(v);
  }
  return r;
}

float MathEx::AbsMin(float a, float b) { return std::fabs(a) < std::fabs(b) ? a : b; }

float MathEx::AbsMin(float a, float b, float c) {
  float fa = std::fabs(a), fb = std::fabs(b), fc = std::fabs(c);
  return fa < fb ? (fa < fc ? a : c) : (fb < fc ? b : c);
}

float MathEx::MapFromRangeToRange(float fromRangeFrom, float fromRangeTo, float toRangeFrom, float toRangeTo,
                                  float value) {
  float f = 0.0f;
  if (fromRangeFrom != fromRangeTo) {
    f = (value - fromRangeFrom) / (fromRangeTo - fromRangeFrom);
    f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
  }
  return toRangeFrom + f * (toRangeTo - toRangeFrom);
}

float MathEx::SubstractAngle(float angle1, float angle2) {
  float a = angle1 + 360.0f - angle2;
  float b = angle1 - (angle2 + 360.0f);
  float c = angle1 - angle2;
  if (std::fabs(a) < std::fabs(b)) return std::fabs(a) < std::fabs(c) ? a : c;
  return std::fabs(b) < std::fabs(c) ? b : c;
}

float MathEx::Hermite(float moveTime) {
  float t = moveTime < 0.0f ? 0.0f : (moveTime > 1.0f ? 1.0f : moveTime);
  return t * t * (3.0f - 2.0f * t);
}

float MathEx::PingPong(float val) {
  float f = val - std::floor(val);
  return f <= 0.5f ? 2.0f * f : 1.0f - 2.0f * f;
}

float MathEx::Avg(std::span<const float> values) {
  if (values.empty()) return 0.0f;
  float sum = 0.0f;
  for (float v : values) sum += v;
  return sum / static_cast<float>(values.size());
}

float MathEx::CatmullRomLerp(float p1, float p2, float p3, float p4, float t) {
  float t2 = t * t;
  float t3 = t2 * t;
  return 0.5f * (p1 * (-t + 2.0f * t2 - t3) + p2 * (2.0f - 5.0f * t2 + 3.0f * t3) + p3 * (t + 4.0f * t2 - 3.0f * t3) +
                 p4 * (t3 - t2));
}

float MathEx::CatmullRomLerpDerivative(float p1, float p2, float p3, float p4, float t) {
  float t2 = t * t;
  return 0.5f * (p1 * (-1.0f + 4.0f * t - 3.0f * t2) + p2 * (-10.0f * t + 9.0f * t2) +
                 p3 * (1.0f + 8.0f * t - 9.0f * t2) + p4 * (3.0f * t2 - 2.0f * t));
}

float MathEx::CatmullRomInverseLerp(float p1, float p2, float p3, float p4, float searchedValue, float guess) {
  constexpr int kSteps = 7;
  float t = guess;
  float previous = guess;
  for (int i = 0; i < kSteps; ++i) {
    float next = t - (CatmullRomLerp(p1, p2, p3, p4, t) - searchedValue) / CatmullRomLerpDerivative(p1, p2, p3, p4, t);
    next = next < 0.0f ? 0.0f : (next < 1.0f ? next : 1.0f);
    // A step is a function of t alone: once it gives t again, every later step does; once it
    // gives the value before t, the steps alternate between the two, and the count of the steps
    // left picks the one the seventh step ends on.
    if (next == t) return t;
    if (i > 0 && next == previous) return (kSteps - i) % 2 == 1 ? next : t;
    previous = t;
    t = next;
  }
  return t;
}

MathEx::NullPoints MathEx::FindParabolaNullPoints(float a, float b, float c) {
  NullPoints r;
  if (a != 0.0f) {
    float d = b * b - 4.0f * a * c;
    if (d < 0.0f) return r;
    float sq = std::sqrt(d);
    r.nullPts.push_back((sq - b) / (2.0f * a));
    r.nullPts.push_back((-b - sq) / (2.0f * a));
  } else {
    r.nullPts.push_back(-c / b);
  }
  return r;
}
