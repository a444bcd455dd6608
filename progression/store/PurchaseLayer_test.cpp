// The pack store and the purchase screen over the local billing service: each store outcome, the
// wait, the 5 s retry, the error state and the success sequence.

#include "progression/store/PurchaseLayer.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "platform/local/LocalInAppPurchase.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"
#include "progression/store/CurrencyPurchaseButton.h"
#include "progression/store/CurrencyPurchaseLayer.h"
#include "progression/store/CurrencyPurchaseTab.h"
#include "progression/store/InAppPurchaseLedger.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/UIAnimationElement.h"
#include "screens/UITabButton.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"

namespace {

// The real credit, with receipts taken as verified (the back end's check has its own tests).
class TrustingLedger : public InAppPurchaseLedger {
 public:
  // Answers inside the call and ignores the receipt, so the credit follows without a request to
  // the back end.
  void Verify(const InAppPurchase::InAppObject&, const std::string&, const std::string&, const std::string&,
              std::function<void(InAppPurchase::Verification)> done) override {
    done(InAppPurchase::Verification::Verified);
  }
};

// Sets up a navigation stack with a plain menu object at the bottom and the pack store built but
// not yet shown, over a local store whose file lies in the test's directory.
class PurchaseLayerTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    store = std::make_shared<LocalInAppPurchase>((dir.path() / "store.json").string());
    // The store and the ledger are in place before the screens are built and the first frame runs.
    IInAppPurchaseInternals::SetInstance(store);
    Seam<InAppPurchase::Ledger>::Emplace<TrustingLedger>();
    LocalSupportMenuInUse()->SetNetworkConnected(true);
    navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    menu = engine::GameObject::Create("Menu");
    // The menu is the bottom entry, so a test can tell that both store screens have closed by
    // finding it on top.
    navigation->Push(menu, true);
    auto root = engine::GameObject::Create("Root");
    layer = CurrencyPurchaseLayer::Build(root, "CurrencyStore");
    Step(0.02f);
  }
  void TearDown() override {
    // The seam outlives the test; without this, later tests would credit purchases without
    // verification.
    Seam<InAppPurchase::Ledger>::Emplace<InAppPurchaseLedger>();
    SavedPlayerTest::TearDown();
  }
  // Runs whole frames until the summed time reaches the wanted seconds. Rounding in the float sum
  // can add a frame, so the tests keep their checks clear of the exact moments.
  static void Step(float seconds, float dt = 0.02f) {
    for (float t = 0; t < seconds; t += dt) engine::Runtime::Step(dt);
  }
  engine::Ref<CurrencyPurchaseTab> CoinsTab() const {
    return layer->tabController->tabs[0].layer->GetComponent<CurrencyPurchaseTab>();
  }
  int32_t Coins() const { return ZbPlayerSettings::instance().Model().coins; }

  std::shared_ptr<LocalInAppPurchase> store;
  engine::Ref<NavigationManager> navigation;
  engine::Ref<engine::GameObject> menu;
  engine::Ref<CurrencyPurchaseLayer> layer;
};

TEST_F(PurchaseLayerTest, TheStoreListsThePacksOfEachTabWithTheStorePriceOnceKnown) {
  layer->Show(CurrencyType::coins, nullptr);
  // Gives the local store some frames to answer the inventory request; the price label below
  // depends on it.
  Step(0.1f);
  auto tab = CoinsTab();
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->rows.size(), 3u);
  EXPECT_EQ(tab->firstObject->name(), "2");
  EXPECT_EQ(tab->lastObject->name(), "4");
  EXPECT_EQ(tab->rows[0]->coinsToReceiveLabel->text(), "+500 (Coin)");
  // The inventory answer brought the price.
  EXPECT_EQ(tab->rows[0]->buttonLabel->text(), "€0.99");
  // A second opening builds nothing new.
  layer->GoBack();
  layer->Show(CurrencyType::coins, nullptr);
  Step(0.1f);
  // Still three rows and not six, because the tab keeps those from the first opening.
  EXPECT_EQ(tab->rows.size(), 3u);
  EXPECT_EQ(layer->tabController->activeTab, layer->currencyTabs[0].button);
  // The tokens tab for tokens.
  layer->GoBack();
  layer->Show(CurrencyType::diamonds, nullptr);
  EXPECT_EQ(layer->tabController->activeTab, layer->currencyTabs[2].button);
}

TEST_F(PurchaseLayerTest, EachStoreOutcomeReachesTheStoresCallbackOnce) {
  using Outcome = LocalInAppPurchase::Outcome;
  // The coins are the change expected in the balance: the first row's pack gives 500, and a
  // purchase that fails gives nothing.
  const struct {
    Outcome outcome;
    bool success;
    int coins;
  } cases[] = {{Outcome::Success, true, 500},
               {Outcome::Failed, false, 0},
               {Outcome::Canceled, false, 0},
               {Outcome::AlreadyOwned, false, 0},
               {Outcome::UnknownError, false, 0}};
  for (const auto& c : cases) {
    std::vector<bool> results;
    store->SetOutcome(c.outcome);
    // The balance carries over from case to case, so each case compares with its own start.
    const int32_t before = Coins();
    layer->Show(CurrencyType::coins, [&](bool ok) { results.push_back(ok); });
    Step(0.1f);
    CoinsTab()->rows[0]->OnPurchase();
    // The purchase screen is on top at once, before a frame has run.
    EXPECT_EQ(navigation->TopLayer(), layer->purchaseLayer->gameObject());
    // Long enough for the store's answer and the success sequence of about 2.55 s for one
    // currency.
    Step(4.0f);
    EXPECT_EQ(Coins(), before + c.coins);
    // Comparing the whole list catches a missing call as well as a repeated one.
    EXPECT_EQ(results, std::vector<bool>{c.success}) << static_cast<int>(c.outcome);
    // A success closes the store too; a failure leaves it open.
    EXPECT_EQ(navigation->TopLayer(), c.success ? menu : layer->gameObject());
    if (!c.success) layer->GoBack();
    // Leaving afterwards calls nothing more.
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(navigation->TopLayer(), menu);
  }
}

TEST_F(PurchaseLayerTest, WithoutAnAnswerTheScreenWaitsRetriesAndTimesOutIntoTheErrorState) {
  store->SetOutcome(LocalInAppPurchase::Outcome::NoAnswer);
  std::vector<bool> results;
  layer->Show(CurrencyType::coins, [&](bool ok) { results.push_back(ok); });
  Step(0.1f);
  CoinsTab()->rows[0]->OnPurchase();
  auto purchase = layer->purchaseLayer;
  // Twice the retry time, to show that the first wait has no time-out: TimeOut is started by
  // OnRetry alone.
  Step(10.0f);
  EXPECT_EQ(purchase->state(), PurchaseLayer::State::Waiting);
  EXPECT_EQ(purchase->mainLabel->text(), "Please Wait...");
  EXPECT_FALSE(purchase->buttonsContainer->activeSelf());
  purchase->OnRetry();
  EXPECT_EQ(purchase->mainLabel->text(), "Retrying Purchase. Trying Again...");
  // 4.8 s stays short of the 5 s limit, and the next 0.4 s brings the total to 5.2 s, past it.
  Step(4.8f);
  EXPECT_EQ(purchase->state(), PurchaseLayer::State::Retrying);
  Step(0.4f);
  EXPECT_EQ(purchase->state(), PurchaseLayer::State::Error);
  EXPECT_EQ(purchase->mainLabel->text(), "Response timed out. Please retry or contact us for assistance!");
  EXPECT_TRUE(purchase->buttonsContainer->activeSelf());
  EXPECT_FALSE(purchase->rotatingSprite->activeSelf());
  // An answer within a retry cancels the time-out; a late success still completes.
  purchase->OnRetry();
  // Part of the retry time passes first, so that its time-out is still pending when the answer
  // comes.
  Step(1.0f);
  store->SetOutcome(LocalInAppPurchase::Outcome::Success);
  // Starts the flow again for the same item, now with a store that answers. The delegate then
  // stops the time-out and plays the sequence.
  purchase->OnClickSuccess();
  Step(4.0f);
  // One result in all: the time-out before changed the screen and did not use up the callback.
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(navigation->TopLayer(), menu);
}

TEST_F(PurchaseLayerTest, BackOnThePurchaseScreenReportsAFailureOnce) {
  store->SetOutcome(LocalInAppPurchase::Outcome::NoAnswer);
  std::vector<bool> results;
  layer->Show(CurrencyType::coins, [&](bool ok) { results.push_back(ok); });
  Step(0.1f);
  CoinsTab()->rows[0]->OnPurchase();
  layer->purchaseLayer->ButtonCallback_OnBack();
  EXPECT_EQ(results, std::vector<bool>{false});
  // The row's callback closed the purchase screen, and the store below it is on top again.
  EXPECT_EQ(navigation->TopLayer(), layer->gameObject());
  layer->GoBack();
  // Leaving the store afterwards must not report the same failure a second time.
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(PurchaseLayerTest, APurchaseCreditedElsewhereIsShownByTheScreenBehind) {
  auto purchases = InAppPurchase::instance();
  ASSERT_TRUE(purchases);
  Step(0.1f);
  // The purchase screen is on the stack under another screen.
  navigation->Push(layer->purchaseLayer->gameObject(), true);
  auto other = engine::GameObject::Create("Other");
  navigation->Push(other, true);
  const int32_t before = Coins();
  // The purchase is put into the store directly, so no PurchaseItem call and no callback belong to
  // it.
  store->AddPurchase({"coins_medium"});
  Step(0.1f);
  EXPECT_EQ(Coins(), before + 3000);
  // The screen was second from the top and has been pushed above the other one.
  EXPECT_EQ(navigation->TopLayer(), layer->purchaseLayer->gameObject());
  // After 0.1 s the sequence is still at its start, so the state can be read before the screen
  // closes.
  EXPECT_EQ(layer->purchaseLayer->state(), PurchaseLayer::State::Success);
}

TEST_F(PurchaseLayerTest, TheSuccessShowsEachCurrencysHeaderInTurnAndRestoresTheOneBefore) {
  // Shared, because the functions that record into it are moved into the seam.
  auto calls = std::make_shared<std::vector<std::string>>();
  PurchaseLayer::Menu around;
  around.allowCloudSync = [calls](bool allowed) { calls->push_back(allowed ? "sync on" : "sync off"); };
  // A fixed number that the test recognises again as "header 7" when it is restored.
  around.activeHeader = [] { return 7; };
  around.setHeader = [calls](int type) { calls->push_back("header " + std::to_string(type)); };
  around.showHeaderFor = [calls](CurrencyType currency) {
    calls->push_back(currency == CurrencyType::diamonds ? "show diamonds"
                     : currency == CurrencyType::coins  ? "show coins"
                                                        : "show cash");
  };
  Seam<PurchaseLayer::Menu>::Emplace(std::move(around));
  auto purchases = InAppPurchase::instance();
  ASSERT_TRUE(purchases);
  InAppPurchase::InAppObject both;
  both.productId = "coins_and_tokens";
  both.getsCoins = 100;
  both.getsTokens = 5;
  // Success looks the product up by its id; if it were not in the list, no header would be shown.
  purchases->inAppProducts.push_back(both);
  auto purchase = layer->purchaseLayer;
  const auto row = purchase->button->transform();
  // There is no callback on this path, so the screen closes itself with a pop and the menu is on
  // top at the end.
  purchase->ShowItemPurchased(&purchases->inAppProducts.back());
  // The pack row comes in.
  ASSERT_TRUE(purchase->successAnimation);
  EXPECT_TRUE(purchase->successAnimation->isPlaying());
  Step(0.1f);
  // A third of the way through the 0.3 s animation, the scale lies between its ends.
  EXPECT_GT(row->localScale().x, 0.6f);
  EXPECT_LT(row->localScale().x, 1.0f);
  EXPECT_EQ(*calls, std::vector<std::string>{"sync off"});
  // Now at 0.6 s: the coins header came at about 0.55 s, after the 0.3 s animation and the 0.25 s
  // pause.
  Step(0.5f);
  EXPECT_FLOAT_EQ(row->localScale().x, 1.0f);
  EXPECT_EQ(*calls, (std::vector<std::string>{"sync off", "show coins"}));
  // Now at 1.35 s; the diamonds follow the coins by 0.75 s, at about 1.3 s.
  Step(0.75f);
  EXPECT_EQ(calls->back(), "show diamonds");
  // It goes out before the screen closes, and the header shown before comes back.
  Step(1.8f);
  EXPECT_TRUE(purchase->outAnimation->isPlaying());
  EXPECT_EQ(navigation->TopLayer(), purchase->gameObject());
  Step(0.5f);
  EXPECT_EQ(navigation->TopLayer(), menu);
  // The header comes back once, although OnDisable restores it too, and it does so before hiding
  // the screen allows the sync again.
  EXPECT_EQ(*calls, (std::vector<std::string>{"sync off", "show coins", "show diamonds", "header 7", "sync on"}));
  Seam<PurchaseLayer::Menu>::Reset();
}

// Closed in the middle of the sequence, or with the sequence started again over a switched
// header, the screen puts back the header the player had before.
TEST_F(PurchaseLayerTest, TheHeaderBeforeComesBackWhenTheSequenceIsCutShortOrStartedAgain) {
  // Plays the menu's current header: showHeaderFor changes it and activeHeader reads it, so a
  // restarted sequence would see the switched header if it asked again.
  auto current = std::make_shared<int>(7);
  auto set = std::make_shared<std::vector<int>>();
  PurchaseLayer::Menu around;
  around.activeHeader = [current] { return *current; };
  around.setHeader = [current, set](int type) {
    *current = type;
    set->push_back(type);
  };
  around.showHeaderFor = [current](CurrencyType currency) { *current = currency == CurrencyType::diamonds ? 2 : 1; };
  Seam<PurchaseLayer::Menu>::Emplace(std::move(around));
  auto purchases = InAppPurchase::instance();
  ASSERT_TRUE(purchases);
  InAppPurchase::InAppObject both;
  both.productId = "coins_and_tokens";
  both.getsCoins = 100;
  both.getsTokens = 5;
  purchases->inAppProducts.push_back(both);
  auto purchase = layer->purchaseLayer;

  // Started again once the coins header shows: the header before is still the player's.
  purchase->ShowItemPurchased(&purchases->inAppProducts.back());
  // Past 0.55 s, when the coins header appears, and before the diamonds at 1.3 s.
  Step(0.7f);
  ASSERT_EQ(*current, 1);
  purchase->ShowItemPurchased(&purchases->inAppProducts.back());
  // More than the 3.3 s or so that the restarted sequence takes with two currencies.
  Step(6.0f);
  EXPECT_EQ(*current, 7);
  // A single entry shows that the stopped sequence restored nothing and the second one restored
  // the first header, not 1.
  EXPECT_EQ(*set, std::vector<int>{7});

  // Closed by the back key while the tokens header shows.
  set->clear();
  purchase->ShowItemPurchased(&purchases->inAppProducts.back());
  // Between 1.3 s and 2.05 s, while the diamonds header is up.
  Step(1.5f);
  ASSERT_EQ(*current, 2);
  // With no callback set, the back key pops the screen, and hiding it restores the header that the
  // sequence never reached.
  purchase->OnBackPressed();
  Step(0.1f);
  EXPECT_NE(navigation->TopLayer(), purchase->gameObject());
  EXPECT_EQ(*current, 7);
  EXPECT_EQ(*set, std::vector<int>{7});
  Seam<PurchaseLayer::Menu>::Reset();
}

TEST_F(PurchaseLayerTest, ContactInTheErrorStateClosesWithTheLastAnswerAndOpensTheBugReport) {
  store->SetOutcome(LocalInAppPurchase::Outcome::NoAnswer);
  std::vector<bool> results;
  layer->Show(CurrencyType::coins, [&](bool ok) { results.push_back(ok); });
  Step(0.1f);
  CoinsTab()->rows[0]->OnPurchase();
  auto purchase = layer->purchaseLayer;
  // The error state is reached through a retry, since the first wait does not time out.
  purchase->OnRetry();
  Step(5.5f);
  ASSERT_EQ(purchase->state(), PurchaseLayer::State::Error);
  ASSERT_TRUE(LocalSupportMenuInUse());
  EXPECT_TRUE(LocalSupportMenuInUse()->bugReports().empty());
  // The store never answered, so the callback receives a default-built response, which counts as a
  // failure.
  purchase->OnContactUs();
  // The row's callback got the failed answer and closed the purchase screen; the store stays.
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(navigation->TopLayer(), layer->gameObject());
  ASSERT_EQ(LocalSupportMenuInUse()->bugReports().size(), 1u);
  EXPECT_EQ(LocalSupportMenuInUse()->bugReports()[0].playerName, ZbPlayerSettings::instance().GetName());
}

}  // namespace
