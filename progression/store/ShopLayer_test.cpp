// The item shop's grid: tiles made once and reused, the owned mark, and the checks of a tile's
// click (already owned, not enough money in the price's own currency, buy more or use one).

#include "progression/store/ShopLayer.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/store/PlayerInventory.h"
#include "progression/store/PriceTag.h"
#include "progression/store/ShopControlLayer.h"
#include "progression/store/ShopItemButton.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/UITabButton.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"

namespace {

using StoreItem = StoreItemsConfig::StoreItem;
using ItemType = StoreItem::ItemType;

// The id is made different from the name ("Cap" gets "id-Cap"), so an ownership check that
// succeeds with the plain name shows that a tile records purchases by name.
StoreItem Item(const char* name, ItemType type, int cost, CurrencyType currency) {
  StoreItem item;
  item.name = name;
  item.previewSpriteName = std::string("id-") + name;
  item.type = type;
  item.cost = cost;
  item.currency = currency;
  return item;
}

// Each test gets a fresh catalogue of two foods and one special, a menu at the bottom of the
// navigation stack, a dialog whose labels can be read, and a shop that is built but not yet
// opened.
class ShopLayerTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    auto catalogue = std::make_shared<StoreItemsConfig>();
    // Only food may be owned more than once; the cap is therefore refused on a second click, while
    // the banana leads to the offer to buy more or use one.
    catalogue->stockpilableItems = {ItemType::Food};
    catalogue->storeItems = {Item("Banana", ItemType::Food, 6, CurrencyType::coins),
                             Item("Shake", ItemType::Food, 4, CurrencyType::zbdollars),
                             Item("Cap", ItemType::Special, 30, CurrencyType::coins)};
    catalogue->storeItems[0].energyGain = 5.0f;
    StoreItemsConfig::SetInstance(catalogue);
    EnergyControlConfig::SetInstance(std::make_shared<EnergyControlConfig>());
    navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    navigation->Push(engine::GameObject::Create("Menu"), true);
    auto dialogObject = engine::GameObject::Create("TableTennisDialog");
    dialog = dialogObject->AddComponent<TableTennisDialog>();
    // The dialog is wired by hand, with the object it sits on as its own scene object, so the
    // tests can read the header and text a click leaves behind.
    dialog->dialogSceneObject = dialogObject;
    dialog->headerLabel = engine::GameObject::Create("Header")->AddComponent<ui::Label>();
    dialog->textLabel = engine::GameObject::Create("Text")->AddComponent<ui::Label>();
    Seam<TableTennisDialog::CurrencyStoreOpener>::Emplace([this](CurrencyType currency, std::function<void(bool)>) {
      opened.push_back(currency);
      return true;
    });
    shop = ShopLayer::Build(engine::GameObject::Create("Root"), "ItemShop");
  }
  void TearDown() override {
    Seam<TableTennisDialog::CurrencyStoreOpener>::Reset();
    StoreItemsConfig::ResetInstance();
    EnergyControlConfig::ResetInstance();
    SavedPlayerTest::TearDown();
  }
  // A type without a page gives an empty reference, and the callers use the result unchecked, so
  // ask only for types the shop builds a page for.
  engine::Ref<ShopControlLayer> Page(ItemType type) const {
    for (const auto& page : shop->pages) {
      if (page.itemType == type) return page.page;
    }
    return {};
  }
  // The tab is chosen before the push, because the shop reads the choice as it opens. The frame
  // that follows gives the page time to fill; the tests look at its tiles straight after.
  void OpenOn(ItemType type) {
    for (const auto& page : shop->pages) {
      if (page.itemType == type) shop->mTabController->activeTab = page.button;
    }
    navigation->Push(shop->gameObject(), true);
    engine::Runtime::Step();
  }
  PlayerModel& model() { return ZbPlayerSettings::instance().Model(); }

  engine::Ref<NavigationManager> navigation;
  engine::Ref<TableTennisDialog> dialog;
  engine::Ref<ShopLayer> shop;
  std::vector<CurrencyType> opened;
};

// The same page is held across both openings: two foods must still mean two tiles, where adding
// tiles at each opening would give four.
TEST_F(ShopLayerTest, APageShownAgainRefillsTheTilesItHas) {
  OpenOn(ItemType::Food);
  auto food = Page(ItemType::Food);
  ASSERT_EQ(food->shopItems.size(), 2u);
  // A tile's object is named after its position, padded to five digits.
  EXPECT_EQ(food->shopItems[0]->gameObject()->name(), "00000");
  EXPECT_EQ(food->shopItems[1]->gameObject()->name(), "00001");
  navigation->Pop(false, true);
  OpenOn(ItemType::Food);
  EXPECT_EQ(food->shopItems.size(), 2u);
}

// Pushed with no tab chosen, the shop opens on its first tab with its page shown, not on a strip
// of tabs over nothing; a tab chosen before the push still wins.
TEST_F(ShopLayerTest, PushedWithoutATabItOpensOnItsFirstTab) {
  ASSERT_FALSE(shop->mTabController->tabs.empty());
  navigation->Push(shop->gameObject(), true);
  engine::Runtime::Step();
  const auto& first = shop->mTabController->tabs.front();
  EXPECT_EQ(shop->mTabController->activeTab, first.button);
  // The layer is checked before it is used, so a tab without a page fails here and does not crash
  // on the next line.
  ASSERT_TRUE(first.layer);
  EXPECT_TRUE(first.layer->activeInHierarchy());
  for (size_t i = 1; i < shop->mTabController->tabs.size(); ++i) {
    EXPECT_FALSE(shop->mTabController->tabs[i].layer->activeSelf()) << "tab " << i;
  }
  navigation->Pop(false, true);
  OpenOn(ItemType::Special);
  EXPECT_TRUE(Page(ItemType::Special)->gameObject()->activeInHierarchy());
  // The page shown by the first opening has to be hidden again, or two pages would lie over each
  // other.
  EXPECT_FALSE(first.layer->activeSelf());
}

TEST_F(ShopLayerTest, ATilesClickChecksOwnershipAndMoneyInThePricesOwnCurrency) {
  model().coins = 100;
  // No cash but plenty of coins: the shake's price of 4 would be covered by the 70 coins left
  // later, so only a check in the price's own currency can refuse it.
  model().zarboDollars = 0;
  OpenOn(ItemType::Special);
  auto cap = Page(ItemType::Special)->shopItems[0];
  cap->ClickToBuyItem();
  // 100 coins less the cap's 30.
  EXPECT_EQ(model().coins, 70);
  EXPECT_TRUE(PlayerInventory::instance().isOwned("Cap"));
  EXPECT_TRUE(cap->ownedLabel->activeSelf());
  navigation->Pop(false, true);  // the "Congrats" dialog
  cap->ClickToBuyItem();
  EXPECT_EQ(dialog->headerLabel->text(), "Already Owned");
  EXPECT_EQ(dialog->textLabel->text(), "You already own this item.");
  EXPECT_EQ(model().coins, 70);
  // This pop closes the "Already Owned" dialog and the next one the shop itself, so that it can be
  // pushed again on another tab.
  navigation->Pop(false, true);

  // A cash price without cash opens the cash store.
  navigation->Pop(false, true);
  OpenOn(ItemType::Food);
  auto food = Page(ItemType::Food);
  // Tile 1 is the shake, second of the foods in catalogue order.
  food->shopItems[1]->ClickToBuyItem();
  EXPECT_EQ(opened, std::vector<CurrencyType>{CurrencyType::zbdollars});
}

TEST_F(ShopLayerTest, AStockpiledItemOffersToBuyMoreOrUseOne) {
  // Exactly two bananas at 6 coins each: the balance goes 12, 6, 0, and the third attempt finds
  // nothing left.
  model().coins = 12;
  model().energy = 50;
  OpenOn(ItemType::Food);
  auto banana = Page(ItemType::Food)->shopItems[0];
  banana->ClickToBuyItem();
  navigation->Pop(false, true);
  EXPECT_TRUE(banana->priceTag->gameObject()->activeSelf());  // stockpilable: the price stays
  banana->ClickToBuyItem();
  EXPECT_EQ(dialog->textLabel->text(), "You already own 1 Banana. (Dismiss using top corner cancel button)");
  // Accepting the offer makes the purchase itself, with no further click on the tile.
  dialog->OnOk();  // "Buy more"
  navigation->Pop(false, true);
  EXPECT_EQ(PlayerInventory::instance().GetNumberOfItemsOwned("Banana"), 2);
  EXPECT_EQ(model().coins, 0);
  // With too little money the store opens instead of the offer.
  banana->ClickToBuyItem();
  // One entry in the list also shows that neither of the two paid purchases asked for the store.
  EXPECT_EQ(opened, std::vector<CurrencyType>{CurrencyType::coins});
  // A balance equal to the price is enough, so the offer returns, now with the plural for two
  // bananas.
  model().coins = 6;
  banana->ClickToBuyItem();
  EXPECT_EQ(dialog->textLabel->text(), "You already own 2 Bananas. (Dismiss using top corner cancel button)");
  dialog->OnCancel();  // "Use item", with the bar full
  EXPECT_EQ(PlayerInventory::instance().GetNumberOfItemsOwned("Banana"), 1);
  // The 50 set at the start plus the banana's gain of 5; the stock falls from 2 to 1 in the same
  // step.
  EXPECT_FLOAT_EQ(model().energy, 55.0f);
  EXPECT_EQ(dialog->textLabel->text(), "Congrats! You used a Banana");
}

}  // namespace
