#include "progression/DailyPrizesConfig.h"

#include <algorithm>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

std::shared_ptr<DailyPrizesConfig> DailyPrizesConfig::instance() {
  // An asset unloaded since (an engine reset) is read again.
  if (!engine::IsAlive(instance_)) instance_ = engine::Resources::Load<DailyPrizesConfig>("DailyPrizesConfig");
  return instance_;
}

DailyPrizesConfig::Prize DailyPrizesConfig::PrizeForConsecutiveDays(int32_t consecutiveDays) const {
  if (prizes.empty()) {
    engine::Log::Error("DailyPrizesConfig has no prizes; the daily prize pays nothing");
    return {};
  }
  const auto last = static_cast<int32_t>(std::min<size_t>(prizes.size() - 1, INT32_MAX));
  return prizes[static_cast<size_t>(std::clamp(consecutiveDays, 0, last))];
}

void from_json(const nlohmann::json& j, DailyPrizesConfig::Prize& prize) {
  engine::json::Get(j, "spriteName", prize.spriteName);
  engine::json::Get(j, "prize", prize.prize);
}

void from_json(const nlohmann::json& j, DailyPrizesConfig& config) {
  engine::json::Get(j, "minTimeHours", config.minTimeHours);
  engine::json::Get(j, "prizes", config.prizes);
}
