#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/store/StoreItemsConfig.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One tile of the equipment carousel: the item's name, preview and, unless it is free or owned,
// its price with the mark of its currency.
class UIShopItem : public engine::Component {
 public:
  static constexpr const char* kTypeName = "UIShopItem";

  engine::Ref<ui::Label> price;
  engine::Ref<ui::Label> name;
  engine::Ref<ui::Sprite> sprite;
  engine::Ref<engine::GameObject> cash;
  engine::Ref<engine::GameObject> coin;
  engine::Ref<engine::GameObject> priceObject;

  static engine::Ref<UIShopItem> Build(const engine::Ref<engine::GameObject>& parent, const std::string& objectName);
  void SetShopItem(const StoreItemsConfig::StoreItem& item);
};
