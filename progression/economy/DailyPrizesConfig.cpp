#include "progression/economy/DailyPrizesConfig.h"

#include <algorithm>

#include "engine/Json.h"
#include "engine/Log.h"

DailyPrizesConfig::Prize DailyPrizesConfig::PrizeForConsecutiveDays(int32_t consecutiveDays) const {
  if (prizes.empty()) {
    engine::Log::Error("DailyPrizesConfig has no prizes; the daily prize pays nothing");
    return {};
  }
  const auto last = static_cast<int32_t>(std::min<size_t>(prizes.size() - 1, INT32_MAX));
  return prizes[static_cast<size_t>(std::clamp(consecutiveDays, 0, last))];
}

void from_json(const nlohmann::json& j, DailyPrizesConfig::Prize& prize) {
  using Prize = DailyPrizesConfig::Prize;
  static const engine::json::Fields<Prize> fields =
      engine::json::Fields<Prize>().Add("spriteName", &Prize::spriteName).Add("prize", &Prize::prize);
  fields.Read(j, prize);
}

void from_json(const nlohmann::json& j, DailyPrizesConfig& config) {
  static const engine::json::Fields<DailyPrizesConfig> fields =
      engine::json::Fields<DailyPrizesConfig>()
          .Add("minTimeHours", &DailyPrizesConfig::minTimeHours)
          .Add("prizes", &DailyPrizesConfig::prizes);
  fields.Read(j, config);
}
