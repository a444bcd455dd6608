#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/math/FloatRange.h"
#include "engine/math/Color.h"

// The bands of the in-match connection indicator: the asset "ConnectionSpeedIndicatorConfig".
class ConnectionSpeedIndicatorConfig : public AssetSingleton<ConnectionSpeedIndicatorConfig> {
 public:
  static constexpr const char* kTypeName = "ConnectionSpeedIndicatorConfig";

  struct ConnectionSpeedRange {
    std::string name;
    engine::Color colour;
    int numberOfShadedBars = 0;
    FloatRange pingRange;

    // The effective speed factor v = framerateDifference / (1 + ping s) lies as far below or
    // above 1 as a ping inside pingRange alone would put it.
    bool isIncluding(float connectionPing, float framerateDifference) const;
    // v itself (nothing in the match calls it).
    float GetGameTimescale(float ping, float framerateDifference) const;
  };

  std::vector<ConnectionSpeedRange> speedRanges;

  // The first range including the values, else the first range; null with no ranges.
  const ConnectionSpeedRange* GetRangeForScale(float connectionPing, float framerateDifference) const;
  // The first range whose ping range holds the ping, else the first; null with no ranges.
  const ConnectionSpeedRange* GetRangeForPing(float ping) const;
  // The range with the highest ping bound (shown while the peer's positions do not come); null
  // with no ranges.
  const ConnectionSpeedRange* GetWorstRange() const;
};

void from_json(const nlohmann::json& j, ConnectionSpeedIndicatorConfig::ConnectionSpeedRange& range);
void from_json(const nlohmann::json& j, ConnectionSpeedIndicatorConfig& config);
