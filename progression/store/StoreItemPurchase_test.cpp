/*
 * Checks that purchases from the racket carousel, the shop tiles and the trainer button debit the
 * right balance, record the item and leave no trace when they fail. A file store that counts
 * writes and can refuse them by file name stands under the saves, so a test can tell a purchase
 * that was never attempted from one that was undone. The player's balances, the inventory and the
 * catalogue are shared instances, set up anew for each test. The last two tests cover using food
 * and equipping, and the rules that select items.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/BuyTrainerButton.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/WalletManager.h"
#include "progression/store/PlayerInventory.h"
#include "progression/store/ShopItemButton.h"
#include "progression/store/StoreItemsConfig.h"
#include "progression/testing/CountingFileStore.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"

namespace {

using StoreItem = StoreItemsConfig::StoreItem;
using ItemType = StoreItem::ItemType;

// Name and id are separate here, as in "Spin" and "paddle2", because the ways of buying differ in
// which one they record.
StoreItem Item(const char* name, const char* id, ItemType type, int cost, CurrencyType currency) {
  StoreItem item;
  item.name = name;
  item.previewSpriteName = id;
  item.type = type;
  item.cost = cost;
  item.currency = currency;
  return item;
}

// The catalogue holds a racket for each of the three currencies, a free default racket and one
// food that can be stockpiled.
class StoreItemPurchaseTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    // The fixture keeps its own reference to the store, through which the tests count writes and
    // switch refusals on and off.
    engine::Services::Put<ZbFileIO>(store);
    auto catalogue = std::make_shared<StoreItemsConfig>();
    catalogue->stockpilableItems = {ItemType::Food};
    catalogue->storeItems = {Item("Basic", "paddle1", ItemType::Racket, 0, CurrencyType::coins),
                             Item("Spin", "paddle2", ItemType::Racket, 500, CurrencyType::coins),
                             Item("Pro", "paddle3", ItemType::Racket, 50, CurrencyType::zbdollars),
                             Item("Gold", "paddle4", ItemType::Racket, 20, CurrencyType::diamonds),
                             Item("Bar", "food-bar", ItemType::Food, 20, CurrencyType::coins)};
    // The default flag alone makes this racket owned; it never enters the inventory.
    catalogue->storeItems[0].defaultItem = true;
    catalogue->storeItems[4].energyGain = 10.0f;
    StoreItemsConfig::SetInstance(catalogue);
    EnergyControlConfig::SetInstance(std::make_shared<EnergyControlConfig>());
  }
  void TearDown() override {
    StoreItemsConfig::ResetInstance();
    SavedPlayerTest::TearDown();
  }
  // The id must be in the catalogue, as the result is used unchecked. The reference is to the
  // catalogue's own entry, so its address can be compared with what the selection calls return.
  const StoreItem& item(const char* id) { return *StoreItemsConfig::instance()->FindItemWithId(id); }
  PlayerModel& model() { return ZbPlayerSettings::instance().Model(); }
  // Sets the fields directly and asks for no save, so preparing a case does not disturb the write
  // counts.
  void Balances(int coins, int dollars, int diamonds) {
    model().coins = coins;
    model().zarboDollars = dollars;
    model().diamonds = diamonds;
  }

  std::shared_ptr<CountingFileStore> store = std::make_shared<CountingFileStore>();
};

TEST_F(StoreItemPurchaseTest, BuyingRecordsTheIdAndDebitsTheItemsOwnCurrency) {
  const struct {
    const char* id;
    // The balances expected afterwards, starting from 1000, 100 and 100: only the item's own
    // currency falls, as in 1000 - 500, 100 - 50 and 100 - 20.
    int coins, dollars, diamonds;
  } cases[] = {{"paddle2", 500, 100, 100}, {"paddle3", 1000, 50, 100}, {"paddle4", 1000, 100, 80}};
  for (const auto& c : cases) {
    // Refilled for each case, so one purchase cannot affect the next.
    Balances(1000, 100, 100);
    EXPECT_FALSE(item(c.id).IsOwned()) << c.id;
    EXPECT_TRUE(item(c.id).Buy()) << c.id;
    EXPECT_TRUE(item(c.id).IsOwned()) << c.id;
    EXPECT_TRUE(PlayerInventory::instance().isOwned(c.id)) << "kept by id";
    EXPECT_EQ(model().coins, c.coins) << c.id;
    EXPECT_EQ(model().zarboDollars, c.dollars) << c.id;
    EXPECT_EQ(model().diamonds, c.diamonds) << c.id;
  }
  EXPECT_TRUE(item("paddle1").IsOwned()) << "a default item is owned without buying";
  EXPECT_FALSE(PlayerInventory::instance().isOwned("paddle1"));
}

TEST_F(StoreItemPurchaseTest, AShortBalanceLeavesBalanceAndInventoryUnchanged) {
  const struct {
    const char* id;
    // The balances before the attempt. Each is one short of the price in the item's currency (499
    // of 500, 49 of 50, 19 of 20) and ample in the others, so a check against the wrong currency
    // would let the purchase through.
    int coins, dollars, diamonds;
  } cases[] = {{"paddle2", 499, 1000, 1000}, {"paddle3", 1000, 49, 1000}, {"paddle4", 1000, 1000, 19}};
  PlayerInventory::instance();  // the first start's file is written
  for (const auto& c : cases) {
    Balances(c.coins, c.dollars, c.diamonds);
    // Counted after the balances are set and just before the attempt, so any difference comes from
    // the purchase.
    const int inventoryWrites = store->WritesOf(PlayerInventory::kFilename);
    const int playerWrites = store->WritesOf(ZbPlayerSettings::PlayerFilename);
    EXPECT_FALSE(item(c.id).Buy()) << c.id;
    EXPECT_FALSE(item(c.id).IsOwned()) << c.id;
    EXPECT_EQ(model().coins, c.coins);
    EXPECT_EQ(model().zarboDollars, c.dollars);
    EXPECT_EQ(model().diamonds, c.diamonds);
    // Neither file may be written: the balance is checked before the item is recorded, not
    // recorded and then taken back.
    EXPECT_EQ(store->WritesOf(PlayerInventory::kFilename), inventoryWrites) << c.id;
    EXPECT_EQ(store->WritesOf(ZbPlayerSettings::PlayerFilename), playerWrites) << c.id;
  }
}

// Each purchase records the item before the money goes: an inventory that refuses the write
// charges nothing and says so; the same purchase goes through once the inventory takes it.
TEST_F(StoreItemPurchaseTest, ARefusedInventoryWriteChargesNothingAndReportsTheFailure) {
  // Saves go to the plain file store, whose refusals this store makes.
  ConfigBase::instance().cloudSyncType = ConfigBase::ZbFileIOCloudSyncTypes::ZbSaveLocalOnly;
  // The tile and the trainer report their outcome in a dialog, which needs a navigation stack with
  // a screen under it and labels to read.
  auto navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
  navigation->Push(engine::GameObject::Create("Menu"), true);
  auto dialogObject = engine::GameObject::Create("TableTennisDialog");
  auto dialog = dialogObject->AddComponent<TableTennisDialog>();
  dialog->dialogSceneObject = dialogObject;
  dialog->headerLabel = engine::GameObject::Create("Header")->AddComponent<ui::Label>();
  dialog->textLabel = engine::GameObject::Create("Text")->AddComponent<ui::Label>();
  const auto root = engine::GameObject::Create("Root");
  auto tile = ShopItemButton::Build(root, "Tile");
  auto trainer = BuyTrainerButton::Build(root, "Trainer", {0, 0, 0});
  const std::string trainerName = PlayerInventory::NameOf(PlayerInventory::Item::Trainer);

  const struct {
    const char* what;
    std::string owned;          // the inventory's name for it
    // Called twice in each case, first with the inventory refusing and then with it accepting, so
    // it has to prepare everything it needs each time.
    std::function<bool()> buy;  // the purchase's own answer, true where it gives none
    bool failureDialog, congratsDialog;
    int coins, dollars, diamonds;  // after the purchase that goes through
  } cases[] = {
      {"a carousel racket in coins", "paddle2", [&] { return item("paddle2").Buy(); }, false, false, 500, 100, 100},
      {"a carousel racket in diamonds", "paddle4", [&] { return item("paddle4").Buy(); }, false, false, 1000, 100, 80},
      {"a shop tile in cash", "Pro",
       [&] {
         // One tile serves both shop cases, so it is given its item before each purchase.
         tile->Init(item("paddle3"));
         return tile->BuyItem();
       },
       true, true, 1000, 50, 100},
      {"a stockpiled shop tile", "Bar",
       [&] {
         tile->Init(item("food-bar"));
         return tile->BuyItem();
       },
       true, true, 980, 100, 100},
      {"the trainer", trainerName,
       [&] {
         navigation->Push(engine::GameObject::Create("Hire Trainer"), true);  // the question it answers
         // The true is the player's yes to the question; the call gives no result, so the case
         // returns true itself.
         trainer->OnBuy(true);
         return true;
       },
       true, false, 1000, 80, 100},
  };
  for (const auto& c : cases) {
    Balances(1000, 100, 100);
    // Only the inventory's file is refused. The player's file would still accept a write, so an
    // unchanged count there proves that no debit was saved.
    store->refused = {PlayerInventory::kFilename};
    // Cleared so that a message left by the case before cannot pass for this one's.
    dialog->headerLabel->SetText("");
    const int playerWrites = store->WritesOf(ZbPlayerSettings::PlayerFilename);
    const bool answer = c.buy();
    // The trainer's case answers true whatever happened, so its failure is judged by the
    // inventory, the balances and the dialog.
    if (c.owned != trainerName) {
      EXPECT_FALSE(answer) << c.what;
    }
    EXPECT_FALSE(PlayerInventory::instance().isOwned(c.owned)) << c.what;
    EXPECT_EQ(model().coins, 1000) << c.what;
    EXPECT_EQ(model().zarboDollars, 100) << c.what;
    EXPECT_EQ(model().diamonds, 100) << c.what;
    EXPECT_EQ(store->WritesOf(ZbPlayerSettings::PlayerFilename), playerWrites) << c.what << ": no balance saved";
    // The carousel purchases open no dialog; their false result is the whole report.
    if (c.failureDialog) {
      EXPECT_EQ(dialog->headerLabel->text(), "Purchase failed") << c.what;
      navigation->Pop(false, true);
    }

    // The balances are not refilled for the second attempt: it starts from the full amounts only
    // because the refused one charged nothing. The stockpiled tile then goes from 1000 to 980
    // coins.
    store->refused.clear();
    EXPECT_TRUE(c.buy()) << c.what;
    EXPECT_TRUE(PlayerInventory::instance().isOwned(c.owned)) << c.what;
    EXPECT_EQ(model().coins, c.coins) << c.what;
    EXPECT_EQ(model().zarboDollars, c.dollars) << c.what;
    EXPECT_EQ(model().diamonds, c.diamonds) << c.what;
    if (c.congratsDialog) {
      EXPECT_EQ(dialog->headerLabel->text(), "Congrats") << c.what;
      // Closes the dialog so the next case starts from the same stack.
      navigation->Pop(false, true);
    }
  }
  // The trainer is the last case, and its mark appears once the purchase has gone through.
  EXPECT_TRUE(trainer->hired->activeSelf());
}

// Two bars at 20 coins take the balance from 100 to 60, and both count under the same id.
TEST_F(StoreItemPurchaseTest, FoodStockpilesAndApplyingItGainsItsEnergy) {
  Balances(100, 0, 0);
  EXPECT_TRUE(item("food-bar").Buy());
  EXPECT_TRUE(item("food-bar").Buy());
  EXPECT_EQ(PlayerInventory::instance().GetNumberOfItemsOwned("food-bar"), 2);
  EXPECT_EQ(model().coins, 60);

  // The clock is held at one moment, so no energy comes back with time between setting the value
  // and reading it. The offset is given in seconds, at ten million ticks each.
  const engine::ScopedWallClock clock(engine::WallClock::kUnixEpochTicks + 1'773'144'000LL * 10'000'000);
  ZbPlayerSettings::instance().SetEnergy(12.0f, engine::WallClock::LocalNowTicks());
  // Applying goes by the item's name, though the purchases above were recorded by id. The 12 set
  // before plus the bar's 10 gives 22.
  StoreItemsConfig::instance()->ApplyItem("Bar");
  EXPECT_FLOAT_EQ(EnergyManager::instance()->GetCurrentEnergyValue(), 22.0f);
  // An unknown name changes nothing and raises no error.
  StoreItemsConfig::instance()->ApplyItem("No such item");
  EXPECT_FLOAT_EQ(EnergyManager::instance()->GetCurrentEnergyValue(), 22.0f);
}

TEST_F(StoreItemPurchaseTest, UsingEquipsTheIdAndTheSelectionRulesPickByTypeOrIteration) {
  item("paddle3").Use();
  // The equipped id is kept per item type, under the type's number.
  EXPECT_EQ(ZbPlayerSettings::instance().IdOfUsedItem(static_cast<int>(ItemType::Racket)), "paddle3");
  EXPECT_EQ(StoreItemsConfig::instance()->GetUsedItem(ItemType::Racket), &item("paddle3"));

  auto config = StoreItemsConfig::instance();
  // One racket is marked as added in the current iteration and the bar in a later one that is not
  // yet on sale; the other entries keep their default and are not picked as new.
  config->currentIteration = 2;
  config->storeItems[2].addedAtIteration = 2;
  config->storeItems[4].addedAtIteration = 3;
  config->storeItems[4].isAvailable = false;
  const auto rule = config->GetAcceptItemResolver(ItemType::New);
  // The second argument says whether unavailable items are let in: false gives the racket alone,
  // true adds the bar, in catalogue order.
  EXPECT_EQ(config->GetItemsSubset(*rule, false), (std::vector<const StoreItem*>{&item("paddle3")}));
  EXPECT_EQ(config->GetItemsSubset(*rule, true), (std::vector<const StoreItem*>{&item("paddle3"), &item("food-bar")}));
  // The bar is the only food and is unavailable, so the list is empty, while the four rackets are
  // all found.
  EXPECT_EQ(config->GetItemsForType(ItemType::Food, false).size(), 0u);
  EXPECT_EQ(config->GetItemsForType(ItemType::Racket, true).size(), 4u);
}

}  // namespace
