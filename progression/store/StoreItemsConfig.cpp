#include "progression/store/StoreItemsConfig.h"

#include <algorithm>

#include "engine/Json.h"
#include "progression/SavedPlayer.h"

using StoreItem = StoreItemsConfig::StoreItem;

namespace {

constexpr StoreItem::ItemType kAllTypes[] = {StoreItem::ItemType::New,     StoreItem::ItemType::Clothes,
                                             StoreItem::ItemType::Racket,  StoreItem::ItemType::Food,
                                             StoreItem::ItemType::Special, StoreItem::ItemType::Shoe};

}  // namespace

float StoreItem::GetSpeed(FloatRange moveSpeed, float shotsInPoint, int shotsToMinSpeed) {
  // A shoe without a fall-off keeps its top speed.
  if (shotsToMinSpeed == 0) return moveSpeed.Lerp(1.0f);
  return moveSpeed.Lerp(1.0f - shotsInPoint / static_cast<float>(shotsToMinSpeed));
}

float StoreItem::GetJumpSpeed(FloatRange jumpSpeed, int shotsInPoint, int shotsToMinSpeed) {
  const int q = shotsToMinSpeed == 0 ? 0 : shotsInPoint / shotsToMinSpeed;
  return jumpSpeed.Lerp(1.0f - static_cast<float>(q));
}

float StoreItem::VisualSpeed() const {
  if (type == ItemType::Racket) return std::max(topspinMult, 0.1f) * (1.0f / std::max(heightMult, 0.01f));
  return moveSpeed.max * moveSpeed.max * static_cast<float>(shotsToMinSpeed);
}

float StoreItem::NormalizedVisualSpeed() const {
  auto config = StoreItemsConfig::instance();
  if (!config) return 0.0f;
  return config->VisualSpeedRange(type).InverseLerp(VisualSpeed());
}

float StoreItem::RacketSpeed() const { return 1.0f / std::max(heightMult, 0.01f); }

bool StoreItem::IsUsed() const { return IsUsed(StoreItemsConfig::UsedItemId(type)); }

bool StoreItem::IsUsed(const std::string& usedId) const {
  if (usedId == previewSpriteName) return true;
  return usedId.empty() && defaultItem;
}

void StoreItemsConfig::NumberItems() {
  // A later type's pass overwrites an earlier one: only items of type New keep their New position.
  for (ItemType type : kAllTypes) {
    int index = 0;
    for (auto& item : storeItems) {
      if (Accepts(item, type, true)) item.Init(index++);
    }
  }
}

bool StoreItemsConfig::Accepts(const StoreItem& item, ItemType type, bool ignoreAvailability) const {
  if (!ignoreAvailability && !item.isAvailable) return false;
  if (type == ItemType::New) return item.addedAtIteration >= currentIteration;
  return item.type == type;
}

std::vector<const StoreItem*> StoreItemsConfig::GetItemsForType(ItemType type, bool ignoreAvailability) const {
  std::vector<const StoreItem*> items;
  for (const auto& item : storeItems) {
    if (Accepts(item, type, ignoreAvailability)) items.push_back(&item);
  }
  return items;
}

const StoreItem* StoreItemsConfig::FindItemWithId(const std::string& id) const {
  for (const auto& item : storeItems) {
    if (item.previewSpriteName == id) return &item;
  }
  return nullptr;
}

const StoreItem* StoreItemsConfig::FindItemForName(const std::string& name) const {
  for (const auto& item : storeItems) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

const StoreItem* StoreItemsConfig::GetUsedItem(ItemType type) const { return GetUsedItem(type, UsedItemId(type)); }

const StoreItem* StoreItemsConfig::GetUsedItem(ItemType type, const std::string& usedId) const {
  const StoreItem* fallback = nullptr;
  for (const auto& item : storeItems) {
    if (item.type != type) continue;
    if (item.defaultItem) fallback = &item;
    if (item.IsUsed(usedId)) return &item;
  }
  return fallback;
}

bool StoreItemsConfig::IsStockpilable(ItemType type) const {
  return std::find(stockpilableItems.begin(), stockpilableItems.end(), type) != stockpilableItems.end();
}

FloatRange StoreItemsConfig::VisualSpeedRange(ItemType type) const {
  bool any = false;
  FloatRange range;
  for (const auto& item : storeItems) {
    if (item.type != type) continue;
    const float speed = item.VisualSpeed();
    if (!any) {
      range = {speed, speed};
      any = true;
    } else {
      range.min = std::min(range.min, speed);
      range.max = std::max(range.max, speed);
    }
  }
  return range;
}

std::string StoreItemsConfig::UsedItemId(ItemType type) { return saved_player::UsedItemId(static_cast<int>(type)); }

void from_json(const nlohmann::json& j, StoreItem& item) {
  static const engine::json::Fields<StoreItem> fields =
      engine::json::Fields<StoreItem>()
          .Add("cost", &StoreItem::cost)
          .Add("currency", &StoreItem::currency)
          .Add("name", &StoreItem::name)
          .Add("previewSpriteName", &StoreItem::previewSpriteName)
          .Add("addedAtIteration", &StoreItem::addedAtIteration)
          .Add("type", &StoreItem::type)
          .Add("energyGain", &StoreItem::energyGain)
          .Add("isAvailable", &StoreItem::isAvailable)
          .Add("moveSpeed", &StoreItem::moveSpeed)
          .Add("jumpSpeed", &StoreItem::jumpSpeed)
          .Add("shotsToMinSpeed", &StoreItem::shotsToMinSpeed)
          .Add("defaultItem", &StoreItem::defaultItem)
          .Add("topspinMult", &StoreItem::topspinMult)
          .Add("topspinYellow", &StoreItem::topspinYellow)
          .Add("heightMult", &StoreItem::heightMult)
          .Add("heightMultYellow", &StoreItem::heightMultYellow)
          .Add("xTableRangeMult", &StoreItem::xTableRangeMult)
          .Add("customisationLookName", &StoreItem::customisationLookName);
  fields.Read(j, item);
}

void from_json(const nlohmann::json& j, StoreItemsConfig& config) {
  static const engine::json::Fields<StoreItemsConfig> fields =
      engine::json::Fields<StoreItemsConfig>()
          .Add("stockpilableItems", &StoreItemsConfig::stockpilableItems)
          .Add("currentIteration", &StoreItemsConfig::currentIteration)
          .Add("storeItems", &StoreItemsConfig::storeItems);
  fields.Read(j, config);
}
