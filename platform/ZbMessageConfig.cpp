#include "platform/ZbMessageConfig.h"

#include "engine/JsonFields.h"
#include "engine/Resources.h"
#include "engine/Services.h"

std::shared_ptr<ZbMessageConfig> ZbMessageConfig::instance() {
  if (auto kept = engine::Services::Find<ZbMessageConfig>(); engine::IsAlive(kept)) return kept;
  auto loaded = engine::Resources::Load<ZbMessageConfig>(kAssetName);
  if (loaded) SetInstance(loaded);
  return loaded;
}

const ZbMessageConfig::FacebookGiftObject* ZbMessageConfig::GetGiftForType(FbObjectType type) const {
  for (const FacebookGiftObject& gift : giftDefinitions) {
    if (gift.objectType == type) return &gift;
  }
  return nullptr;
}

void from_json(const nlohmann::json& j, ZbMessageConfig::FacebookGiftObject& gift) {
  using G = ZbMessageConfig::FacebookGiftObject;
  static const engine::json::Fields<G> fields = engine::json::Fields<G>()
                                                    .Add("objectType", &G::objectType)
                                                    .Add("objectId", &G::objectId)
                                                    .Add("message", &G::message)
                                                    .Add("popularityBoost", &G::popularityBoost)
                                                    .Add("moodBoost", &G::moodBoost)
                                                    .Add("coinCost", &G::coinCost);
  fields.Read(j, gift);
}

void from_json(const nlohmann::json& j, ZbMessageConfig& config) {
  static const engine::json::Fields<ZbMessageConfig> fields =
      engine::json::Fields<ZbMessageConfig>().Add("giftDefinitions", &ZbMessageConfig::giftDefinitions);
  fields.Read(j, config);
}
