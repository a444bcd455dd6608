#include "progression/StoreItemsConfig.h"

#include <algorithm>

#include "engine/Json.h"
#include "engine/Resources.h"
#include "progression/SavedPlayer.h"

using StoreItem = StoreItemsConfig::StoreItem;

namespace {

constexpr StoreItem::ItemType kAllTypes[] = {StoreItem::ItemType::New,  StoreItem::ItemType::Clothes,
                                             StoreItem::ItemType::Racket, StoreItem::ItemType::Food,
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

std::shared_ptr<StoreItemsConfig> StoreItemsConfig::instance() {
  if (!instance_) {
    instance_ = engine::Resources::Load<StoreItemsConfig>("StoreItemsConfig");
    if (instance_) instance_->NumberItems();
  }
  return instance_;
}

void StoreItemsConfig::SetInstance(std::shared_ptr<StoreItemsConfig> config) {
  instance_ = std::move(config);
  if (instance_) instance_->NumberItems();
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
  using engine::json::Get;
#define TT_GET(field) Get(j, #field, item.field)
  TT_GET(cost);
  TT_GET(currency);
  TT_GET(name);
  TT_GET(previewSpriteName);
  TT_GET(addedAtIteration);
  TT_GET(type);
  TT_GET(energyGain);
  TT_GET(isAvailable);
  TT_GET(moveSpeed);
  TT_GET(jumpSpeed);
  TT_GET(shotsToMinSpeed);
  TT_GET(defaultItem);
  TT_GET(topspinMult);
  TT_GET(topspinYellow);
  TT_GET(heightMult);
  TT_GET(heightMultYellow);
  TT_GET(xTableRangeMult);
  TT_GET(customisationLookName);
#undef TT_GET
}

void from_json(const nlohmann::json& j, StoreItemsConfig& config) {
  using engine::json::Get;
  if (auto it = j.find("stockpilableItems"); it != j.end() && it->is_array()) {
    config.stockpilableItems.clear();
    for (const auto& type : *it) config.stockpilableItems.push_back(static_cast<StoreItem::ItemType>(type.get<int>()));
  }
  Get(j, "currentIteration", config.currentIteration);
  Get(j, "storeItems", config.storeItems);
}
