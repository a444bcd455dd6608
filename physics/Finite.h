#pragma once

#include <bit>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace ZbPhysics::Internal {

// Whether a float is finite: its exponent bits are not all set (as they are for NaN and the
// infinities).
inline bool IsFinite(float f) { return (std::bit_cast<uint32_t>(f) & 0x7f800000u) != 0x7f800000u; }

// Whether every one of the floats is finite, in one test: x - x is 0 for a finite x and NaN for
// an infinite or NaN one, and a sum holding a NaN is NaN.
template <class... Floats>
inline bool AllFinite(Floats... f) {
  return ((f - f) + ...) == 0.0f;
}

inline bool IsFinite(engine::Vector3 v) { return AllFinite(v.x, v.y, v.z); }
inline bool IsFinite(engine::Quaternion q) { return AllFinite(q.x, q.y, q.z, q.w); }

}  // namespace ZbPhysics::Internal
