// The pack store in the game's menu scene: the header's "+" opens it, a bought pack credits the
// wallet and the header counts up.

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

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
#include "progression/economy/TableTennisCoinController.h"
#include "progression/store/CurrencyPurchaseLayer.h"
#include "progression/store/InAppPurchaseLedger.h"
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
#include "ui/Label.h"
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
    InAppPurchase::SetLedger(std::make_shared<TrustingLedger>());
    LocalSupportMenu::Current()->SetNetworkConnected(true);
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
    InAppPurchase::SetLedger(std::make_shared<InAppPurchaseLedger>());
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
  const int before = LocalSupportMenu::Current()->likeRequests();
  Click(like);
  EXPECT_EQ(LocalSupportMenu::Current()->likeRequests(), before + 1);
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
