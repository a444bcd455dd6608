/*
 * Checks that Show keeps the item type, replaces the visible screen and reports a missing
 * navigation. The shop is a bare component without a tab controller, so the choice of tab is not
 * covered.
 */
#include "progression/store/EquipmentShopLayer.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/testing/EngineTest.h"
#include "screens/navigation/NavigationManager.h"

namespace {

using ItemType = StoreItemsConfig::StoreItem::ItemType;

class EquipmentShopLayerTest : public engine::testing::EngineTest {};

TEST_F(EquipmentShopLayerTest, ShowKeepsTheItemTypeAndPushesTheShopInPlaceOfTheScreen) {
  for (ItemType type : {ItemType::Racket, ItemType::Shoe}) {
    // Each type starts from a reset engine, so the navigation and screens of the racket pass
    // cannot affect the shoe pass.
    engine::Runtime::Reset();
    auto navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    auto menu = engine::GameObject::Create("Menu");
    navigation->Push(menu, true);
    auto shop = engine::GameObject::Create("EquipmentShop");
    auto layer = shop->AddComponent<EquipmentShopLayer>();
    shop->SetActive(false);

    EXPECT_TRUE(layer->Show(type));
    EXPECT_EQ(layer->itemType, type);
    EXPECT_EQ(navigation->TopLayer(), shop);
    EXPECT_FALSE(navigation->history.back().isModal);
    EXPECT_TRUE(shop->activeSelf());
    // The menu is hidden here, whereas under the modally pushed currency store it stays active.
    EXPECT_FALSE(menu->activeSelf());
  }
}

TEST_F(EquipmentShopLayerTest, ShowWithoutNavigationReportsIt) {
  auto shop = engine::GameObject::Create("EquipmentShop");
  auto layer = shop->AddComponent<EquipmentShopLayer>();
  shop->SetActive(false);
  engine::LogCapture log;
  EXPECT_FALSE(layer->Show(ItemType::Shoe));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "EquipmentShopLayer.Show: no navigation"));
  // Show returns before the push, which is what would activate the shop.
  EXPECT_FALSE(shop->activeSelf());
}

}  // namespace
