/*
 * Shows one currency's balance and its share of the cap, polling the wallet in Update. An
 * animation suspends the polling through canUpdate, and its completion switches it back on and
 * forces the label to be rewritten. The text template is worked out in OnEnable and shared by the
 * polling and the animation, so a changed cap reaches the text at the next enabling.
 */
#include "progression/economy/TableTennisCoinController.h"

#include "core/ZbFormat.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/HeaderNavigation.h"
#include "progression/economy/WalletManager.h"
#include "screens/UIAnimTools.h"

int TableTennisCoinController::Balance() const {
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  return wallet != nullptr ? wallet->CurrencyCount(currency) : 0;
}

float TableTennisCoinController::Cap() const {
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  return wallet != nullptr ? static_cast<float>(wallet->MaxCurrencyCount(currency)) : 0.0f;
}

std::string TableTennisCoinController::TextTemplate() const {
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (!fillSprite || wallet == nullptr || !wallet->CurrencyHasMax(currency)) return "{0}";
  return "{0}/" + ZbFormat::FormatWinnings(wallet->MaxCurrencyCount(currency), 1000000, 1000);
}

void TableTennisCoinController::UpdateCoins() {
  const int balance = Balance();
  // shown_ advances only when a label was there to write, so a label set later still gets its
  // text.
  if (balance != shown_ && coins) {
    coins->SetText(UIAnimTools::FormatTemplate(template_, balance));
    shown_ = balance;
  }
  if (fillSprite) {
    const float cap = Cap();
    // A cap of 0, which is also what a missing wallet gives, leaves the bar empty instead of
    // dividing by zero.
    const float fill = cap > 0.0f ? static_cast<float>(balance) / cap : 0.0f;
    if (fillSprite->fillAmount() != fill) fillSprite->SetFillAmount(fill);
  }
}

void TableTennisCoinController::OnEnable() {
  template_ = TextTemplate();
  // No balance is expected to equal INT_MIN, so the next UpdateCoins writes the label.
  shown_ = INT_MIN;
  UpdateCoins();
}

void TableTennisCoinController::Update() {
  if (canUpdate) UpdateCoins();
}

void TableTennisCoinController::AnimateChangeMoney(engine::Ref<ui::Widget> widget, int previous, int amount,
                                                   Completion completion) {
  canUpdate = false;
  const float cap = Cap();
  const float fromFill = cap > 0.0f ? static_cast<float>(previous) / cap : 0.0f;
  const float toFill = cap > 0.0f ? static_cast<float>(amount) / cap : 0.0f;
  engine::Ref<TableTennisCoinController> self(this);
  // Polling resumes before the caller's completion runs, and that completion runs even if the
  // counter is gone. The animation was handed the label, so shown_ is reset rather than trusted to
  // match its text.
  auto done = [self, completion = std::move(completion)] {
    if (self) {
      self->canUpdate = true;
      self->shown_ = INT_MIN;
    }
    if (completion) completion();
  };
  // Without a panel there is no animation, but the completion must still run or the counter would
  // stay frozen.
  if (!panelControl) {
    done();
    return;
  }
  panelControl->ShowParticlesOnFill(std::move(widget), currencySprite, fillSprite, coins, previous, amount, template_,
                                    fromFill, toFill, kAnimationDuration,
                                    currencySprite ? currencySprite->spriteName() : std::string(), std::move(done));
}

void TableTennisCoinController::AnimateSpendMoney(engine::Ref<ui::Widget> widget, int amount, Completion completion) {
  const int balance = Balance();
  // The wallet is already debited: with 70 left after spending 30, the count runs from 100 to 70.
  AnimateChangeMoney(std::move(widget), balance + amount, balance, std::move(completion));
}

void TableTennisCoinController::AnimateGetMoney(engine::Ref<ui::Widget> widget, int amount, Completion completion) {
  const int balance = Balance();
  AnimateChangeMoney(std::move(widget), balance - amount, balance, std::move(completion));
}

void TableTennisCoinController::OnClickToAddCoins() { HeaderNavigation::OpenCurrencyStore(currency); }
