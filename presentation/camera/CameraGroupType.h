#pragma once

#include <cstdint>
#include <string>

// The camera group: the view the player picks with the camera change button. DefaultGroup is
// only the last value; no rule treats it apart.
enum class CameraGroupType : int32_t {
  Group0 = 0,
  Group1,
  Group2,
  Group3,
  Group4,
  Group5,
  Group6,
  Group7,
  Group8,
  Group9,
  Group10,
  Group11,
  Group12,
  Group13,
  Group14,
  Group15,
  Group16,
  DefaultGroup,
};

inline constexpr int kCameraGroupTypeCount = static_cast<int>(CameraGroupType::DefaultGroup) + 1;

// "Group0" ... "Group16", "DefaultGroup"; the number as text for a value outside the list.
std::string CameraGroupName(CameraGroupType group);
