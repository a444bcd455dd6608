#include "engine/animation/AnimationCurve.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

namespace engine {

AnimationCurve AnimationCurve::Linear(const std::vector<std::pair<float, float>>& points) {
  std::vector<Key> keys(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    keys[i].time = points[i].first;
    keys[i].value = points[i].second;
  }
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const float span = keys[i + 1].time - keys[i].time;
    const float slope = span > 0.0f ? (keys[i + 1].value - keys[i].value) / span : 0.0f;
    keys[i].outTangent = slope;
    keys[i + 1].inTangent = slope;
  }
  return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  const auto next =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& key) { return t < key.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.time - a.time;
  if (!(span > 0.0f)) return b.value;
  const float t = (time - a.time) / span;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
  const float h10 = t3 - 2.0f * t2 + t;
  const float h01 = -2.0f * t3 + 3.0f * t2;
  const float h11 = t3 - t2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void from_json(const nlohmann::json& j, AnimationCurve::Key& key) {
  static const json::Fields<AnimationCurve::Key> fields = json::Fields<AnimationCurve::Key>()
                                                              .Add("time", &AnimationCurve::Key::time)
                                                              .Add("value", &AnimationCurve::Key::value)
                                                              .Add("inTangent", &AnimationCurve::Key::inTangent)
                                                              .Add("outTangent", &AnimationCurve::Key::outTangent);
  fields.Read(j, key);
}

void from_json(const nlohmann::json& j, AnimationCurve& curve) {
  if (!j.is_array()) throw json::SchemaError("", "expected a list of keys, got " + json::detail::Describe(j));
  if (j.empty() || j.front().is_object()) {
    std::vector<AnimationCurve::Key> keys;
    json::ReadValue(j, keys);
    curve = AnimationCurve(std::move(keys));
    return;
  }
  std::vector<std::pair<float, float>> points;
  for (size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& p = j[i];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      throw json::SchemaError("[" + std::to_string(i) + "]",
                              "expected [time, value], got " + json::detail::Describe(p));
    }
    points.emplace_back(p[0].get<float>(), p[1].get<float>());
  }
  curve = AnimationCurve::Linear(points);
}

void to_json(nlohmann::json& j, const AnimationCurve& curve) {
  j = nlohmann::json::array();
  for (const AnimationCurve::Key& key : curve.keys()) {
    j.push_back(
        {{"time", key.time}, {"value", key.value}, {"inTangent", key.inTangent}, {"outTangent", key.outTangent}});
  }
}

}  // namespace engine
