#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// A float curve of keys in increasing time, evaluated by cubic Hermite segments. Before the
// first key and after the last the curve holds the end values; without keys it is 0.
class AnimationCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}
  // Keys joined by straight lines: each key's tangents are the slopes of its two segments.
  static AnimationCurve Linear(const std::vector<std::pair<float, float>>& points);

  float Evaluate(float time) const;
  const std::vector<Key>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Key> keys_;
};

// [[time, value], ...] joined by straight lines, or [{"time", "value", "inTangent", "outTangent"}, ...].
void from_json(const nlohmann::json& j, AnimationCurve& curve);
void to_json(nlohmann::json& j, const AnimationCurve& curve);

}  // namespace engine
