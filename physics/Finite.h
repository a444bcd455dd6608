#pragma once

#include <bit>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace ZbPhysics::Internal {

// Whether a float is finite: its exponent bits are not all set (as they are for NaN and the
// infinities). Tested on the bits, so a vector's components are tested side by side.
inline bool IsFinite(float f) { return (std::bit_cast<uint32_t>(f) & 0x7f800000u) != 0x7f800000u; }
inline bool IsFinite(engine::Vector3 v) { return IsFinite(v.x) & IsFinite(v.y) & IsFinite(v.z); }
inline bool IsFinite(engine::Quaternion q) { return IsFinite(q.x) & IsFinite(q.y) & IsFinite(q.z) & IsFinite(q.w); }

}  // namespace ZbPhysics::Internal
