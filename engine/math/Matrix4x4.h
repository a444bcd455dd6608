#pragma once

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix acting on column vectors (M * v), stored column by column.
struct Matrix4x4 {
  // m[row + 4 * column].
  float m[16] = {};

  constexpr Matrix4x4() = default;
  // From four columns.
  constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
      : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() { return {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}; }

  constexpr float& operator()(int row, int column) { return m[row + 4 * column]; }
  constexpr float operator()(int row, int column) const { return m[row + 4 * column]; }
  // Column-major index 0..15.
  constexpr float& operator[](int index) { return m[index]; }
  constexpr float operator[](int index) const { return m[index]; }

  Vector4 GetColumn(int i) const { return {m[4 * i], m[4 * i + 1], m[4 * i + 2], m[4 * i + 3]}; }
  Vector4 GetRow(int i) const { return {m[i], m[i + 4], m[i + 8], m[i + 12]}; }
  void SetColumn(int i, Vector4 c) {
    m[4 * i] = c.x;
    m[4 * i + 1] = c.y;
    m[4 * i + 2] = c.z;
    m[4 * i + 3] = c.w;
  }
  void SetRow(int i, Vector4 r) {
    m[i] = r.x;
    m[i + 4] = r.y;
    m[i + 8] = r.z;
    m[i + 12] = r.w;
  }
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

  static Matrix4x4 Translate(Vector3 v) {
    Matrix4x4 r = identity();
    r(0, 3) = v.x;
    r(1, 3) = v.y;
    r(2, 3) = v.z;
    return r;
  }
  static Matrix4x4 Scale(Vector3 v) {
    Matrix4x4 r;
    r(0, 0) = v.x;
    r(1, 1) = v.y;
    r(2, 2) = v.z;
    r(3, 3) = 1.0f;
    return r;
  }
  static Matrix4x4 Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }
  // Translation * rotation * scale.
  static Matrix4x4 TRS(Vector3 pos, Quaternion q, Vector3 s) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 r;
    r(0, 0) = (1.0f - (yy + zz)) * s.x;
    r(1, 0) = (xy + wz) * s.x;
    r(2, 0) = (xz - wy) * s.x;
    r(0, 1) = (xy - wz) * s.y;
    r(1, 1) = (1.0f - (xx + zz)) * s.y;
    r(2, 1) = (yz + wx) * s.y;
    r(0, 2) = (xz + wy) * s.z;
    r(1, 2) = (yz - wx) * s.z;
    r(2, 2) = (1.0f - (xx + yy)) * s.z;
    r(0, 3) = pos.x;
    r(1, 3) = pos.y;
    r(2, 3) = pos.z;
    r(3, 3) = 1.0f;
    return r;
  }
  // Places an object at from, looking toward to.
  static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
  }
  // Clip-space projections (OpenGL convention, depth -1..1, camera looking down -z).
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    float cot = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    float depth = zNear - zFar;
    Matrix4x4 r;
    r(0, 0) = cot / aspect;
    r(1, 1) = cot;
    r(2, 2) = (zFar + zNear) / depth;
    r(2, 3) = 2.0f * zFar * zNear / depth;
    r(3, 2) = -1.0f;
    return r;
  }
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r = identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
  }

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 4; ++row)
        r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
    return r;
  }
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
  }

  // Transforms a point, with the projective divide.
  Vector3 MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    float inv = 1.0f / r.w;
    return {r.x * inv, r.y * inv, r.z * inv};
  }
  // Transforms a point by the affine part only.
  Vector3 MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
  }
  // Transforms a direction (no translation).
  Vector3 MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
  }

  Matrix4x4 transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
    return r;
  }
  static Matrix4x4 Transpose(const Matrix4x4& a) { return a.transpose(); }

  float determinant() const {
    const float* a = m;
    float b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4];
    float b02 = a[0] * a[7] - a[3] * a[4], b03 = a[1] * a[6] - a[2] * a[5];
    float b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
    float b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12];
    float b08 = a[8] * a[15] - a[11] * a[12], b09 = a[9] * a[14] - a[10] * a[13];
    float b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
    return b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
  }

  // The inverse; the zero matrix when this one is singular.
  Matrix4x4 inverse() const {
    const float* a = m;
    float b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4];
    float b02 = a[0] * a[7] - a[3] * a[4], b03 = a[1] * a[6] - a[2] * a[5];
    float b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
    float b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12];
    float b08 = a[8] * a[15] - a[11] * a[12], b09 = a[9] * a[14] - a[10] * a[13];
    float b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
    float det = b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
    if (det == 0.0f || !std::isfinite(det)) return zero();
    float inv = 1.0f / det;
    Matrix4x4 r;
    r.m[0] = (a[5] * b11 - a[6] * b10 + a[7] * b09) * inv;
    r.m[1] = (a[2] * b10 - a[1] * b11 - a[3] * b09) * inv;
    r.m[2] = (a[13] * b05 - a[14] * b04 + a[15] * b03) * inv;
    r.m[3] = (a[10] * b04 - a[9] * b05 - a[11] * b03) * inv;
    r.m[4] = (a[6] * b08 - a[4] * b11 - a[7] * b07) * inv;
    r.m[5] = (a[0] * b11 - a[2] * b08 + a[3] * b07) * inv;
    r.m[6] = (a[14] * b02 - a[12] * b05 - a[15] * b01) * inv;
    r.m[7] = (a[8] * b05 - a[10] * b02 + a[11] * b01) * inv;
    r.m[8] = (a[4] * b10 - a[5] * b08 + a[7] * b06) * inv;
    r.m[9] = (a[1] * b08 - a[0] * b10 - a[3] * b06) * inv;
    r.m[10] = (a[12] * b04 - a[13] * b02 + a[15] * b00) * inv;
    r.m[11] = (a[9] * b02 - a[8] * b04 - a[11] * b00) * inv;
    r.m[12] = (a[5] * b07 - a[4] * b09 - a[6] * b06) * inv;
    r.m[13] = (a[0] * b09 - a[1] * b07 + a[2] * b06) * inv;
    r.m[14] = (a[13] * b01 - a[12] * b03 - a[14] * b00) * inv;
    r.m[15] = (a[8] * b03 - a[9] * b01 + a[10] * b00) * inv;
    return r;
  }
  static Matrix4x4 Inverse(const Matrix4x4& a) { return a.inverse(); }

  // Scale along each axis (lengths of the first three columns).
  Vector3 lossyScale() const {
    return {Vector3(m[0], m[1], m[2]).magnitude(), Vector3(m[4], m[5], m[6]).magnitude(),
            Vector3(m[8], m[9], m[10]).magnitude()};
  }
  // Rotation of the upper 3x3 part with the scale taken out.
  Quaternion rotation() const {
    Vector3 f(m[8], m[9], m[10]);
    Vector3 u(m[4], m[5], m[6]);
    if (f.sqrMagnitude() == 0.0f) return Quaternion::identity();
    return Quaternion::LookRotation(f, u);
  }
  bool isIdentity() const { return *this == identity(); }

  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 4; ++i)
      if (a.GetColumn(i) != b.GetColumn(i)) return false;
    return true;
  }
  friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

  // Rows on separate lines, entries tab separated, five decimals.
  std::string ToString(int decimals = 5) const {
    if (decimals < 0) decimals = 0;
    if (decimals > 20) decimals = 20;
    std::string out;
    char buf[96];
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 4; ++col) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>((*this)(row, col)));
        out += buf;
        out += col < 3 ? '\t' : '\n';
      }
    }
    return out;
  }
};

}  // namespace engine
