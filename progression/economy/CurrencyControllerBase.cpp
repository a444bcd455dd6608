/*
 * Keeps balance labels in step with the player model by polling. The base class counts game time
 * and calls the virtual UpdateCurrency, where each controller compares the model's number with the
 * last one it wrote. Clicks lead to the shop screen or the currency store.
 */
#include "progression/economy/CurrencyControllerBase.h"

#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/HeaderNavigation.h"
#include "save/records/PlayerModel.h"
#include "screens/navigation/NavigationManager.h"

namespace {

// The shop's screen when there is one, else the currency store.
void OpenShop(const engine::Ref<UITabController>& shop, CurrencyType currency) {
  const engine::Ref<NavigationManager> navigation = NavigationManager::instance();
  // Both the shop and the navigation manager are needed to push the screen; if either is missing,
  // the currency store opens.
  if (shop && navigation) {
    navigation->Push(shop->gameObject(), false, true);
    return;
  }
  HeaderNavigation::OpenCurrencyStore(currency);
}

}  // namespace

void CurrencyControllerBase::Update() {
  elapsedTime += engine::Time::deltaTime();
  if (elapsedTime < delayBetweenUpdate) return;
  // Any overshoot is dropped: with a delay of 0.5 and frames of 0.3 seconds, a poll comes every
  // 0.6 seconds.
  elapsedTime = 0.0f;
  UpdateCurrency(false);
}

void CoinsController::UpdateCurrency(bool force) {
  const int coins = ZbPlayerSettings::instance().Model().coins;
  if (!force && coins == lastCoins) return;
  lastCoins = coins;
  if (label) label->SetText(std::to_string(coins));
}

void CoinsController::OnClick() {
  engine::Log::Info("Click on shop layer");
  if (clickable) OpenShop(shop, CurrencyType::coins);
}

void ZDollarsController::UpdateCurrency(bool force) {
  const int dollars = ZbPlayerSettings::instance().Model().zarboDollars;
  if (!force && dollars == lastDollars) return;
  lastDollars = dollars;
  if (label) label->SetText(std::to_string(dollars));
}

void ZDollarsController::OnClick() {
  if (clickable) OpenShop(shop, CurrencyType::zbdollars);
}
