/*
 * Drives the free gift button and its pulse. The wallet decides whether a gift is ready; the
 * button keeps a copy of that state and compares it in each Update, redrawing on a change and
 * otherwise refreshing the countdown. Without a wallet the button methods do nothing.
 */
#include "progression/economy/PresentButton.h"

#include <chrono>
#include <string>

#include "core/ZbFormat.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "screens/UITools.h"
#include "screens/dialogs/UIDialog.h"

const char* PresentButton::CurrencyWord(int currency) {
  switch (static_cast<CurrencyType>(currency)) {
    case CurrencyType::coins: return "(Coin)";
    case CurrencyType::zbdollars: return "(Cash)";
    case CurrencyType::diamonds: return "(Token)";
  }
  return "";
}

void PresentButton::ShowTimeLeft() {
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (wallet == nullptr) return;
  const auto left = wallet->TimeTillNextCoinsActive();
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
  // Update comes here each frame while waiting, so the label text is rebuilt only when the whole
  // second differs from the one shown.
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  UITools::ChangeText(coinText, ZbFormat::FormatTimeSpan(std::chrono::seconds(seconds)));
}

void PresentButton::UpdateButton() {
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (wallet == nullptr) return;
  isButtonActive = wallet->isNextCoinsActive();
  // Forgets the shown second, so ShowTimeLeft writes the label even if the same second was shown
  // before the amount replaced it.
  shownSeconds_ = -1;
  if (isButtonActive) {
    UITools::ChangeText(coinText, "+" + std::to_string(wallet->FreeCoins()));
  } else {
    ShowTimeLeft();
  }
}

void PresentButton::Update() {
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (wallet == nullptr) return;
  if (wallet->isNextCoinsActive() != isButtonActive) UpdateButton();
  if (!isButtonActive) ShowTimeLeft();
}

void PresentButton::OnClick() {
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (wallet == nullptr) return;
  const engine::Ref<UIDialog> dialog = UIDialog::instance();
  if (wallet->isNextCoinsActive()) {
    // Amount and currency are read before collecting, so the message names the gift just given.
    // The time left is read afterwards and so belongs to the next one.
    const int amount = wallet->FreeCoins();
    const char* word = CurrencyWord(static_cast<int>(wallet->FreeCoinsCurrencyType()));
    wallet->CollectFreeCoins();
    UpdateButton();
    const std::string left = ZbFormat::FormatTimeSpan(wallet->TimeTillNextCoinsActive());
    if (dialog) {
      dialog->ShowOk("Free coins!",
                     "Gift of " + std::to_string(amount) + word + " for you! Next gift available in " + left + "!",
                     "Ok", nullptr);
    }
    return;
  }
  const std::string left = ZbFormat::FormatTimeSpan(wallet->TimeTillNextCoinsActive());
  if (dialog) dialog->ShowOk("Not Available", "Free coins available in " + left + "! Return then!", "Ok", nullptr);
}

void PresentTween::OnEnable() {
  timer = 0.0f;
  timeBetweenCycles = engine::Random::Range(0.5f, 3.0f);
}

void PresentTween::Update() {
  timer += engine::Time::deltaTime();
  // A cycle is the pulse followed by the pause: with a pulse of 1 s and a pause of 2 s the timer
  // restarts at 3 s with a new random pause.
  if (timer >= timeBetweenCycles + tweenCycleTime) {
    timeBetweenCycles = engine::Random::Range(0.5f, 3.0f);
    timer = 0.0f;
  }
  // Leaves the scale alone during the pause, and keeps a zero cycle time out of the division
  // below.
  if (timer > tweenCycleTime || !target || tweenCycleTime <= 0.0f) return;
  const float p = timer / tweenCycleTime;
  // A triangle wave, 0 at both ends and 1 in the middle. With sizes 1 and 1.25, p = 0.25 gives w =
  // 0.5 and a scale of 1.125, and p = 0.5 gives 1.25.
  const float w = p <= 0.5f ? 2.0f * p : 2.0f - 2.0f * p;
  const float size = minSize + w * (maxSize - minSize);
  target->SetLocalScale(engine::Vector3(size, size, size));
}
