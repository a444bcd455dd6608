// The pack store in the game's menu scene: the header's "+" opens it, a bought pack credits the
// wallet and the header counts up.

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "core/config/ConfigBase.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "match/setup/MenuParameters.h"
#include "platform/InAppPurchase.h"
#include "platform/local/LocalInAppPurchase.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"
#include "progression/economy/TableTennisCoinController.h"
#include "progression/store/CurrencyPurchaseLayer.h"
#include "progression/store/CurrencyPurchaseTab.h"
#include "progression/store/InAppPurchaseLedger.h"
#include "progression/store/PurchaseBallsTab.h"
#include "progression/store/PurchaseLayer.h"
#include "progression/store/PurchaseResultSymButton.h"
#include "progression/store/RacketShop.h"
#include "progression/store/ShopControlLayer.h"
#include "progression/store/ShopLayer.h"
#include "progression/store/ShopTabButton.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/MenuScene.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/sync/SnapshotSyncManager.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Widget.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The real credit, with receipts taken as verified (the back end's check has its own tests).
class TrustingLedger : public InAppPurchaseLedger {
 public:
  void Verify(const InAppPurchase::InAppObject&, const std::string&, const std::string&, const std::string&,
              std::function<void(InAppPurchase::Verification)> done) override {
    done(InAppPurchase::Verification::Verified);
  }
};

class CurrencyStoreTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
    IInAppPurchaseInternals::SetInstance(std::make_shared<LocalInAppPurchase>((dir.path() / "store.json").string()));
    Seam<InAppPurchase::Ledger>::Emplace<TrustingLedger>();
    LocalSupportMenuInUse()->SetNetworkConnected(true);
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    model.shownMainMenuTutorial = true;
    model.version = 1;
    model.coins = 25;
    ZbPlayerSettings::instance().Save();
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    navigation = TableTennisMainNavigation::instance();
    ASSERT_TRUE(navigation);
    navigation->SetHeader(TableTennisMainNavigation::HeaderType::CoinsCashEnergy);
    engine::Runtime::Step();
  }
  void TearDown() override {
    Seam<InAppPurchase::Ledger>::Emplace<InAppPurchaseLedger>();
    MenuParameters::InitParameters(nullptr);
    engine::Application::CancelQuit();
    SavedPlayerTest::TearDown();
  }
  static Ref<GameObject> Find(const std::string& path) {
    auto found = GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + path);
    EXPECT_TRUE(found) << path;
    return found;
  }
  static void Click(const std::string& path) {
    const auto button = Find(path);
    ASSERT_TRUE(button);
    const engine::Rect r = button->GetComponent<ui::Widget>()->screenRect();
    const engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Began);
    engine::Runtime::Step();
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Ended);
    engine::Runtime::Step();
  }
  std::string Top() const { return navigation->TopLayer() ? navigation->TopLayer()->name() : ""; }

  Ref<TableTennisMainNavigation> navigation;
};

TEST_F(CurrencyStoreTest, ThePlusOnTheCoinCounterOpensThePackStoreWhereABoughtPackCountsTheHeaderUp) {
  Click("Header/Coins/Icon");
  ASSERT_EQ(Top(), MenuScene::kCurrencyStore);
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.02f);
  // The coin tab's first pack, with the store's price.
  const auto price = Find(std::string(MenuScene::kCurrencyStore) + "/Tabs/CoinsTabPage/Table/2/Buy/Label");
  ASSERT_TRUE(price);
  EXPECT_EQ(price->GetComponent<ui::Label>()->text(), "€0.99");
  Click(std::string(MenuScene::kCurrencyStore) + "/Tabs/CoinsTabPage/Table/2/Buy");
  EXPECT_EQ(Top(), "PurchaseLayer");
  const auto counter = navigation->GetCoinControlForCurrency(CurrencyType::coins);
  std::set<std::string> shown;
  for (int i = 0; i < 400 && Top() != navigation->startLayer->name(); ++i) {
    engine::Runtime::Step(0.02f);
    shown.insert(counter->coins->text());
  }
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, 525);
  EXPECT_EQ(ZbPlayerSettings::instance().GetPurchases().size(), 1u);
  EXPECT_EQ(Top(), navigation->startLayer->name());
  for (int i = 0; i < 100; ++i) engine::Runtime::Step(0.02f);
  EXPECT_EQ(counter->coins->text(), "525/100M");
  // It counted up through amounts between the two balances.
  int between = 0;
  for (const std::string& text : shown) {
    const int value = std::atoi(text.c_str());
    between += value > 25 && value < 525;
  }
  EXPECT_GT(between, 0);
}

// A tokens pack: no cloud sync on pause while the purchase screen shows, the tokens count up
// under the diamonds header, and the header shown before comes back.
TEST_F(CurrencyStoreTest, APurchaseHoldsCloudSyncAndCountsTokensUpUnderTheDiamondsHeader) {
  ASSERT_TRUE(SnapshotSyncManager::instance());
  SnapshotSyncManager::instance()->canSync = true;
  navigation->PushCurrencyStore(CurrencyType::diamonds, nullptr);
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.02f);
  Click(std::string(MenuScene::kCurrencyStore) + "/Tabs/TokensTabPage/Table/2/Buy");
  ASSERT_EQ(Top(), "PurchaseLayer");
  EXPECT_FALSE(SnapshotSyncManager::instance()->canSync);
  bool diamondsShown = false;
  bool coinsHeaderDuringTokens = false;
  bool countedUp = false;
  const auto counter = navigation->GetCoinControlForCurrency(CurrencyType::diamonds);
  ASSERT_TRUE(counter);
  for (int i = 0; i < 400 && Top() == "PurchaseLayer"; ++i) {
    engine::Runtime::Step(0.02f);
    if (Top() == "PurchaseLayer") {
      EXPECT_FALSE(SnapshotSyncManager::instance()->canSync);
    }
    const bool diamonds = navigation->GetActiveHeaderType() == TableTennisMainNavigation::HeaderType::Diamonds;
    diamondsShown |= diamonds;
    const int shown = std::atoi(counter->coins->text().c_str());
    countedUp |= shown > 0 && shown < 10;
    coinsHeaderDuringTokens |= !diamonds && shown > 0 && shown < 10;
  }
  EXPECT_TRUE(diamondsShown);
  EXPECT_TRUE(countedUp);
  EXPECT_FALSE(coinsHeaderDuringTokens);
  EXPECT_EQ(navigation->GetActiveHeaderType(), TableTennisMainNavigation::HeaderType::CoinsCashEnergy);
  EXPECT_TRUE(SnapshotSyncManager::instance()->canSync);
  EXPECT_EQ(ZbPlayerSettings::instance().Model().diamonds, 10);
}

}  // namespace

// The item shop's tabs: the clicked tab takes the active colour, the others the disabled one, and
// each tab lists the items of its page.
TEST_F(CurrencyStoreTest, TheItemShopsClickedTabTakesTheActiveColourAndListsItsPagesItems) {
  navigation->PushItemShop(StoreItemsConfig::StoreItem::ItemType::Food);
  engine::Runtime::Step();
  ASSERT_EQ(Top(), "ItemShop");
  Click("ItemShop/SpecialTab");
  const auto colourOf = [](const std::string& tab) {
    return Find("ItemShop/" + tab)->GetComponent<ui::Widget>()->color();
  };
  EXPECT_NEAR(colourOf("SpecialTab").r, 0.74f, 1e-4);
  EXPECT_NEAR(colourOf("FoodTab").r, 0.56f, 1e-4);
  EXPECT_NEAR(colourOf("NewTab").r, 0.56f, 1e-4);
  EXPECT_TRUE(Find("ItemShop/SpecialPage")->activeSelf());
  Click("ItemShop/FoodTab");
  EXPECT_NEAR(colourOf("FoodTab").r, 0.74f, 1e-4);
  EXPECT_NEAR(colourOf("SpecialTab").r, 0.56f, 1e-4);
  for (const char* kind : {"New", "Food"}) {
    const auto tab = Find(std::string("ItemShop/") + kind + "Tab")->GetComponent<ShopTabButton>();
    ASSERT_TRUE(tab);
    const auto items = tab->GetTabItems();
    EXPECT_FALSE(items.empty()) << kind;
    EXPECT_EQ(items, tab->shopLayer->activeItemList()) << kind;
  }
}

// The item shop's coin pack list buys without the purchase screen: the purchase is credited once
// and the purchase screen then shows it and closes, back to the shop.
TEST_F(CurrencyStoreTest, TheItemShopsCoinPackListBuysAPackThatThePurchaseScreenThenShows) {
  navigation->PushItemShop(StoreItemsConfig::StoreItem::ItemType::Food);
  engine::Runtime::Step();
  const auto shop = Find("ItemShop")->GetComponent<ShopLayer>();
  ASSERT_TRUE(shop);
  shop->ShowShopTab();
  engine::Runtime::Step();
  EXPECT_TRUE(Find("ItemShop/CoinsPage")->activeSelf());
  for (const ShopLayer::PageTab& page : shop->pages) EXPECT_FALSE(page.page->gameObject()->activeSelf());
  for (int i = 0; i < 12; ++i) engine::Runtime::Step(0.02f);
  // The coin packs in asset order, with their amounts.
  EXPECT_EQ(Find("ItemShop/CoinsPage/Table/2/Count")->GetComponent<ui::Label>()->text(), "+500 (Coin)");
  EXPECT_EQ(Find("ItemShop/CoinsPage/Table/3/Count")->GetComponent<ui::Label>()->text(), "+3 000 (Coin)");
  shop->ShowTab(ShopLayer::TabEnum::Dollars);
  for (int i = 0; i < 12; ++i) engine::Runtime::Step(0.02f);
  EXPECT_EQ(Find("ItemShop/DollarsPage/Table/2/Count")->GetComponent<ui::Label>()->text(), "+20 (Z$)");
  shop->ShowTab(ShopLayer::TabEnum::Coins);
  engine::Runtime::Step();

  Click("ItemShop/CoinsPage/Table/2");
  bool shown = false;
  for (int i = 0; i < 400; ++i) {
    engine::Runtime::Step(0.02f);
    shown = shown || Top() == "PurchaseLayer";
    if (shown && Top() == "ItemShop") break;
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(Top(), "ItemShop");
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, 525);
  EXPECT_EQ(ZbPlayerSettings::instance().GetPurchases().size(), 1u);
}

// The pack store's like button: it shows the like's coins, opens the page's like and closes the
// store; once the platform reports the like, the reward is paid and the button stays hidden.
TEST_F(CurrencyStoreTest, ThePackStoresLikeButtonOpensTheLikeAndHidesOnceTheLikeWasRewarded) {
  Click("Header/Coins/Icon");
  ASSERT_EQ(Top(), MenuScene::kCurrencyStore);
  engine::Runtime::Step();
  const std::string like = std::string(MenuScene::kCurrencyStore) + "/Like";
  const std::string reward = "+" + std::to_string(ConfigBase::instance().coinsForLike);
  EXPECT_EQ(Find(like + "/Label")->GetComponent<ui::Label>()->text(), reward);
  const int before = LocalSupportMenuInUse()->likeRequests();
  Click(like);
  EXPECT_EQ(LocalSupportMenuInUse()->likeRequests(), before + 1);
  EXPECT_EQ(Top(), navigation->startLayer->name());

  ZbPlayerSettings::instance().OnMessage("Like.Success");
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, 25 + ConfigBase::instance().coinsForLike);
  Click("Header/Coins/Icon");
  ASSERT_EQ(Top(), MenuScene::kCurrencyStore);
  engine::Runtime::Step();
  EXPECT_FALSE(GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + like));
}

// The pack store's free gift: collected once (with the hint arrow before), then a countdown; a
// second click only says when the gift comes again.
TEST_F(CurrencyStoreTest, ThePackStoresFreeGiftIsCollectedOnceThenCountsDown) {
  PlayerModel& model = ZbPlayerSettings::instance().Model();
  const int tokens = model.diamonds;
  Click("Header/Coins/Icon");
  ASSERT_EQ(Top(), MenuScene::kCurrencyStore);
  engine::Runtime::Step();
  const std::string gift = std::string(MenuScene::kCurrencyStore) + "/FreeGift";
  const auto text = [&] { return Find(gift + "/Label")->GetComponent<ui::Label>()->text(); };
  const int amount = ConfigBase::instance().freeCoins;
  EXPECT_EQ(text(), "Collect " + std::to_string(amount));
  EXPECT_TRUE(Find(gift + "/Arrow")->activeSelf());

  Click(gift);
  EXPECT_EQ(model.diamonds, tokens + amount);
  EXPECT_EQ(model.timesCollectedFreeCoins, 1);
  engine::Runtime::Step();
  EXPECT_EQ(text().rfind("Collect In:\n", 0), 0u) << text();
  EXPECT_NE(text().find("59"), std::string::npos) << text();  // just under 240 minutes left
  EXPECT_FALSE(GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + gift + "/Arrow"));

  Click(gift);
  EXPECT_EQ(model.diamonds, tokens + amount);
  const auto dialog = TableTennisDialog::instance();
  ASSERT_TRUE(dialog);
  const std::string header = dialog->headerLabel->text();
  EXPECT_EQ(header.rfind("Free ", 0), 0u) << header;
  EXPECT_NE(header.find(" Unavailable"), std::string::npos) << header;
  EXPECT_EQ(dialog->textLabel->text().find(" available again for collection in "), header.size() - 12) << header;
}

// The purchase screen's developer outcome button exists only with its developer setting; it gets
// the pack being bought, and its message changes nothing.
TEST_F(CurrencyStoreTest, ThePurchaseScreensDeveloperButtonExistsOnlyWithItsSetting) {
  const auto purchaseScreen = [] {
    return TableTennisMainNavigation::instance()->currencyPurchaseLayer->purchaseLayer;
  };
  EXPECT_FALSE(purchaseScreen()->symButton);

  engine::CommandLine::Set("purchase-sim-button", std::string("1"));
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  engine::CommandLine::Set("purchase-sim-button", std::nullopt);
  navigation = TableTennisMainNavigation::instance();
  ASSERT_TRUE(navigation);
  engine::Runtime::Step();
  const auto sym = purchaseScreen()->symButton;
  ASSERT_TRUE(sym);
  LocalInAppPurchase* store = dynamic_cast<LocalInAppPurchase*>(&IInAppPurchaseInternals::instance());
  ASSERT_TRUE(store);
  store->SetOutcome(LocalInAppPurchase::Outcome::NoAnswer);
  purchaseScreen()->PurchaseItem(*InAppPurchase::instance()->FindInAppForId("coins_small"), nullptr);
  ASSERT_TRUE(sym->obj);
  EXPECT_EQ(sym->obj->productId, "coins_small");
  Click("PurchaseLayer/SymButton");
  EXPECT_FALSE(sym->OnClick());
  EXPECT_EQ(Top(), "PurchaseLayer");
  EXPECT_EQ(purchaseScreen()->state(), PurchaseLayer::State::Waiting);
  EXPECT_EQ(ZbPlayerSettings::instance().Model().coins, 25);
}

// The equipment shop's stage button opens the racket stage: the menu's background gives way to
// the stage, which turns 40 degrees a second, and comes back when the stage is left.
TEST_F(CurrencyStoreTest, TheRacketStageTurnsInPlaceOfTheMenusBackground) {
  Click("MainMenu/Shop");
  ASSERT_EQ(Top(), "EquipmentShop");
  Click("EquipmentShop/Stage");
  ASSERT_EQ(Top(), "RacketShop");
  const auto stage = Find("RacketShop")->GetComponent<RacketShop>();
  ASSERT_TRUE(stage);
  ASSERT_EQ(stage->background.size(), 1u);
  EXPECT_FALSE(stage->background[0]->activeSelf());
  EXPECT_TRUE(stage->racketShopEnv->activeSelf());
  const float before = stage->rotTime;
  for (int i = 0; i < 50; ++i) engine::Runtime::Step(0.02f);
  EXPECT_NEAR(stage->rotTime - before, 1.0f, 1e-3);
  const float expected = std::fmod(stage->rotTime * 40.0f, 360.0f);
  EXPECT_NEAR(stage->envirnonment->eulerAngles().y, expected, 0.05f);
  Click("RacketShop/Back");
  EXPECT_EQ(Top(), "EquipmentShop");
  EXPECT_TRUE(stage->background[0]->activeSelf());
  EXPECT_FALSE(stage->racketShopEnv->activeSelf());
}

// The equipment carousel follows a swipe and rests on the tile nearest the centre, which becomes
// the active item; the release of a swipe is no click on a tile.
TEST_F(CurrencyStoreTest, ASwipedCarouselRestsOnTheNearestTileWhichBecomesTheActiveItem) {
  Click("MainMenu/Shop");
  ASSERT_EQ(Top(), "EquipmentShop");
  engine::Runtime::Step();
  const std::string table = "EquipmentShop/Tabs/Rackets/Table/";
  const auto label = Find("EquipmentShop/Tabs/Rackets/Button/Label")->GetComponent<ui::Label>();
  ASSERT_EQ(label->text(), "Using");
  const auto centre = [](const Ref<GameObject>& tile) {
    const engine::Rect r = tile->GetComponent<ui::Widget>()->screenRect();
    return engine::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  };
  const auto first = Find(table + "0");
  const auto second = Find(table + "1");
  ASSERT_TRUE(first && second);
  const engine::Vector2 from = centre(first);
  const float spacing = centre(second).x - from.x;
  ASSERT_GT(spacing, 0.0f);
  // Most of the way to the next tile (the last move of a swipe of 4 is its release, so the
  // carousel follows four fifths of it): it comes to rest on the next one.
  engine::InputInjector::Swipe(0, from, {from.x - spacing * 0.8f, from.y}, 4);
  for (int i = 0; i < 8; ++i) engine::Runtime::Step(0.02f);
  EXPECT_NEAR(centre(second).x, from.x, 1.0f);
  EXPECT_EQ(label->text(), "Buy");
  EXPECT_EQ(Top(), "EquipmentShop");
  // A short swipe comes back to the same tile.
  const engine::Vector2 at = centre(second);
  engine::InputInjector::Swipe(0, at, {at.x + spacing * 0.33f, at.y}, 4);
  for (int i = 0; i < 8; ++i) engine::Runtime::Step(0.02f);
  EXPECT_NEAR(centre(second).x, from.x, 1.0f);
  EXPECT_EQ(label->text(), "Buy");
  // A tap (no swipe) on the first tile centres it again.
  Click(table + "0");
  engine::Runtime::Step();
  EXPECT_NEAR(centre(first).x, from.x, 1.0f);
  EXPECT_EQ(label->text(), "Using");
}

// Both pack lists scroll their first row back to the top of their view whenever they are shown.
TEST_F(CurrencyStoreTest, ThePackListsScrollTheirFirstRowToTheTopOfTheirViewOnEachShowing) {
  const auto settle = [] {
    for (int i = 0; i < 150; ++i) engine::Runtime::Step(0.02f);
  };
  const auto topOf = [](const Ref<GameObject>& row) { return row->GetComponent<ui::Widget>()->worldCorners()[1].y; };
  // The pack store's coins tab: 5 above the view's top.
  navigation->PushCurrencyStore(CurrencyType::coins, nullptr);
  settle();
  const auto tab =
      Find(std::string(MenuScene::kCurrencyStore) + "/Tabs/CoinsTabPage")->GetComponent<CurrencyPurchaseTab>();
  ASSERT_TRUE(tab && tab->view && tab->view->panel() && tab->firstObject);
  EXPECT_TRUE(tab->view->canMoveVertically());
  EXPECT_FALSE(tab->view->canMoveHorizontally());
  const float storeTop = tab->view->panel()->worldCorners()[1].y;
  EXPECT_NEAR(topOf(tab->firstObject), storeTop + 5, 1.0f);
  // Scrolled away and shown again: back at the top.
  navigation->currencyPurchaseLayer->GoBack();
  tab->view->panel()->MoveTo(tab->transform()->localPosition() + engine::Vector3(0, 240, 0));
  EXPECT_NEAR(topOf(tab->firstObject), storeTop + 245, 1.0f);
  navigation->PushCurrencyStore(CurrencyType::coins, nullptr);
  settle();
  EXPECT_NEAR(tab->view->panel()->worldCorners()[1].y, storeTop, 0.01f);
  EXPECT_NEAR(topOf(tab->firstObject), storeTop + 5, 1.0f);
  navigation->currencyPurchaseLayer->GoBack();

  // The item shop's coin list: 10 below the view's top, ten frames after each showing.
  navigation->PushItemShop(StoreItemsConfig::StoreItem::ItemType::Food);
  engine::Runtime::Step();
  const auto shop = Find("ItemShop")->GetComponent<ShopLayer>();
  ASSERT_TRUE(shop);
  shop->ShowShopTab();
  settle();
  const auto list = Find("ItemShop/CoinsPage")->GetComponent<PurchaseBallsTab>();
  ASSERT_TRUE(list && list->view && list->view->panel() && list->firstObject);
  const float listTop = list->view->panel()->worldCorners()[1].y;
  EXPECT_TRUE(list->isAligned);
  EXPECT_NEAR(topOf(list->firstObject), listTop - 10, 1.0f);
  shop->ShowTab(ShopLayer::TabEnum::Dollars);
  engine::Runtime::Step();
  list->view->panel()->MoveTo(list->transform()->localPosition() + engine::Vector3(0, 300, 0));
  shop->ShowTab(ShopLayer::TabEnum::Coins);
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.02f);
  EXPECT_FALSE(list->isAligned);
  settle();
  EXPECT_TRUE(list->isAligned);
  EXPECT_NEAR(topOf(list->firstObject), listTop - 10, 1.0f);
}
