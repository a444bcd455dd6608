#pragma once

#include <string>

#include "engine/Ref.h"
#include "progression/store/StoreItemsConfig.h"
#include "screens/navigation/UILayer.h"

class UITabController;

// The equipment shop: one carousel tab per gear type (rackets, shoes).
class EquipmentShopLayer : public UILayer {
 public:
  // The gear type whose tab the shop opens on.
  StoreItemsConfig::StoreItem::ItemType itemType = StoreItemsConfig::StoreItem::ItemType::New;
  engine::Ref<UITabController> tabController;

  // The shop named `name` with its racket and shoe tabs under root (hidden).
  static engine::Ref<EquipmentShopLayer> Build(const engine::Ref<engine::GameObject>& root, const std::string& name);

  // Opens the shop on the first tab of that item type and pushes it, activated. False when no
  // navigation is current.
  bool Show(StoreItemsConfig::StoreItem::ItemType type);
};
