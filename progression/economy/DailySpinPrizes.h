#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/ScriptableObject.h"

// The coin amounts on the spin wheel's strip, the authored asset "DailySpinPrizes".
class DailySpinPrizes : public engine::ScriptableObject, public LoadedSingleton<DailySpinPrizes> {
 public:
  static constexpr const char* kAssetName = "DailySpinPrizes";
  std::vector<int32_t> coins;
};

void from_json(const nlohmann::json& j, DailySpinPrizes& prizes);
