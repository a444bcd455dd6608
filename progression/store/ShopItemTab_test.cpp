// The equipment shop's carousel: Buy, Use and Using on the main button, the bars, and the currency
// store of the item's own currency when money is short.

#include "progression/store/ShopItemTab.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "progression/store/EquipmentShopLayer.h"
#include "progression/store/PlayerInventory.h"
#include "progression/store/StoreItemsConfig.h"
#include "progression/store/UIShopItem.h"
#include "progression/testing/CountingFileStore.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/UITabButton.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using StoreItem = StoreItemsConfig::StoreItem;
using ItemType = StoreItem::ItemType;

// The id goes into previewSpriteName, and the tests below ask the inventory about that id:
// "paddle2", not "Spin".
StoreItem Item(const char* name, const char* id, ItemType type, int cost, CurrencyType currency, float topspin) {
  StoreItem item;
  item.name = name;
  item.previewSpriteName = id;
  item.type = type;
  item.cost = cost;
  item.currency = currency;
  item.topspinMult = topspin;
  return item;
}

// Gives each test a shop with three rackets and one shoe, a navigation stack, a dialog, and a
// currency store replaced by a recorder.
class ShopItemTabTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    auto catalogue = std::make_shared<StoreItemsConfig>();
    // The prices cover the branches of the main button: a free default, 500 in coins and 50 in the
    // other currency.
    catalogue->storeItems = {Item("Basic", "paddle1", ItemType::Racket, 0, CurrencyType::coins, 1.0f),
                             Item("Spin", "paddle2", ItemType::Racket, 500, CurrencyType::coins, 2.0f),
                             Item("Pro", "paddle3", ItemType::Racket, 50, CurrencyType::zbdollars, 3.0f),
                             Item("Runner", "shoe1", ItemType::Shoe, 0, CurrencyType::coins, 0.0f)};
    // The default mark lets these two count as in use with no purchase recorded.
    catalogue->storeItems[0].defaultItem = true;
    catalogue->storeItems[3].defaultItem = true;
    StoreItemsConfig::SetInstance(catalogue);
    navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    // The menu forms the bottom of the stack, with the shop and dialogs layered above it.
    navigation->Push(engine::GameObject::Create("Menu"), true);
    auto dialogObject = engine::GameObject::Create("TableTennisDialog");
    dialog = dialogObject->AddComponent<TableTennisDialog>();
    dialog->dialogSceneObject = dialogObject;
    dialog->textLabel = engine::GameObject::Create("Text")->AddComponent<ui::Label>();
    // Notes the requested currency instead of opening a store, so tests can check both which store
    // was asked for and in what order.
    Seam<TableTennisDialog::CurrencyStoreOpener>::Emplace([this](CurrencyType currency, std::function<void(bool)>) {
      opened.push_back(currency);
      return true;
    });
    shop = EquipmentShopLayer::Build(engine::GameObject::Create("Root"), "EquipmentShop");
  }
  void TearDown() override {
    // The opener captures this fixture and the catalogue is a shared instance, so both are reset
    // before they can reach a later test.
    Seam<TableTennisDialog::CurrencyStoreOpener>::Reset();
    StoreItemsConfig::ResetInstance();
    SavedPlayerTest::TearDown();
  }
  engine::Ref<ShopItemTab> Rackets() const { return shop->tabController->tabs[0].layer->GetComponent<ShopItemTab>(); }
  void Open(ItemType type) {
    // A failed ASSERT here leaves this helper but not the calling test, which would carry on.
    ASSERT_TRUE(shop->Show(type));
    // Stepped twice so that Start can build the tiles and Update can centre the used one before a
    // test reads the tab.
    engine::Runtime::Step();
    engine::Runtime::Step();
  }
  PlayerModel& model() { return ZbPlayerSettings::instance().Model(); }

  engine::Ref<NavigationManager> navigation;
  engine::Ref<TableTennisDialog> dialog;
  engine::Ref<EquipmentShopLayer> shop;
  std::vector<CurrencyType> opened;
};

TEST_F(ShopItemTabTest, TheMainButtonReadsUsingUseOrBuyForTheCentredItem) {
  model().coins = 1000;
  Open(ItemType::Racket);
  auto tab = Rackets();
  ASSERT_EQ(tab->tiles.size(), 3u);
  EXPECT_EQ(shop->tabController->activeTab, shop->tabController->tabs[0].button);
  // The default racket, never bought, is in use while nothing is equipped.
  EXPECT_EQ(tab->buttonLabel->text(), "Using");
  EXPECT_EQ(tab->button->spriteName(), "button-plastic-green");
  // The second racket: not owned, its price shown; buying asks first.
  tab->OnClickOnItem(tab->tiles[1]->gameObject());
  // The click just centres the tile; the step runs the Update that makes it the active item and
  // changes the button's text.
  engine::Runtime::Step();
  EXPECT_EQ(tab->buttonLabel->text(), "Buy");
  EXPECT_TRUE(tab->tiles[1]->priceObject->activeSelf());
  tab->OnButton();
  EXPECT_EQ(dialog->textLabel->text(), "Buy Spin for 500 Coins?");
  EXPECT_EQ(navigation->TopLayer(), dialog->gameObject());
  // Answers the question by calling its handler directly: 1000 coins less 500 leaves 500, and the
  // bought racket is equipped at once.
  tab->OnBuyItemDialog(true);
  EXPECT_EQ(model().coins, 500);
  EXPECT_EQ(tab->buttonLabel->text(), "Using");
  EXPECT_FALSE(tab->tiles[1]->priceObject->activeSelf());
  // The default racket now reads Use, and using it equips it again.
  tab->OnClickOnItem(tab->tiles[0]->gameObject());
  engine::Runtime::Step();
  EXPECT_EQ(tab->buttonLabel->text(), "Use");
  // The default racket is owned but not in use now, so the button equips it without asking or
  // charging.
  tab->OnButton();
  EXPECT_EQ(tab->buttonLabel->text(), "Using");
  EXPECT_TRUE(opened.empty());
}

TEST_F(ShopItemTabTest, ARacketTheInventoryRefusesIsNeitherChargedNorEquipped) {
  // Saves go to the plain file store, which refuses the inventory's.
  ConfigBase::instance().cloudSyncType = ConfigBase::ZbFileIOCloudSyncTypes::ZbSaveLocalOnly;
  auto store = std::make_shared<CountingFileStore>();
  // Just the inventory's file name is refused, which makes recording the purchase the step that
  // fails.
  store->refused = {PlayerInventory::kFilename};
  engine::Services::Put<ZbFileIO>(store);
  model().coins = 1000;
  Open(ItemType::Racket);
  auto tab = Rackets();
  tab->OnClickOnItem(tab->tiles[1]->gameObject());
  engine::Runtime::Step();
  tab->OnButton();
  tab->OnBuyItemDialog(true);
  // A refused purchase must leave all three unchanged: the coins, the ownership and the equipped
  // racket.
  EXPECT_EQ(model().coins, 1000);
  EXPECT_FALSE(PlayerInventory::instance().isOwned("paddle2"));
  EXPECT_NE(ZbPlayerSettings::instance().IdOfUsedItem(static_cast<int>(ItemType::Racket)), "paddle2");
  EXPECT_EQ(tab->buttonLabel->text(), "Buy");
  EXPECT_EQ(dialog->textLabel->text(), "The item could not be bought. Nothing was charged.");
  // The dialog is still on top because the question is popped before the failure message is
  // pushed.
  EXPECT_EQ(navigation->TopLayer(), dialog->gameObject());
}

TEST_F(ShopItemTabTest, TooLittleMoneyOpensTheStoreOfTheItemsOwnCurrency) {
  model().coins = 10;
  model().zarboDollars = 1;
  Open(ItemType::Racket);
  auto tab = Rackets();
  // Tile 0 is left out since the default racket is in use and costs nothing. The others are out of
  // reach: 10 coins against 500, and 1 against 50 in the other currency.
  for (size_t tile : {size_t{1}, size_t{2}}) {
    tab->OnClickOnItem(tab->tiles[tile]->gameObject());
    engine::Runtime::Step();
    tab->OnButton();
  }
  // The order matters as well as the content, since the recorder appends one entry per button
  // press.
  EXPECT_EQ(opened, (std::vector<CurrencyType>{CurrencyType::coins, CurrencyType::zbdollars}));
  EXPECT_EQ(model().coins, 10);
}

TEST_F(ShopItemTabTest, ThePowerBarRunsFromAFifthForTheWeakestToFullForTheStrongest) {
  Open(ItemType::Racket);
  auto tab = Rackets();
  // The multipliers 1, 2 and 3 spread evenly from 0.2 to 1.0: the middle one gives 0.2 + 0.8 * (2
  // - 1) / (3 - 1) = 0.6.
  const float expected[] = {0.2f, 0.6f, 1.0f};
  for (size_t i = 0; i < 3; ++i) {
    // For the first tile, already active, the click also runs the main button; that racket is in
    // use, so it just refreshes.
    tab->OnClickOnItem(tab->tiles[i]->gameObject());
    engine::Runtime::Step();
    EXPECT_EQ(tab->sliders[0].label->text(), "Power");
    EXPECT_NEAR(tab->sliders[0].progress->fillAmount(), expected[i], 0.05f) << i;
    // A racket fills one bar, so the second one is expected to be hidden.
    EXPECT_FALSE(tab->sliders[1].parent->activeSelf());
  }
  // The shoes' tab: its only shoe reads Speed.
  navigation->Pop(false, true);
  Open(ItemType::Shoe);
  auto shoes = shop->tabController->tabs[1].layer->GetComponent<ShopItemTab>();
  EXPECT_EQ(shop->tabController->activeTab, shop->tabController->tabs[1].button);
  ASSERT_EQ(shoes->tiles.size(), 1u);
  EXPECT_EQ(shoes->sliders[0].label->text(), "Speed");
}

}  // namespace
