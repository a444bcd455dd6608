/*
 * Turns a price into text and asks the player's wallet whether it is covered; without a wallet
 * nothing can be bought, not even at cost 0.
 */
#include "progression/economy/SingleCurrencyPrice.h"

#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"

namespace {

std::string CurrencyName(CurrencyType currency) {
  switch (currency) {
    case CurrencyType::coins: return "coins";
    case CurrencyType::zbdollars: return "zbdollars";
    case CurrencyType::diamonds: return "diamonds";
  }
  // Reached by a value outside the named currencies, which is shown as its number.
  return std::to_string(static_cast<int>(currency));
}

}  // namespace

std::string SingleCurrencyPrice::ToPriceString() const {
  return std::to_string(cost) + " (" + CurrencyName(currency) + ")";
}

bool SingleCurrencyPrice::isPlayerAbleToBuy() const {
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  return wallet != nullptr && wallet->CanBuyItemWithPrice(*this);
}
