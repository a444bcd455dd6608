/*
 * Switches the gift button between a collect state and a countdown, and collects the gift on a
 * click. The wallet decides whether the gift is ready; isButtonActive only remembers the state
 * last drawn. Update compares the two and restyles the button when they differ, while the
 * countdown text is rewritten on every update. Without a wallet these methods leave the button
 * untouched.
 */
#include "progression/store/FreeCoinsButton.h"

#include "core/ZbFormat.h"
#include "core/config/SettingsUI.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/HeaderNavigation.h"
#include "progression/economy/TableTennisCoinController.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

namespace {

// The names double as text keys for SettingsUI. The final return covers a value outside the
// enumerators.
const char* MemberName(CurrencyType type) {
  switch (type) {
    case CurrencyType::coins: return "coins";
    case CurrencyType::zbdollars: return "zbdollars";
    case CurrencyType::diamonds: return "diamonds";
  }
  return "";
}

// The display word of the online matches' currency; its member name when the texts have none.
std::string OnlineCurrencyWord() {
  const auto rooms = MultiplayerRooms::instance();
  // Without a rooms instance the word falls back to that of coins.
  const std::string key = MemberName(rooms ? rooms->multiplayerCurrencyType : CurrencyType::coins);
  const auto texts = SettingsUI::instance();
  return texts ? texts->GetString(key).value_or(key) : key;
}

}  // namespace

void FreeCoinsButton::UpdateButton() {
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (wallet == nullptr) return;
  isButtonActive = wallet->isNextCoinsActive();
  UITools::ChangeStyle(engine::Ref<ui::Widget>(button),
                       isButtonActive ? activeButtonSpriteName : nonActiveButtonSpriteName);
  if (isButtonActive) {
    UITools::ChangeText(coinText, "Collect " + std::to_string(wallet->FreeCoins()));
    // With the default limit of 10 the arrow shows while 0 to 9 gifts have been collected and is
    // gone from the tenth on.
    UITools::SetActive(arrow,
                       ZbPlayerSettings::instance().Model().timesCollectedFreeCoins < maxTimesToShowCollectCoins);
  } else {
    SetTimeToButton();
    UITools::SetActive(arrow, false);
  }
}

void FreeCoinsButton::SetTimeToButton() {
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (wallet == nullptr) return;
  UITools::ChangeText(coinText, "Collect In:\n" + ZbFormat::FormatTimeSpan(wallet->TimeTillNextCoinsActive()));
}

void FreeCoinsButton::Update() {
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (wallet == nullptr) return;
  // This must come before the countdown line: UpdateButton refreshes isButtonActive, so a gift
  // that has just become ready keeps its "Collect" text and is not overwritten with a time.
  if (wallet->isNextCoinsActive() != isButtonActive) UpdateButton();
  if (!isButtonActive) SetTimeToButton();
}

void FreeCoinsButton::OnClick() {
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (wallet == nullptr) return;
  const auto counter = HeaderNavigation::CoinControlForCurrency(CurrencyType::diamonds);
  // Asks the wallet again and not isButtonActive, which may be out of date since the last update.
  if (wallet->isNextCoinsActive()) {
    // Read before collecting, so the animation shows the amount on offer at the click even if
    // collecting changes the next one.
    const int32_t amount = wallet->FreeCoins();
    wallet->CollectFreeCoins();
    if (counter) counter->AnimateGetMoney(currencySprite, amount, nullptr);
    // Redraws at once, so the button does not wait for the next update to show the countdown.
    UpdateButton();
    return;
  }
  const std::string word = OnlineCurrencyWord();
  if (const auto dialog = TableTennisDialog::instance()) {
    dialog->ShowOk("Free " + word + " Unavailable",
                   "Free " + word + " available again for collection in " +
                       ZbFormat::FormatTimeSpan(wallet->TimeTillNextCoinsActive()),
                   "Ok", nullptr);
  }
}
