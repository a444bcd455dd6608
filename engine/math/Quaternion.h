#pragma once

#include <cmath>
#include <string>

#include "engine/math/MathFormat.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z, w).
struct Quaternion {
  static constexpr float kEpsilon = 0.000001f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Index 0 x, 1 y, 2 z, anything else w.
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

  void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }

  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Rotation of angle degrees about axis; the identity for a zero axis.
  static Quaternion AngleAxis(float angle, Vector3 axis) {
    float mag = axis.magnitude();
    if (mag < Vector3::kEpsilon) return identity();
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half) / mag;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
  }
  // Angle in degrees and unit axis of this rotation.
  void ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
    float s = std::sqrt(Mathf::Max(0.0f, 1.0f - cw * cw));
    if (s < 0.0001f) {
      axis = Vector3::right();
    } else {
      axis = Vector3(q.x / s, q.y / s, q.z / s);
    }
  }

  // Rotation by z degrees about z, then x about x, then y about y.
  static Quaternion Euler(float ex, float ey, float ez) {
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

  // The Euler angles (degrees, each in [0, 360)) that Euler turns back into this rotation.
  Vector3 eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n < 1e-12) return Vector3::zero();
    qx /= n;
    qy /= n;
    qz /= n;
    qw /= n;
    // Entries of the rotation matrix M = Ry * Rx * Rz.
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m20 = 2.0 * (qx * qz - qw * qy);
    double sx = -m12;
    double ax, ay, az;
    if (sx >= 0.9999999) {
      ax = M_PI_2_d();
      ay = std::atan2(-m20, m00);
      az = 0.0;
    } else if (sx <= -0.9999999) {
      ax = -M_PI_2_d();
      ay = std::atan2(-m20, m00);
      az = 0.0;
    } else {
      ax = std::asin(sx);
      ay = std::atan2(m02, m22);
      az = std::atan2(m10, m11);
    }
    return {WrapDegrees(ax), WrapDegrees(ay), WrapDegrees(az)};
  }
  void SetEulerAngles(Vector3 e) { *this = Euler(e); }

  // Rotation whose forward (z) axis looks along forward, with its up axis toward upwards.
  // The identity for a zero forward; when upwards is parallel to forward the shortest turn from z.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up()) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(upwards, f);
    float rMag = r.magnitude();
    if (rMag < Vector3::kEpsilon) return FromToRotation(Vector3::forward(), f);
    r = r / rMag;
    Vector3 u = Vector3::Cross(f, r);
    return FromColumns(r, u, f);
  }

  // Shortest rotation that turns fromDirection onto toDirection.
  static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    Vector3 a = fromDirection.normalized();
    Vector3 b = toDirection.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - kEpsilon) return identity();
    if (d <= -1.0f + kEpsilon) {
      // Half turn about any axis perpendicular to a.
      Vector3 axis = Vector3::Cross(Vector3::right(), a);
      if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
      axis.Normalize();
      return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
  }

  static Quaternion Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n <= 0.0f) return {-q.x, -q.y, -q.z, q.w};
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
  }

  // Angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b) {
    float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return IsEqualUsingDot(dot) ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
  }

  // Interpolates along the sphere, t clamped to [0, 1], the shorter way round.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosom = Dot(a, b);
    if (cosom < 0.0f) {
      cosom = -cosom;
      b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    if (cosom < 0.9995f) {
      float omega = std::acos(cosom);
      float sinom = std::sin(omega);
      s0 = std::sin((1.0f - t) * omega) / sinom;
      s1 = std::sin(t * omega) / sinom;
    } else {
      s0 = 1.0f - t;
      s1 = t;
    }
    return Quaternion(s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w).normalized();
  }
  // Component-wise interpolation, normalised, t clamped to [0, 1], the shorter way round.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    float s = 1.0f - t;
    return Quaternion(s * a.x + t * b.x, s * a.y + t * b.y, s * a.z + t * b.z, s * a.w + t * b.w).normalized();
  }
  // Turns from toward to by at most maxDegreesDelta.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
  }

  // Unit length copy; the identity when the length is (nearly) zero.
  static Quaternion Normalize(Quaternion q) {
    float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
  }
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  friend Quaternion operator*(Quaternion l, Quaternion r) {
    return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
            l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
  }
  Quaternion& operator*=(Quaternion r) { return *this = *this * r; }

  // Rotates point by the rotation; an all-zero quaternion leaves it unchanged.
  friend Vector3 operator*(Quaternion q, Vector3 p) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
  }

  // Equal when the two describe (nearly) the same rotation with the same sign.
  friend bool operator==(Quaternion a, Quaternion b) { return IsEqualUsingDot(Dot(a, b)); }
  friend bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

  // "(x.xxxxx, y.yyyyy, z.zzzzz, w.wwwww)".
  std::string ToString(int decimals = 5) const {
    const float v[4] = {x, y, z, w};
    return math_detail::FormatComponents(v, 4, decimals);
  }
  // ToString's text without an allocation: use its view() within the statement.
  math_detail::ComponentsText Text(int decimals = 5) const {
    const float v[4] = {x, y, z, w};
    return math_detail::ComponentsText(v, 4, decimals);
  }

 private:
  static bool IsEqualUsingDot(float dot) { return dot > 1.0f - kEpsilon; }
  static constexpr double M_PI_2_d() { return 1.57079632679489661923; }
  static float WrapDegrees(double radians) {
    double d = std::fmod(radians * (180.0 / 3.14159265358979323846), 360.0);
    if (d < 0.0) d += 360.0;
    float f = static_cast<float>(d);
    if (f >= 360.0f) f = 0.0f;
    return f;
  }
  // Rotation from the columns of an orthonormal basis.
  static Quaternion FromColumns(Vector3 r, Vector3 u, Vector3 f) {
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
      float s = std::sqrt(trace + 1.0f) * 2.0f;
      q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
      float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
      q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
      float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
      q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
      float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
      q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
  }
};

}  // namespace engine
