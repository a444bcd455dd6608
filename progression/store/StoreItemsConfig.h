#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/CurrencyType.h"
#include "core/math/FloatRange.h"
#include "engine/ScriptableObject.h"
#include "match/setup/MatchParameters.h"
#include "progression/store/ShopItemTab.h"

// The store catalogue: the authored asset "StoreItemsConfig" listing every item the player can own.
// Items live in the catalogue; everybody else holds pointers to them.
class StoreItemsConfig : public engine::ScriptableObject, public LoadedSingleton<StoreItemsConfig> {
 public:
  class StoreItem {
   public:
    enum class ItemType { New = 0, Clothes = 1, Racket = 2, Food = 3, Special = 4, Shoe = 5 };

    int cost = 0;
    CurrencyType currency = CurrencyType::coins;
    std::string name;
    // The item's id.
    std::string previewSpriteName;
    int addedAtIteration = 0;
    ItemType type = ItemType::New;
    float energyGain = 0.0f;
    bool isAvailable = true;
    // Shoe: speed at the end (min) and at the start (max) of a point.
    FloatRange moveSpeed;
    FloatRange jumpSpeed;
    int shotsToMinSpeed = 0;
    bool defaultItem = false;
    float topspinMult = 0.0f;
    float topspinYellow = 0.0f;
    float heightMult = 1.0f;
    float heightMultYellow = 1.0f;
    float xTableRangeMult = 1.0f;
    std::string customisationLookName;

    const std::string& id() const { return previewSpriteName; }
    int index() const { return index_; }
    void Init(int index) { index_ = index; }
    std::string CurrencyString() const { return currency == CurrencyType::coins ? "Coins" : "Cash"; }

    // Equipped: its id is the equipped id of its type, or nothing is equipped and it is a default item.
    bool IsUsed() const;
    bool IsUsed(const std::string& usedId) const;
    // The inventory holds its id, or it is a default item.
    bool IsOwned() const;
    // Records the id in the inventory, then takes the price off its own currency. Only when the
    // price can be paid in that currency and the inventory takes the id: otherwise nothing changes
    // and the answer is false.
    bool Buy() const;
    // Equips it (saved).
    void Use() const;
    // The equipment shop's property bars: the power of a racket, the speed of a shoe.
    void PrepareVisualization(std::vector<ShopItemTab::PropertySlider>& sliders) const;

    float GetSpeed(float shotsInPoint) const { return GetSpeed(moveSpeed, shotsInPoint, shotsToMinSpeed); }
    float GetJumpSpeed(int shotsInPoint) const { return GetJumpSpeed(jumpSpeed, shotsInPoint, shotsToMinSpeed); }
    // Move speed falls linearly from max to min over shotsToMinSpeed shots.
    static float GetSpeed(FloatRange moveSpeed, float shotsInPoint, int shotsToMinSpeed);
    // Jump speed is max until shotsToMinSpeed shots were played, then min.
    static float GetJumpSpeed(FloatRange jumpSpeed, int shotsInPoint, int shotsToMinSpeed);
    float VisualSpeed() const;
    // The item's place between the slowest and the fastest item of its type, 0..1.
    float NormalizedVisualSpeed() const;
    float RacketSpeed() const;

   private:
    int index_ = 0;
  };
  using ItemType = StoreItem::ItemType;

  // A selection rule of the shops.
  class ShouldAcceptItem {
   public:
    virtual ~ShouldAcceptItem() = default;
    virtual bool DoAccept(const StoreItem& item, bool ignoreAvailability) const = 0;
  };
  // The items of one type.
  class ShouldAcceptRegularItem : public ShouldAcceptItem {
   public:
    explicit ShouldAcceptRegularItem(ItemType type) : typeToPick(type) {}
    bool DoAccept(const StoreItem& item, bool ignoreAvailability) const override {
      return (ignoreAvailability || item.isAvailable) && item.type == typeToPick;
    }
    ItemType typeToPick;
  };
  // The items added in the current catalogue iteration or later, of every type.
  class ShouldAcceptNewItem : public ShouldAcceptItem {
   public:
    explicit ShouldAcceptNewItem(int iteration) : currentIteration(iteration) {}
    bool DoAccept(const StoreItem& item, bool ignoreAvailability) const override {
      return (ignoreAvailability || item.isAvailable) && item.addedAtIteration >= currentIteration;
    }
    int currentIteration;
  };

  std::vector<ItemType> stockpilableItems;
  int currentIteration = 0;
  std::vector<StoreItem> storeItems;

  static constexpr const char* kAssetName = "StoreItemsConfig";
  // The asset in force is its LoadedSingleton (instance(): loaded on first use, and again once
  // unloaded; null while it cannot be loaded). SetInstance and ResetInstance for tests.

  // New: the new items; any other type: the items of that type.
  std::unique_ptr<ShouldAcceptItem> GetAcceptItemResolver(ItemType type) const;
  // The items the rule accepts, in catalogue order.
  std::vector<const StoreItem*> GetItemsSubset(const ShouldAcceptItem& acceptItemResolver,
                                               bool ignoreAvailability) const;
  std::vector<const StoreItem*> GetItemsForType(ItemType type, bool ignoreAvailability) const;
  const StoreItem* FindItemWithId(const std::string& id) const;
  const StoreItem* FindItemForName(const std::string& name) const;
  // The override that forces the item on the local player (an empty name for null), and the
  // catalogue's item that an override names, or null.
  static MatchParameters::MatchParams::PlayerEquipmentOverride OverrideFor(const StoreItem* item) {
    return MatchParameters::MatchParams::PlayerEquipmentOverride(item != nullptr ? item->name : std::string());
  }
  static const StoreItem* OverrideItem(const MatchParameters::MatchParams::PlayerEquipmentOverride& override) {
    const std::shared_ptr<StoreItemsConfig> config = instance();
    return config ? config->FindItemForName(override.storeItemName) : nullptr;
  }
  // The equipped item of the type, else its last default item, else null.
  const StoreItem* GetUsedItem(ItemType type) const;
  const StoreItem* GetUsedItem(ItemType type, const std::string& usedId) const;
  bool IsStockpilable(ItemType type) const;
  bool IsInventoryItem(ItemType type) const { return type != ItemType::Food; }
  // The lowest and highest visual speed of the type's items, walked afresh.
  FloatRange VisualSpeedRange(ItemType type) const;
  // The same range as fixed when the catalogue was put in force (items never change at run time).
  FloatRange LoadedVisualSpeedRange(ItemType type) const;
  // Gains the energy of the named item (food); a name no item has gains nothing.
  void ApplyItem(const std::string& name) const;

  // Writes every item's position within its type and fixes the types' visual speed ranges.
  void NumberItems();
  // Every catalogue put in force is numbered.
  void OnSetInstance() { NumberItems(); }

  // The id of the equipped item of a type, as the saved player state has it.
  static std::string UsedItemId(ItemType type);

 private:
  static constexpr size_t kTypeCount = 6;
  std::array<FloatRange, kTypeCount> visualSpeedRanges_{};
};

void from_json(const nlohmann::json& j, StoreItemsConfig::StoreItem& item);
void from_json(const nlohmann::json& j, StoreItemsConfig& config);
