#pragma once

#include <cmath>
#include <string>

#include "engine/math/MathFormat.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A four-component vector (x, y, z, w).
struct Vector4 {
  static constexpr float kEpsilon = 0.00001f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
  // A 3D vector widens with w = 0.
  constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}  // NOLINT: implicit by design
  constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  explicit constexpr operator Vector3() const { return {x, y, z}; }
  explicit constexpr operator Vector2() const { return {x, y}; }

  static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // Index 0 x, 1 y, 2 z, anything else w.
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }

  float sqrMagnitude() const { return Dot(*this, *this); }
  float magnitude() const { return std::sqrt(Dot(*this, *this)); }
  // Unit vector in the same direction; zero for a length of kEpsilon or less.
  Vector4 normalized() const {
    float mag = magnitude();
    if (mag > kEpsilon) return *this / mag;
    return zero();
  }
  void Normalize() { *this = normalized(); }

  static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
  static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
  static Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static Vector4 Project(Vector4 a, Vector4 b) {
    float sqr = Dot(b, b);
    if (sqr < Mathf::Epsilon) return zero();
    return b * (Dot(a, b) / sqr);
  }
  static Vector4 Min(Vector4 a, Vector4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static Vector4 Max(Vector4 a, Vector4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    Vector4 to = target - current;
    float sqDist = to.sqrMagnitude();
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + to / std::sqrt(sqDist) * maxDistanceDelta;
  }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
  constexpr Vector4& operator+=(Vector4 o) { return *this = *this + o; }
  constexpr Vector4& operator-=(Vector4 o) { return *this = *this - o; }
  constexpr Vector4& operator*=(float d) { return *this = *this * d; }
  constexpr Vector4& operator/=(float d) { return *this = *this / d; }

  // Equal when the squared distance is below kEpsilon squared.
  friend bool operator==(Vector4 a, Vector4 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
  friend bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

  // "(x.xx, y.yy, z.zz, w.ww)".
  std::string ToString(int decimals = 2) const {
    const float v[4] = {x, y, z, w};
    return math_detail::FormatComponents(v, 4, decimals);
  }
};

}  // namespace engine
