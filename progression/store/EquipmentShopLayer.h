#pragma once

#include "progression/store/StoreItemsConfig.h"
#include "screens/navigation/UILayer.h"

// The equipment shop: one tab per gear type.
class EquipmentShopLayer : public UILayer {
 public:
  // The gear type whose tab the shop opens on (read by the tab controller when it is active).
  StoreItemsConfig::StoreItem::ItemType itemType = StoreItemsConfig::StoreItem::ItemType::New;

  // Opens the shop on the tab of that item type and pushes it, activated. False when no
  // navigation is current.
  bool Show(StoreItemsConfig::StoreItem::ItemType type);
};
