#pragma once

#include <optional>
#include <string_view>

#include "match/kinetic/HitAnimationsStateEnum.h"

// The hops and steps.
enum class MoveAnimationsStateEnum : int {
  HopLeftShort = 0,
  HopRightShort = 1,
  HopLeft = 2,
  HopRight = 3,
  HopLeftFar = 4,
  HopRightFar = 5,
  HopForward = 6,
  HopBack = 7,
};

// The serve steps and stances.
enum class ServeMoveAnimationsStateEnum : int {
  ServeMoveLeft = 0,
  ServeMoveRight = 1,
  ServePrepareDown = 2,
  ServePrepareUp = 3,
  ServeCrouch = 4,
};

// The serve toss and the serve stroke.
enum class ServeHitAnimationsStateEnum : int {
  ServeToss = 0,
  ServeHit = 1,
};

// Every animation once: moves 0-7, strokes 8-24, serve moves 25-29, serve hits 30-31. The same
// name has other values in the specific enumerations; conversions go through the name.
enum class KineticAnimationsStateEnum : int {
  HopLeftShort = 0,
  HopRightShort = 1,
  HopLeft = 2,
  HopRight = 3,
  HopLeftFar = 4,
  HopRightFar = 5,
  HopForward = 6,
  HopBack = 7,
  BackhandTopspin1Hit1 = 8,
  BackhandTopspin1Hit2 = 9,
  BackhandTopspin2 = 10,
  BackhandTopspin3Hit1 = 11,
  ForehandTopspin1 = 12,
  ForehandTopspin2 = 13,
  ForehandTopspin3 = 14,
  BackhandBackspin1 = 15,
  BackhandBackspin2 = 16,
  BackhandBackspin3 = 17,
  ForehandBackspin1 = 18,
  ForehandBackspin2 = 19,
  BackhandPush = 20,
  ForehandDrive2 = 21,
  ForehandTopspin11 = 22,
  Smash = 23,
  ForehandPush = 24,
  ServeMoveLeft = 25,
  ServeMoveRight = 26,
  ServePrepareDown = 27,
  ServePrepareUp = 28,
  ServeCrouch = 29,
  ServeToss = 30,
  ServeHit = 31,
};

namespace kinetic_names {
inline constexpr int kMoveCount = 8;
inline constexpr int kHitCount = 17;
inline constexpr int kServeMoveCount = 5;
inline constexpr int kServeHitCount = 2;
inline constexpr int kAllCount = 32;

// The value's name; empty for a value outside the enumeration.
std::string_view NameOf(MoveAnimationsStateEnum value);
std::string_view NameOf(HitAnimationsStateEnum value);
std::string_view NameOf(ServeMoveAnimationsStateEnum value);
std::string_view NameOf(ServeHitAnimationsStateEnum value);
std::string_view NameOf(KineticAnimationsStateEnum value);

// The value with that name (exact, case-sensitive), tried in increasing order.
std::optional<MoveAnimationsStateEnum> MoveByName(std::string_view name);
std::optional<HitAnimationsStateEnum> HitByName(std::string_view name);
std::optional<ServeMoveAnimationsStateEnum> ServeMoveByName(std::string_view name);
std::optional<ServeHitAnimationsStateEnum> ServeHitByName(std::string_view name);
std::optional<KineticAnimationsStateEnum> KineticByName(std::string_view name);
}  // namespace kinetic_names
