#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "engine/ScriptableObject.h"

// The gifts and requests players send each other through the social network: the asset
// "ZbServerAssets/ZbMessageConfig".
class ZbMessageConfig : public engine::ScriptableObject, public ServiceSlot<ZbMessageConfig> {
 public:
  // Stored by number: the numbering is fixed.
  enum class FbObjectType { EnergyGift = 0, CoinGift = 1, DollarGift = 2, CinemaTrip = 3, None = 4 };

  struct FacebookGiftObject {
    FbObjectType objectType = FbObjectType::None;
    // The gift object's id on the social network.
    std::string objectId;
    // The text sent with the gift.
    std::string message;
    float popularityBoost = 0.0f;
    float moodBoost = 0.0f;
    // What sending the gift costs, in coins.
    int32_t coinCost = 0;
  };

  static constexpr const char* kAssetName = "ZbServerAssets/ZbMessageConfig";

  // The asset, or null while it cannot be loaded (every call tries again until it is found).
  static std::shared_ptr<ZbMessageConfig> instance();

  // The first definition of that kind, in list order, or null.
  const FacebookGiftObject* GetGiftForType(FbObjectType type) const;

  std::vector<FacebookGiftObject> giftDefinitions;
};

void from_json(const nlohmann::json& j, ZbMessageConfig::FacebookGiftObject& gift);
void from_json(const nlohmann::json& j, ZbMessageConfig& config);
