#pragma once

#include <cmath>
#include <string>

#include "engine/math/MathFormat.h"
#include "engine/math/Mathf.h"

namespace engine {

struct Vector3;

// A 2D vector or point.
struct Vector2 {
  static constexpr float kEpsilon = 0.00001f;
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Keeps x and y of a 3D vector.
  explicit constexpr Vector2(const Vector3& v);

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }
  static constexpr Vector2 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
  static constexpr Vector2 negativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

  // Index 0 is x, anything else y.
  constexpr float& operator[](int i) { return i == 0 ? x : y; }
  constexpr float operator[](int i) const { return i == 0 ? x : y; }

  void Set(float newX, float newY) {
    x = newX;
    y = newY;
  }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Unit vector in the same direction; zero for a length of kEpsilon or less.
  Vector2 normalized() const {
    Vector2 v = *this;
    v.Normalize();
    return v;
  }
  void Normalize() {
    float mag = magnitude();
    if (mag > kEpsilon) {
      x /= mag;
      y /= mag;
    } else {
      x = y = 0.0f;
    }
  }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  static Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
  }
  // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
  }
  // Angle in degrees, positive counter-clockwise from `from` to `to`.
  static float SignedAngle(Vector2 from, Vector2 to) {
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
  }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) {
      float mag = std::sqrt(sqr);
      return {v.x / mag * maxLength, v.y / mag * maxLength};
    }
    return v;
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    float dx = target.x - current.x;
    float dy = target.y - current.y;
    float sqDist = dx * dx + dy * dy;
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = std::sqrt(sqDist);
    return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
  }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
  constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr Vector2& operator*=(float d) { return *this = *this * d; }
  constexpr Vector2& operator/=(float d) { return *this = *this / d; }

  // Equal when the squared distance is below kEpsilon squared.
  friend bool operator==(Vector2 a, Vector2 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return dx * dx + dy * dy < kEpsilon * kEpsilon;
  }
  friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

  // "(x.xx, y.yy)".
  std::string ToString(int decimals = 2) const {
    const float v[2] = {x, y};
    return math_detail::FormatComponents(v, 2, decimals);
  }
};

}  // namespace engine
