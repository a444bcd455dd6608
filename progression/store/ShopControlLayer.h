#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/store/StoreItemsConfig.h"

namespace ui {
class ScrollView;
class Table;
}  // namespace ui
class ShopItemButton;

// One grid page of the item shop: a tile per item of its type (New: the new items of every type),
// the item list chosen once; tiles are created on demand, named 00000, 00001, ..., and reused.
class ShopControlLayer : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ShopControlLayer";

  StoreItemsConfig::ItemType type = StoreItemsConfig::ItemType::New;
  engine::Ref<ui::Table> grid;
  engine::Ref<ui::ScrollView> view;
  std::vector<engine::Ref<ShopItemButton>> shopItems;
  bool isAligned = false;

  const std::vector<const StoreItemsConfig::StoreItem*>& activeItemList();
  void GeneratePage();
  void InitialiseButton(const engine::Ref<ShopItemButton>& button, const StoreItemsConfig::StoreItem* item);

  void OnEnable() override;
  void Update() override;

 private:
  std::optional<std::vector<const StoreItemsConfig::StoreItem*>> activeItemList_;
};
