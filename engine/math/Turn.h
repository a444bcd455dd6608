#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A rotation as the nine factors Quaternion * Vector3 computes from it, to apply again with the
// same arithmetic in the same order (so the same result, bit for bit) without working them out
// each time.
struct Turn {
  float m[9];

  static Turn Of(Quaternion q) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {
        {1.0f - (yy + zz), xy - wz, xz + wy, xy + wz, 1.0f - (xx + zz), yz - wx, xz - wy, yz + wx, 1.0f - (xx + yy)}};
  }
  Vector3 operator*(Vector3 p) const {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z, m[3] * p.x + m[4] * p.y + m[5] * p.z,
            m[6] * p.x + m[7] * p.y + m[8] * p.z};
  }
};

}  // namespace engine
