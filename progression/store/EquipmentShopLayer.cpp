#include "progression/store/EquipmentShopLayer.h"

#include "engine/Log.h"
#include "screens/navigation/NavigationManager.h"

bool EquipmentShopLayer::Show(StoreItemsConfig::StoreItem::ItemType type) {
  itemType = type;
  auto navigation = NavigationManager::instance();
  if (!navigation) {
    engine::Log::Error("EquipmentShopLayer.Show: no navigation");
    return false;
  }
  navigation->Push(gameObject(), true);
  return true;
}
