#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector3.h"

// A per-axis box of vectors from the authored data.
class Vector3Range {
 public:
  engine::Vector3 min;
  engine::Vector3 max;

  Vector3Range() = default;
  Vector3Range(engine::Vector3 min_, engine::Vector3 max_) : min(min_), max(max_) {}

  // Each axis clamped into [min, max].
  engine::Vector3 Clamp(engine::Vector3 position) const;
  // From center toward min (t < 0) or max (t >= 0) by |t|, at most the whole way.
  engine::Vector3 LerpZeroCenter(float t, engine::Vector3 center) const;
};

void from_json(const nlohmann::json& j, Vector3Range& r);
