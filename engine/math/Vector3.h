#pragma once

#include <cmath>
#include <string>

#include "engine/math/MathFormat.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// A 3D vector or point. Left-handed: x right, y up, z forward.
struct Vector3 {
  static constexpr float kEpsilon = 0.00001f;
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
  // A 2D vector widens with z = 0.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit by design

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
  static constexpr Vector3 positiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
  static constexpr Vector3 negativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  }

  // Index 0 is x, 1 y, anything else z.
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  void Set(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Unit vector in the same direction; zero for a length of kEpsilon or less.
  Vector3 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  static Vector3 Normalize(Vector3 v) {
    float mag = v.magnitude();
    if (mag > kEpsilon) return v / mag;
    return zero();
  }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static float Magnitude(Vector3 v) { return v.magnitude(); }
  static float SqrMagnitude(Vector3 v) { return v.sqrMagnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  void Scale(Vector3 s) { *this = Scale(*this, s); }
  static Vector3 Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static Vector3 Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }

  // The part of v along onNormal; zero when onNormal is zero.
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::Epsilon) return zero();
    return onNormal * (Dot(v, onNormal) / sqrMag);
  }
  // v with its part along planeNormal removed.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) return v;
    return v - planeNormal * (Dot(v, planeNormal) / sqrMag);
  }
  static Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
    float factor = -2.0f * Dot(inNormal, inDirection);
    return inNormal * factor + inDirection;
  }

  // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
  static float Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
  }
  // Angle in degrees, signed by the side of axis the rotation from `from` to `to` turns about.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float unsignedAngle = Angle(from, to);
    float sign = Mathf::Sign(Dot(axis, Cross(from, to)));
    return unsignedAngle * sign;
  }

  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) {
      float mag = std::sqrt(sqr);
      return v / mag * maxLength;
    }
    return v;
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 to = target - current;
    float sqDist = to.sqrMagnitude();
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = std::sqrt(sqDist);
    return current + to / dist * maxDistanceDelta;
  }
  // Critically damped spring toward target; currentVelocity is kept between calls.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    target = current - change;
    Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * exp;
    Vector3 output = target + (change + temp) * exp;
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
      output = originalTo;
      currentVelocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : zero();
    }
    return output;
  }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
  constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr Vector3& operator*=(float d) { return *this = *this * d; }
  constexpr Vector3& operator/=(float d) { return *this = *this / d; }

  // Equal when the squared distance is below kEpsilon squared (9.9999994e-11).
  friend bool operator==(Vector3 a, Vector3 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < kEpsilon * kEpsilon;
  }
  friend bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

  // "(x.xx, y.yy, z.zz)"; decimals sets the number of digits after the point.
  std::string ToString(int decimals = 2) const {
    const float v[3] = {x, y, z};
    return math_detail::FormatComponents(v, 3, decimals);
  }
  // ToString's text without an allocation: use its view() within the statement.
  math_detail::ComponentsText Text(int decimals = 2) const {
    const float v[3] = {x, y, z};
    return math_detail::ComponentsText(v, 3, decimals);
  }
};

}  // namespace engine

namespace engine {
inline constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}
}  // namespace engine
