#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// One recorded animation of a character: the root's path, the positions of some bones and a few
// named float curves over time. Positions are in the character's frame at the start of the clip
// (x to its side, y up, z where it faces), measured from the root's start position; keys are
// joined by straight lines and held before the first and after the last.
struct AnimationClip {
  struct PositionKey {
    float time = 0.0f;
    Vector3 position;
  };
  struct BoneTrack {
    std::string bone;  // name of the bone object below the animated object
    std::vector<PositionKey> keys;
  };
  struct NamedCurve {
    std::string name;  // the animator parameter the curve drives
    AnimationCurve curve;
  };
  struct Event {
    std::string name;
    float time = 0.0f;
  };

  std::string name;
  float length = 0.0f;  // seconds at speed 1
  bool loop = false;
  std::vector<PositionKey> root;
  AnimationCurve rootYaw;  // degrees about the vertical
  std::vector<BoneTrack> bones;
  std::vector<NamedCurve> curves;
  std::vector<Event> events;

  Vector3 RootPositionAt(float time) const { return Sample(root, time); }
  Quaternion RootRotationAt(float time) const;
  // The bone's position at that time (start frame); zero for an unknown track.
  Vector3 BonePositionAt(std::string_view bone, float time) const;
  // Time of the first event of that name, or -1.
  float EventTime(std::string_view event) const;
  const AnimationCurve* FindCurve(std::string_view curve) const;

  static Vector3 Sample(const std::vector<PositionKey>& keys, float time);
  // The same for keys in increasing time, starting from the segment of the last call: hint is the
  // index of the key after that call's time (any value to start with).
  static Vector3 SampleSorted(const std::vector<PositionKey>& keys, float time, uint32_t& hint);
  static bool IsSorted(const std::vector<PositionKey>& keys);
};

void from_json(const nlohmann::json& j, AnimationClip& clip);

}  // namespace engine
