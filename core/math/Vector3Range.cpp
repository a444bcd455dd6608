#include "core/math/Vector3Range.h"

#include <cmath>

#include "engine/Json.h"

using engine::Vector3;

namespace {

float ClampAxis(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace

Vector3 Vector3Range::Clamp(Vector3 position) const {
  return {ClampAxis(position.x, min.x, max.x), ClampAxis(position.y, min.y, max.y),
          ClampAxis(position.z, min.z, max.z)};
}

Vector3 Vector3Range::LerpZeroCenter(float t, Vector3 center) const {
  Vector3 target = t < 0.0f ? min : max;
  float s = std::fabs(t);
  s = s < 1.0f ? s : 1.0f;
  return center + (target - center) * s;
}

void from_json(const nlohmann::json& j, Vector3Range& r) {
  static const engine::json::Fields<Vector3Range> fields =
      engine::json::Fields<Vector3Range>().Add("min", &Vector3Range::min).Add("max", &Vector3Range::max);
  fields.Read(j, r);
}
