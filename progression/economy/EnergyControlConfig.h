#pragma once

#include <chrono>
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/ScriptableObject.h"

// The energy constants, the authored asset "EnergyControlConfig": the level up to which energy
// comes back by itself, the seconds one point takes, and the coin prices of waiting time and of a
// full refill. The reader refuses a maximum or a point time of 0 or less.
class EnergyControlConfig : public engine::ScriptableObject, public LoadedSingleton<EnergyControlConfig> {
 public:
  // A span of 100-ns ticks (the same type as ZbFormat::TimeSpan).
  using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

  static constexpr const char* kAssetName = "EnergyControlConfig";
  // Coins that buy an hour of waiting.
  static constexpr double kCoinsPerHour = 70.0;
  // The share of a full bar's waiting time that a refill is priced at.
  static constexpr float kRefillShare = 0.7f;

  float maxEnergy = 50.0f;
  int32_t secondsToRefreshPoint = 30;

  // The asset in force is its LoadedSingleton (instance(): loaded on first use, and again once
  // unloaded; null while it cannot be loaded). SetInstance and ResetInstance for tests.

  // The points that come back in the span, with fraction.
  float GetEnergyForTimespan(TimeSpan timeSpan) const;
  // The wait for the whole points of the gain.
  TimeSpan TimeToGainEnergy(float energyGain) const;
  // 70 coins an hour, to the nearest coin (a half to the even neighbour), at least 1.
  static int32_t CoinsForTime(TimeSpan time);
  // The price of a full refill, whatever the current energy.
  int32_t EnergyRefillPrice() const;
};

void from_json(const nlohmann::json& j, EnergyControlConfig& config);
