#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/ScriptableObject.h"

// The daily prize table, the authored asset "DailyPrizesConfig": the coins paid for each day of a
// streak of daily collections and the shortest wait between two of them.
class DailyPrizesConfig : public engine::ScriptableObject, public LoadedSingleton<DailyPrizesConfig> {
 public:
  struct Prize {
    // The picture shown for the day.
    std::string spriteName;
    // Coins paid.
    int32_t prize = 0;
  };

  // Hours that pass at least between collecting one prize and the next one becoming due.
  int32_t minTimeHours = 0;
  // The prize for streak length 0, 1, 2, ...; the last one serves every longer streak.
  std::vector<Prize> prizes;

  static constexpr const char* kAssetName = "DailyPrizesConfig";
  // The asset in force is its LoadedSingleton (instance(): loaded on first use, and again once
  // unloaded; null while it cannot be loaded). SetInstance and ResetInstance for tests.

  // The prize at clamp(consecutiveDays, 0, count - 1). An empty table has none: an error is logged
  // and an empty prize (0 coins, no picture) returned.
  Prize PrizeForConsecutiveDays(int32_t consecutiveDays) const;
};

void from_json(const nlohmann::json& j, DailyPrizesConfig::Prize& prize);
void from_json(const nlohmann::json& j, DailyPrizesConfig& config);
