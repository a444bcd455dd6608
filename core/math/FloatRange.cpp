#include "core/math/FloatRange.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Random.h"

float FloatRange::Clamp(float value) const {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float FloatRange::InverseLerp(float value) const {
  if (min == max) return 0.0f;
  float q = (value - min) / (max - min);
  if (q < 0.0f) return 0.0f;
  return q < 1.0f ? q : 1.0f;
}

float FloatRange::Lerp(float value) const {
  float t = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
  return min + t * (max - min);
}

float FloatRange::Random() const { return engine::Random::Range(min, max); }

bool FloatRange::IsIntersecting(FloatRange other) const {
  return isIncluding(other.min) || isIncluding(other.max) || (other.min <= min && other.max >= min) ||
         (other.min <= max && other.max >= max);
}

float FloatRange::LerpMinMax(float value) const {
  float v = value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
  return v >= 0.0f ? std::fabs(v) * max : std::fabs(v) * min;
}

float FloatRange::InverseLerpZeroCenter(float value) const {
  float b = value >= 0.0f ? max : min;
  float m = 0.0f;
  if (b != 0.0f) {
    float q = value / b;
    m = q < 0.0f ? 0.0f : (q < 1.0f ? q : 1.0f);
  }
  return value >= 0.0f ? m : -m;
}

namespace {

std::string ShortestText(float f) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, res.ptr);
}

}  // namespace

std::string FloatRange::ToString() const { return "[" + ShortestText(min) + "," + ShortestText(max) + "]"; }

void from_json(const nlohmann::json& j, FloatRange& r) {
  if (j.is_array()) {
    if (j.size() != 2) {
      throw engine::json::SchemaError("", "a range needs two numbers, got " + std::to_string(j.size()));
    }
    std::vector<float> ends;
    engine::json::ReadValue(j, ends);
    r = FloatRange(ends[0], ends[1]);
    return;
  }
  static const engine::json::Fields<FloatRange> fields =
      engine::json::Fields<FloatRange>().Add("min", &FloatRange::min).Add("max", &FloatRange::max);
  fields.Read(j, r);
}

void to_json(nlohmann::json& j, const FloatRange& r) { j = {{"min", r.min}, {"max", r.max}}; }
