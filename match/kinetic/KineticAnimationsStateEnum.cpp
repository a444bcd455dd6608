#include "match/kinetic/KineticAnimationsStateEnum.h"

#include <array>

namespace kinetic_names {
namespace {
constexpr std::array<std::string_view, kAllCount> kNames = {
    "HopLeftShort",         "HopRightShort",        "HopLeft",           "HopRight",
    "HopLeftFar",           "HopRightFar",          "HopForward",        "HopBack",
    "BackhandTopspin1Hit1", "BackhandTopspin1Hit2", "BackhandTopspin2",  "BackhandTopspin3Hit1",
    "ForehandTopspin1",     "ForehandTopspin2",     "ForehandTopspin3",  "BackhandBackspin1",
    "BackhandBackspin2",    "BackhandBackspin3",    "ForehandBackspin1", "ForehandBackspin2",
    "BackhandPush",         "ForehandDrive2",       "ForehandTopspin11", "Smash",
    "ForehandPush",         "ServeMoveLeft",        "ServeMoveRight",    "ServePrepareDown",
    "ServePrepareUp",       "ServeCrouch",          "ServeToss",         "ServeHit",
};
constexpr int kHitFirst = kMoveCount;
constexpr int kServeMoveFirst = kHitFirst + kHitCount;
constexpr int kServeHitFirst = kServeMoveFirst + kServeMoveCount;

std::string_view At(int first, int count, int value) {
  return value >= 0 && value < count ? kNames[static_cast<size_t>(first + value)] : std::string_view();
}
std::optional<int> Find(int first, int count, std::string_view name) {
  for (int i = 0; i < count; ++i) {
    if (kNames[static_cast<size_t>(first + i)] == name) return i;
  }
  return std::nullopt;
}
template <class E>
std::optional<E> As(std::optional<int> v) {
  return v ? std::optional<E>(static_cast<E>(*v)) : std::nullopt;
}
}  // namespace

std::string_view NameOf(MoveAnimationsStateEnum v) { return At(0, kMoveCount, static_cast<int>(v)); }
std::string_view NameOf(HitAnimationsStateEnum v) { return At(kHitFirst, kHitCount, static_cast<int>(v)); }
std::string_view NameOf(ServeMoveAnimationsStateEnum v) {
  return At(kServeMoveFirst, kServeMoveCount, static_cast<int>(v));
}
std::string_view NameOf(ServeHitAnimationsStateEnum v) {
  return At(kServeHitFirst, kServeHitCount, static_cast<int>(v));
}
std::string_view NameOf(KineticAnimationsStateEnum v) { return At(0, kAllCount, static_cast<int>(v)); }

std::optional<MoveAnimationsStateEnum> MoveByName(std::string_view n) {
  return As<MoveAnimationsStateEnum>(Find(0, kMoveCount, n));
}
std::optional<HitAnimationsStateEnum> HitByName(std::string_view n) {
  return As<HitAnimationsStateEnum>(Find(kHitFirst, kHitCount, n));
}
std::optional<ServeMoveAnimationsStateEnum> ServeMoveByName(std::string_view n) {
  return As<ServeMoveAnimationsStateEnum>(Find(kServeMoveFirst, kServeMoveCount, n));
}
std::optional<ServeHitAnimationsStateEnum> ServeHitByName(std::string_view n) {
  return As<ServeHitAnimationsStateEnum>(Find(kServeHitFirst, kServeHitCount, n));
}
std::optional<KineticAnimationsStateEnum> KineticByName(std::string_view n) {
  return As<KineticAnimationsStateEnum>(Find(0, kAllCount, n));
}
}  // namespace kinetic_names
