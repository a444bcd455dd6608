/*
 * Implements the store catalogue and its items: selection, lookup, speed figures, purchase and
 * equipping. Once a catalogue is put in force, NumberItems writes positions into the items and
 * caches a speed range per type, which NormalizedVisualSpeed later reads back through the
 * singleton. Ownership lives in PlayerInventory, money in the wallet and the equipped ids in the
 * saved player state, so an item holds only authored data and its position. Lookups return
 * pointers into storeItems, which stay good only while the catalogue lives and that vector is not
 * resized.
 */
#include "progression/store/StoreItemsConfig.h"

#include <algorithm>

#include "engine/Json.h"
#include "engine/Log.h"
#include "progression/SavedPlayer.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/WalletManager.h"
#include "progression/store/PlayerInventory.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

using StoreItem = StoreItemsConfig::StoreItem;

namespace {

// New stands first so that the later passes of NumberItems overwrite its positions. A type left
// out here would get no numbering of its own and keep an empty speed range.
constexpr StoreItem::ItemType kAllTypes[] = {StoreItem::ItemType::New,     StoreItem::ItemType::Clothes,
                                             StoreItem::ItemType::Racket,  StoreItem::ItemType::Food,
                                             StoreItem::ItemType::Special, StoreItem::ItemType::Shoe};

}  // namespace

float StoreItem::GetSpeed(FloatRange moveSpeed, float shotsInPoint, int shotsToMinSpeed) {
  // A shoe without a fall-off keeps its top speed.
  if (shotsToMinSpeed == 0) return moveSpeed.Lerp(1.0f);
  // With 10 shots to the minimum, 5 shots give Lerp(0.5), halfway between min and max. Past 10 the
  // argument goes negative and relies on Lerp clamping to min.
  return moveSpeed.Lerp(1.0f - shotsInPoint / static_cast<float>(shotsToMinSpeed));
}

float StoreItem::GetJumpSpeed(FloatRange jumpSpeed, int shotsInPoint, int shotsToMinSpeed) {
  // Whole-number division makes this a step: 9 / 10 is 0 and keeps the top speed, 10 / 10 is 1 and
  // gives the minimum. Zero is caught first, since dividing by it is undefined.
  const int q = shotsToMinSpeed == 0 ? 0 : shotsInPoint / shotsToMinSpeed;
  return jumpSpeed.Lerp(1.0f - static_cast<float>(q));
}

float StoreItem::VisualSpeed() const {
  // The floors keep a zero height from dividing by zero and a zero topspin from flattening the
  // score to 0: both at zero give 0.1 * 100 = 10.
  if (type == ItemType::Racket) return std::max(topspinMult, 0.1f) * (1.0f / std::max(heightMult, 0.01f));
  return moveSpeed.max * moveSpeed.max * static_cast<float>(shotsToMinSpeed);
}

float StoreItem::NormalizedVisualSpeed() const {
  // The range comes from the catalogue in force, even when this item belongs to another one.
  auto config = StoreItemsConfig::instance();
  if (!config) return 0.0f;
  return config->LoadedVisualSpeedRange(type).InverseLerp(VisualSpeed());
}

float StoreItem::RacketSpeed() const { return 1.0f / std::max(heightMult, 0.01f); }

bool StoreItem::IsUsed() const { return IsUsed(StoreItemsConfig::UsedItemId(type)); }

bool StoreItem::IsUsed(const std::string& usedId) const {
  if (usedId == previewSpriteName) return true;
  // Without a saved choice, several default items of one type can all answer true here.
  return usedId.empty() && defaultItem;
}

bool StoreItem::IsOwned() const { return defaultItem || PlayerInventory::instance().isOwned(previewSpriteName); }

bool StoreItem::Buy() const {
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (wallet == nullptr || !wallet->CanBuyItemWithPrice(cost, currency)) {
    engine::Log::Warning("Cannot buy " + previewSpriteName + ": " + std::to_string(cost) + " " + CurrencyString() +
                         " is more than the balance");
    return false;
  }
  engine::Log::Info("Buy " + previewSpriteName);
  // A missing catalogue counts the item as not stockpilable; the purchase still goes on.
  const auto config = StoreItemsConfig::instance();
  // The item is recorded before the money goes, so a crash between the two saves never takes
  // money for nothing; when the inventory cannot be written, nothing is charged.
  if (!PlayerInventory::instance().buyItem(previewSpriteName, config && config->IsStockpilable(type))) {
    engine::Log::Error("Cannot record " + previewSpriteName + "; nothing is bought");
    return false;
  }
  switch (currency) {
    case CurrencyType::coins: wallet->BuyItemCoins(cost); break;
    case CurrencyType::zbdollars: wallet->BuyItemDollars(cost); break;
    case CurrencyType::diamonds: wallet->BuyItem(cost, CurrencyType::diamonds); break;
  }
  return true;
}

// Keyed by the enum's number, the same key UsedItemId reads with, so renumbering ItemType would
// detach saved choices.
void StoreItem::Use() const { ZbPlayerSettings::instance().SetUsedItem(static_cast<int>(type), previewSpriteName); }

void StoreItem::PrepareVisualization(std::vector<ShopItemTab::PropertySlider>& sliders) const {
  // Maps 0..1 to 0.2..1, so the slowest item still shows a fifth of the bar: 0.5 becomes 0.6.
  const auto fill = [](float x) { return x < 0.0f ? 0.2f : 0.2f + 0.8f * std::min(x, 1.0f); };
  if (sliders.empty() || (type != ItemType::Racket && type != ItemType::Shoe)) return;
  ShopItemTab::PropertySlider& first = sliders[0];
  if (first.label) first.label->SetText(type == ItemType::Racket ? "Power" : "Speed");
  if (first.progress) first.progress->SetFillAmount(fill(NormalizedVisualSpeed()));
  // A racket fills one bar only, so the second is hidden.
  if (type == ItemType::Racket && sliders.size() > 1 && sliders[1].parent) sliders[1].parent->SetActive(false);
}

void StoreItemsConfig::NumberItems() {
  // A later type's pass overwrites an earlier one: only items of type New keep their New position.
  for (ItemType type : kAllTypes) {
    int index = 0;
    const auto rule = GetAcceptItemResolver(type);
    for (auto& item : storeItems) {
      // Unavailable items are counted too, so positions do not depend on availability.
      if (rule->DoAccept(item, true)) item.Init(index++);
    }
    // For New this covers items whose own type is New, not the newly added ones.
    visualSpeedRanges_[static_cast<size_t>(type)] = VisualSpeedRange(type);
  }
}

std::unique_ptr<StoreItemsConfig::ShouldAcceptItem> StoreItemsConfig::GetAcceptItemResolver(ItemType type) const {
  if (type == ItemType::New) return std::make_unique<ShouldAcceptNewItem>(currentIteration);
  return std::make_unique<ShouldAcceptRegularItem>(type);
}

std::vector<const StoreItem*> StoreItemsConfig::GetItemsSubset(const ShouldAcceptItem& acceptItemResolver,
                                                               bool ignoreAvailability) const {
  std::vector<const StoreItem*> items;
  for (const auto& item : storeItems) {
    if (acceptItemResolver.DoAccept(item, ignoreAvailability)) items.push_back(&item);
  }
  return items;
}

std::vector<const StoreItem*> StoreItemsConfig::GetItemsForType(ItemType type, bool ignoreAvailability) const {
  // The temporary rule lives until the end of this full expression, which outlasts the call that
  // borrows it.
  return GetItemsSubset(*GetAcceptItemResolver(type), ignoreAvailability);
}

FloatRange StoreItemsConfig::LoadedVisualSpeedRange(ItemType type) const {
  const auto index = static_cast<size_t>(type);
  // A value outside the enum would index past the array, so it takes the slow walk instead. A
  // negative one turns into a huge size_t and fails the same test.
  return index < kTypeCount ? visualSpeedRanges_[index] : VisualSpeedRange(type);
}

void StoreItemsConfig::ApplyItem(const std::string& name) const {
  const StoreItem* item = FindItemForName(name);
  if (item == nullptr) {
    engine::Log::Warning("No store item named " + name + " to apply");
    return;
  }
  if (const engine::Ref<EnergyManager> energy = EnergyManager::instance()) energy->GainEnergy(item->energyGain);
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
    // Later defaults overwrite earlier ones, so an id that matches nothing yields the last
    // default. An empty id never gets that far: IsUsed accepts the first default and the loop
    // returns it.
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
    // The first item seeds both ends; starting from 0 would pin the minimum at 0. With no items
    // the range stays 0..0.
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
  // Built once, on the first call, and shared by later ones. The position is not read from JSON;
  // NumberItems sets it.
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
  // The speed ranges are not among the fields, so a freshly read catalogue needs NumberItems
  // before LoadedVisualSpeedRange means anything.
  static const engine::json::Fields<StoreItemsConfig> fields =
      engine::json::Fields<StoreItemsConfig>()
          .Add("stockpilableItems", &StoreItemsConfig::stockpilableItems)
          .Add("currentIteration", &StoreItemsConfig::currentIteration)
          .Add("storeItems", &StoreItemsConfig::storeItems);
  fields.Read(j, config);
}
