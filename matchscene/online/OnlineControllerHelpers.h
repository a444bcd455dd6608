#pragma once

#include <optional>

#include "match/ball/PhysicsBall.h"
#include "multiplayer/network/ZbNetworkMessageType.h"

// Small helpers the online match controller's files share.
namespace online_controller {

using Kind = ZbNetworkMessageType;

constexpr int KindIndex(Kind kind) { return static_cast<int>(kind); }

// The time from the start of the ball's flight to its first stage that starts on that side.
inline std::optional<float> TimeToSide(const PhysicsBall* ball, int tableSide) {
  if (ball == nullptr) return std::nullopt;
  const FlightSequence& seq = ball->flightSequence;
  const auto* stage = seq.GetStageThatStartsFromTableSide(static_cast<float>(tableSide));
  if (stage == nullptr) return std::nullopt;
  return seq.GetTimeToStage(stage);
}

inline float FlightTime(const PhysicsBall* ball) { return ball != nullptr ? ball->flightSequence.flightTime : 0.0f; }

}  // namespace online_controller
