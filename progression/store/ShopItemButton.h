#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/store/StoreItemsConfig.h"

namespace ui {
class Sprite;
}
class PriceTag;

// One tile of the item shop's grid: it buys its item at once after the checks, records it by the
// item's name, and for a stockpilable item owned already offers to buy more or use one.
class ShopItemButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ShopItemButton";

  engine::Ref<ui::Sprite> displaySprite;
  engine::Ref<engine::GameObject> ownedLabel;
  engine::Ref<PriceTag> priceTag;
  std::optional<StoreItemsConfig::StoreItem> myItem;

  static engine::Ref<ShopItemButton> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

  void Init(const StoreItemsConfig::StoreItem& item);
  void UpdateButtonStatus();
  void ClickToBuyItem();
  bool HasMoneyToBuyItem() const;
  // Records the item, then takes its price; false (nothing charged, an error shown) when the
  // inventory cannot be written.
  bool BuyItem();
  void SpendItemCost();
  // False when the inventory cannot be written.
  bool ObtainItem();
};
