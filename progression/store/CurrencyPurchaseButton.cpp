/*
 * Builds a row of the pack store, fills it from a pack and carries out the purchase. Init sets the
 * texts and the price, and the price is refreshed when the platform's inventory arrives, as that
 * can be after the row was drawn. OnPurchase goes through the purchase screen if the row has one,
 * and otherwise straight to InAppPurchase, waiting for the outcome event. Success, failure and a
 * lack of network are all reported to the tab through CallCompleteDelegate.
 */
#include "progression/store/CurrencyPurchaseButton.h"

#include "core/ZbFormat.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/ZbSupportMenu.h"
#include "progression/store/CurrencyPurchaseTab.h"
#include "progression/store/PurchaseLayer.h"
#include "screens/UIStyledItem.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

namespace {

engine::Ref<ui::Label> RowLabel(const engine::Ref<engine::GameObject>& row, const std::string& name, float x) {
  auto label = UITools::Child(row, name, {x, 0, 0})->AddComponent<ui::Label>();
  label->SetDimensions(260, 50);
  return label;
}

engine::Ref<ui::Sprite> RowMark(const engine::Ref<engine::GameObject>& row, const std::string& name,
                                const std::string& sprite, float x) {
  auto mark = UITools::Child(row, name, {x, 0, 0})->AddComponent<ui::Sprite>();
  mark->SetSpriteName(sprite);
  mark->SetDimensions(60, 60);
  return mark;
}

}  // namespace

engine::Ref<CurrencyPurchaseButton> CurrencyPurchaseButton::Build(const engine::Ref<engine::GameObject>& parent,
                                                                  const std::string& name) {
  auto row = UITools::Child(parent, name);
  row->AddComponent<ui::Sprite>()->SetDimensions(900, 110);
  auto button = row->AddComponent<CurrencyPurchaseButton>();
  // The three amount labels share one position, as do the three marks, so a row is meant to show
  // one currency at a time.
  button->coinsToReceiveLabel = RowLabel(row, "Coins", -250);
  button->dollarsToReceive = RowLabel(row, "Dollars", -250);
  button->tokensToReceive = RowLabel(row, "Tokens", -250);
  button->currencyLabel = RowLabel(row, "Currency", 0);
  button->coinSprite = RowMark(row, "CoinMark", "coin", -400);
  button->cashSprite = RowMark(row, "CashMark", "cash", -400);
  button->tokenSprite = RowMark(row, "TokenMark", "token", -400);
  button->currencyStyle = row->AddComponent<UIStyledItem>();
  auto buy = UITools::Child(row, "Buy", {300, 0, 0});
  buy->AddComponent<ui::Sprite>()->SetDimensions(220, 80);
  buy->AddComponent<ui::Collider>();
  auto click = buy->AddComponent<ui::Button>();
  button->buttonLabel = RowLabel(buy, "Label", 0);
  engine::Ref<CurrencyPurchaseButton> self = button;
  click->onClick.push_back([self] {
    if (self) self->OnPurchase();
  });
  return button;
}

// Set useCurrency before calling this, because it selects how the amounts are written. The
// purchase screen isn't set here either and has to be assigned separately.
void CurrencyPurchaseButton::Init(const InAppPurchase::InAppObject& item, engine::Ref<CurrencyPurchaseTab> tab) {
  myItem = item;
  purchaseTab = tab;
  UITools::SetActive(engine::Ref<engine::Component>(coinSprite), false);
  UITools::SetActive(engine::Ref<engine::Component>(cashSprite), false);
  if (currencyStyle) UITools::ChangeStyle(currencyStyle, item.styleName);
  if (useCurrency) {
    const struct {
      int32_t amount;
      const char* mark;
    } amounts[] = {{item.getsCoins, " (Coin)"}, {item.getsDollars, " (Cash)"}, {item.getsTokens, " (Token)"}};
    // One label serves all currencies here, so a later positive amount replaces an earlier one: a
    // pack with both coins and tokens ends up showing the tokens.
    for (const auto& a : amounts) {
      if (a.amount > 0) UITools::ChangeText(coinsToReceiveLabel, "+" + ZbFormat::FormatPrice(a.amount) + a.mark);
    }
  } else {
    if (item.getsCoins > 0) {
      UITools::ChangeText(coinsToReceiveLabel, "+" + ZbFormat::FormatPrice(item.getsCoins) + " (Coin)");
    }
    if (item.getsDollars > 0) UITools::ChangeText(dollarsToReceive, "+" + ZbFormat::FormatPrice(item.getsDollars));
    if (item.getsTokens > 0) {
      UITools::ChangeText(tokensToReceive, "+" + ZbFormat::FormatPrice(item.getsTokens));
      UITools::SetActive(engine::Ref<engine::Component>(tokenSprite), true);
    }
  }
  UpdatePrice();
}

void CurrencyPurchaseButton::UpdatePrice() {
  // The inventory can arrive before Init has given the row a pack, in which case there is no
  // product to ask about.
  if (!myItem || !buttonLabel) return;
  const auto purchases = InAppPurchase::instance();
  const std::string price = purchases ? purchases->GetFormatedPrice(myItem->productId) : std::string();
  UITools::ChangeText(buttonLabel, price.empty() ? std::string("Buy") : price);
}

void CurrencyPurchaseButton::OnPurchase() {
  if (!myItem) return;
  if (!ZbSupportMenu::instance().isNetworkConnected()) {
    // The top screen is closed before the message opens, since a pop afterwards would close the
    // message itself.
    if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
    if (auto dialog = TableTennisDialog::instance()) {
      dialog->ShowOk("Please check your internet connection.",
                     "You need to be connected to internet. Please check your connection.", "Ok", nullptr);
    }
    CallCompleteDelegate(false);
    return;
  }
  engine::Ref<CurrencyPurchaseButton> self(this);
  if (!purchaseLayer) {
    // The outcome comes later: the callback gets it, once.
    if (const auto bridge = ZbInAppPurchase::instance()) {
      // Connected before the purchase begins, so an answer that comes during buyProduct isn't
      // lost.
      dialogConnection_ =
          bridge->onPurchaseDialogComplete().Connect([self](const ZbInAppPurchase::PurchaseResponse& r) {
            if (!self) return;
            // Released after the first answer, so that a later purchase made from another row
            // isn't reported through this one too.
            self->dialogConnection_ = {};
            self->CallCompleteDelegate(r.success);
          });
    }
    if (const auto purchases = InAppPurchase::instance()) purchases->buyProduct(myItem->productId);
    return;
  }
  purchaseLayer->PurchaseItem(*myItem, [self](const ZbInAppPurchase::PurchaseResponse& r) {
    engine::Log::Info(std::string("Purchase item ") + (r.success ? "True" : "False"));
    auto navigation = NavigationManager::instance();
    // A failed purchase closes one screen and leaves the store open for another try; a successful
    // one closes both. The tab is told after that, so its callback runs with those screens already
    // popped.
    if (navigation) navigation->Pop(false, true);               // the purchase screen
    if (r.success && navigation) navigation->Pop(false, true);  // and the store
    if (self) self->CallCompleteDelegate(r.success);
  });
}

void CurrencyPurchaseButton::CallCompleteDelegate(bool success) {
  // A row without a tab drops the result.
  if (purchaseTab) purchaseTab->CallOnComplete(success);
}

engine::Ref<ui::Widget> CurrencyPurchaseButton::widget() const { return gameObject()->GetComponent<ui::Widget>(); }

// Connected once and kept while the row is hidden, so a reopened store adds no handlers; a hidden
// row skips the answer and takes the next one when it is shown again.
void CurrencyPurchaseButton::OnEnable() {
  if (inventoryConnection_.connected()) return;
  // With no bridge yet the connection stays empty, so the next time the row is enabled it tries
  // again.
  if (const auto bridge = ZbInAppPurchase::instance()) {
    engine::Ref<CurrencyPurchaseButton> self(this);
    inventoryConnection_ = bridge->onInventory().Connect([self](bool) {
      // The flag passed with the event is ignored: the price is looked up again either way and
      // falls back to "Buy" if there is none.
      if (self && self->isActiveAndEnabled()) self->UpdatePrice();
    });
  }
}
