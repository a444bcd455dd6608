/*
 * Refills the energy bar with an owned drink or for coins. Show sets the labels through Init and
 * pushes the modal. OnOk goes straight to OnBuy when a drink is owned; otherwise it asks first,
 * and the answer arrives in OnTopupDialogComplete. OnBuy checks drinks and coins again, takes the
 * payment, stores the new energy and starts the animation, whose completion refreshes and closes
 * the dialog. Close pops the navigation stack rather than naming this dialog, so it relies on the
 * dialog being on top.
 */
#include "progression/economy/EnergyDialog.h"

#include <algorithm>
#include <charconv>

#include "engine/Log.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "screens/UITools.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "screens/navigation/NavigationManager.h"

namespace {

// The shortest text that reads back as the same float: 2 gives "2" where std::to_string would give
// "2.000000".
std::string Shortest(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

int32_t RefillPrice() { return EnergyManager::Config().EnergyRefillPrice(); }

// A missing wallet counts as too few coins, so code behind a true result may use the wallet
// without a null test.
bool CoinsCover(int32_t price) {
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  return wallet != nullptr && wallet->CanBuyItemWithPrice(price, CurrencyType::coins);
}

void PopTop() {
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(false, true);
}

}  // namespace

float EnergyDialog::Drinks() { return ZbPlayerSettings::instance().Model().energyDrinkCount; }

void EnergyDialog::Show(const std::optional<std::string>& title) {
  UITools::ChangeText(titleLabel, title.value_or("Top Up Energy?"));
  Init();
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->PushModal(dialog);
  if (animation) animation->Play();
}

void EnergyDialog::Init() {
  // A part of a drink does not count: at 0.5 the dialog offers the purchase and shows its price.
  const bool hasDrink = Drinks() >= 1.0f;
  UITools::ChangeText(numberOfDrinksLabel, Shortest(Drinks()) + "x");
  UITools::SetActive(numberOfDrinksLabel, hasDrink);
  UITools::ChangeText(okLabel, hasDrink ? "Use" : "Buy");
  UITools::SetActive(buyLabel, !hasDrink);
  UITools::SetActive(buyBck, !hasDrink);
  if (!hasDrink) UITools::ChangeText(buyLabel, std::to_string(RefillPrice()) + " (Coin)");
}

void EnergyDialog::Close() { PopTop(); }

void EnergyDialog::OnOk() {
  if (Drinks() >= 1.0f) {
    OnBuy();
    return;
  }
  const int32_t price = RefillPrice();
  const engine::Ref<TableTennisDialog> question = TableTennisDialog::instance();
  if (CoinsCover(price) && question) {
    engine::Ref<EnergyDialog> self(this);
    question->ShowYesNo("Top up Energy", "Top Up Energy for " + std::to_string(price) + "(Coin)?", "Yes", "No",
                        [self](bool yes) {
                          if (self) self->OnTopupDialogComplete(yes);
                        });
    return;
  }
  // Close pops the top entry, so it has to run before the next dialog is shown.
  Close();
  TableTennisDialog::ShowNotEnoughCoins(price, CurrencyType::coins);
}

void EnergyDialog::OnTopupDialogComplete(bool yes) {
  // One entry is popped on either answer. Only a yes goes on to OnBuy, which works out the price
  // and checks the coins afresh.
  PopTop();
  if (yes) OnBuy();
}

void EnergyDialog::OnBuy() {
  const engine::Ref<EnergyManager> energy = EnergyManager::instance();
  if (!energy) return;
  // Both are read before anything changes: percent decides whether the bar has room, and current
  // is where the animation starts after SetEnergy has replaced the stored value.
  const float percent = energy->GetCurrentEnergyPercent();
  const float current = energy->GetCurrentEnergyValue();
  const float maxEnergy = EnergyManager::Config().maxEnergy;
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  PlayerModel& model = settings.Model();
  if (Drinks() >= 1.0f) {
    engine::Log::Info("energyDrinkCount " + Shortest(model.energyDrinkCount));
    // With a maximum of 50, the drink is refused from 45 energy up. The return comes before the
    // count is lowered, so the drink is kept.
    if (percent >= kAlmostFull) {
      Close();
      if (const engine::Ref<TableTennisDialog> message = TableTennisDialog::instance()) {
        message->ShowOk("Energy full", "Energy already almost full!", "Ok", nullptr);
      }
      return;
    }
    // The drink and the energy go in one save.
    model.energyDrinkCount = std::max(0.0f, model.energyDrinkCount - 1.0f);
    energy->SetEnergy(maxEnergy);
    AnimateEnergy(current);
    return;
  }
  const int32_t price = RefillPrice();
  if (!CoinsCover(price)) {
    Close();
    TableTennisDialog::ShowNotEnoughCoins(price, CurrencyType::coins);
    return;
  }
  settings.walletManager()->BuyItemCoins(price);
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) {
    analytics->MoneySpentOnEnergy(PlayerCareer::instance().maxStageReached);
  }
  // The coins are already paid, so the purchase is kept as a drink. No energy call follows on this
  // path, hence the explicit Save. Init then turns the button to "Use", and the dialog stays open.
  if (percent >= kAlmostFull) {
    model.energyDrinkCount += 1.0f;
    settings.Save();
    Init();
    return;
  }
  energy->SetEnergy(maxEnergy);
  AnimateEnergy(current);
}

// The new energy is already stored when this runs, so only the display is left to do. Without an
// energyControl the dialog refreshes and closes at once.
void EnergyDialog::AnimateEnergy(float from) {
  engine::Ref<EnergyDialog> self(this);
  auto done = [self] {
    if (!self) return;
    self->Init();
    self->Close();
  };
  if (!energyControl) {
    done();
    return;
  }
  energyControl->AnimateChangeEnergy(can, from, EnergyManager::Config().maxEnergy, std::move(done), 1.0f);
}

void EnergyDialog::OnCancel() { Close(); }
