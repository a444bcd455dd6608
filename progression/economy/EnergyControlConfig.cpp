/*
 * Converts between energy, waiting time and coins, and reads the two authored constants behind
 * these conversions. EnergyRefillPrice turns a share of a full bar's waiting time into a span and
 * has CoinsForTime price it.
 */
#include "progression/economy/EnergyControlConfig.h"

#include <cmath>

#include "engine/Json.h"

float EnergyControlConfig::GetEnergyForTimespan(TimeSpan timeSpan) const {
  // At 30 s a point, 45 s give 1.5 points.
  const auto seconds = static_cast<float>(std::chrono::duration<double>(timeSpan).count());
  return seconds / static_cast<float>(secondsToRefreshPoint);
}

EnergyControlConfig::TimeSpan EnergyControlConfig::TimeToGainEnergy(float energyGain) const {
  // The fraction is cut off: at 30 s a point, a gain of 2.9 waits 60 s.
  const auto points = static_cast<int64_t>(std::trunc(energyGain));
  return std::chrono::seconds(int64_t{secondsToRefreshPoint} * points);
}

int32_t EnergyControlConfig::CoinsForTime(TimeSpan time) {
  const auto hours = std::chrono::duration<double, std::ratio<3600>>(time).count();
  const auto x = static_cast<float>(hours * kCoinsPerHour);
  // The default rounding mode sends a half to the even neighbour.
  const float n = std::nearbyint(x);
  return n > 1.0f ? static_cast<int32_t>(n) : 1;
}

int32_t EnergyControlConfig::EnergyRefillPrice() const {
  // With the defaults, 50 points of 30 s times 0.7 make 1050 s, which is 0.29 hours or 20.4 coins,
  // so the price is 20.
  const float seconds = maxEnergy * static_cast<float>(secondsToRefreshPoint) * kRefillShare;
  return CoinsForTime(std::chrono::seconds(static_cast<int64_t>(seconds)));
}

void from_json(const nlohmann::json& j, EnergyControlConfig& config) {
  static const engine::json::Fields<EnergyControlConfig> fields =
      engine::json::Fields<EnergyControlConfig>()
          .Add("maxEnergy", &EnergyControlConfig::maxEnergy)
          .Add("secondsToRefreshPoint", &EnergyControlConfig::secondsToRefreshPoint);
  fields.Read(j, config);
  // Energy is divided by both.
  if (!(config.maxEnergy > 0.0f) || !std::isfinite(config.maxEnergy)) {
    // The negated comparison refuses NaN as well, which a plain test for 0 or less would let
    // through.
    throw engine::json::SchemaError("maxEnergy", "must be a number above 0");
  }
  if (config.secondsToRefreshPoint <= 0) {
    throw engine::json::SchemaError("secondsToRefreshPoint", "must be a whole number above 0");
  }
}
