#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

// A float interval of the authored data. Nothing keeps min <= max: every operation follows its
// formula, whatever the order of the ends.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;

  constexpr FloatRange() = default;
  constexpr FloatRange(float min_, float max_) : min(min_), max(max_) {}

  float avg() const { return (min + max) * 0.5f; }
  float Clamp(float value) const;
  // Where value lies from min to max, clamped to [0, 1]; 0 for an empty range.
  float InverseLerp(float value) const;
  // min + t * (max - min) with t clamped to [0, 1] first.
  float Lerp(float value) const;
  // Uniform between min and max, both included.
  float Random() const;
  bool isIncluding(float value) const { return min <= value && value <= max; }
  // Touching ends count as intersecting.
  bool IsIntersecting(FloatRange other) const;
  // -1 maps to min, 0 to 0, 1 to max (the input is clamped to [-1, 1]).
  float LerpMinMax(float value) const;
  // The inverse of LerpMinMax, clamped to [-1, 1].
  float InverseLerpZeroCenter(float value) const;
  void Add(FloatRange other) {
    min += other.min;
    max += other.max;
  }
  void Sub(FloatRange other) {
    min -= other.min;
    max -= other.max;
  }
  // "[min,max]" with the shortest text of each float.
  std::string ToString() const;

  friend bool operator==(const FloatRange&, const FloatRange&) = default;
};

// {"min": a, "max": b} (missing ends keep their values; other keys are refused) or [a, b].
void from_json(const nlohmann::json& j, FloatRange& r);
void to_json(nlohmann::json& j, const FloatRange& r);
