#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ScriptableObject.h"

// The daily prize table, the authored asset "DailyPrizesConfig": the coins paid for each day of a
// streak of daily collections and the shortest wait between two of them.
class DailyPrizesConfig : public engine::ScriptableObject {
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

  // Loaded on first use and kept in engine::Services; null while the asset is missing or
  // unreadable (the next call tries again).
  static std::shared_ptr<DailyPrizesConfig> instance();
  // Seams for tests: put a table in force, or drop it so the next call loads the asset.
  static void SetInstance(std::shared_ptr<DailyPrizesConfig> config);
  static void ResetInstance();

  // The prize at clamp(consecutiveDays, 0, count - 1). An empty table has none: an error is logged
  // and an empty prize (0 coins, no picture) returned.
  Prize PrizeForConsecutiveDays(int32_t consecutiveDays) const;
};

void from_json(const nlohmann::json& j, DailyPrizesConfig::Prize& prize);
void from_json(const nlohmann::json& j, DailyPrizesConfig& config);
