#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/JsonFields.h"

namespace engine {

Quaternion AnimationClip::RootRotationAt(float time) const {
  return Quaternion::AngleAxis(rootYaw.Evaluate(time), Vector3::up());
}

Vector3 AnimationClip::BonePositionAt(std::string_view bone, float time) const {
  for (const BoneTrack& track : bones) {
    if (track.bone == bone) return Sample(track.keys, time);
  }
  return Vector3::zero();
}

float AnimationClip::EventTime(std::string_view event) const {
  for (const Event& e : events) {
    if (e.name == event) return e.time;
  }
  return -1.0f;
}

const AnimationCurve* AnimationClip::FindCurve(std::string_view curve) const {
  for (const NamedCurve& c : curves) {
    if (c.name == curve) return &c.curve;
  }
  return nullptr;
}

Vector3 AnimationClip::Sample(const std::vector<PositionKey>& keys, float time) {
  if (keys.empty()) return Vector3::zero();
  if (!(time > keys.front().time)) return keys.front().position;
  if (time >= keys.back().time) return keys.back().position;
  const auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const PositionKey& key) { return t < key.time; });
  const PositionKey& b = *next;
  const PositionKey& a = *(next - 1);
  const float span = b.time - a.time;
  if (!(span > 0.0f)) return b.position;
  return Vector3::Lerp(a.position, b.position, (time - a.time) / span);
}

Vector3 AnimationClip::SampleSorted(const std::vector<PositionKey>& keys, float time, uint32_t& hint) {
  if (keys.empty()) return Vector3::zero();
  if (!(time > keys.front().time)) return keys.front().position;
  if (time >= keys.back().time) return keys.back().position;
  // The first key later than time, as upper_bound finds it in sorted keys.
  size_t next = hint;
  if (next == 0 || next >= keys.size() || !(keys[next - 1].time <= time && time < keys[next].time)) {
    next = static_cast<size_t>(
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const PositionKey& key) { return t < key.time; }) -
        keys.begin());
    hint = static_cast<uint32_t>(next);
  }
  const PositionKey& b = keys[next];
  const PositionKey& a = keys[next - 1];
  const float span = b.time - a.time;
  if (!(span > 0.0f)) return b.position;
  return Vector3::Lerp(a.position, b.position, (time - a.time) / span);
}

bool AnimationClip::IsSorted(const std::vector<PositionKey>& keys) {
  for (size_t i = 1; i < keys.size(); ++i) {
    if (!(keys[i - 1].time <= keys[i].time)) return false;
  }
  return true;
}

void from_json(const nlohmann::json& j, AnimationClip::PositionKey& key) {
  if (!j.is_array() || j.size() != 4) {
    throw json::SchemaError("", "expected [time, x, y, z], got " + json::detail::Describe(j));
  }
  for (const auto& v : j) {
    if (!v.is_number()) throw json::SchemaError("", "expected [time, x, y, z], got " + json::detail::Describe(j));
  }
  key.time = j[0].get<float>();
  key.position = Vector3(j[1].get<float>(), j[2].get<float>(), j[3].get<float>());
}
void from_json(const nlohmann::json& j, AnimationClip::BoneTrack& track) {
  static const json::Fields<AnimationClip::BoneTrack> fields = json::Fields<AnimationClip::BoneTrack>()
                                                                   .Add("bone", &AnimationClip::BoneTrack::bone)
                                                                   .Add("keys", &AnimationClip::BoneTrack::keys);
  fields.Read(j, track);
}
void from_json(const nlohmann::json& j, AnimationClip::NamedCurve& curve) {
  static const json::Fields<AnimationClip::NamedCurve> fields = json::Fields<AnimationClip::NamedCurve>()
                                                                    .Add("name", &AnimationClip::NamedCurve::name)
                                                                    .Add("curve", &AnimationClip::NamedCurve::curve);
  fields.Read(j, curve);
}
void from_json(const nlohmann::json& j, AnimationClip::Event& event) {
  static const json::Fields<AnimationClip::Event> fields = json::Fields<AnimationClip::Event>()
                                                               .Add("name", &AnimationClip::Event::name)
                                                               .Add("time", &AnimationClip::Event::time);
  fields.Read(j, event);
}

void from_json(const nlohmann::json& j, AnimationClip& clip) {
  static const json::Fields<AnimationClip> fields = json::Fields<AnimationClip>()
                                                        .Add("name", &AnimationClip::name)
                                                        .Add("length", &AnimationClip::length)
                                                        .Add("loop", &AnimationClip::loop)
                                                        .Add("root", &AnimationClip::root)
                                                        .Add("rootYaw", &AnimationClip::rootYaw)
                                                        .Add("bones", &AnimationClip::bones)
                                                        .Add("curves", &AnimationClip::curves)
                                                        .Add("events", &AnimationClip::events);
  fields.Read(j, clip);
}

}  // namespace engine
