#pragma once

#include <cstdint>
#include <string>

#include "core/CurrencyType.h"

// A cost in one currency.
class SingleCurrencyPrice {
 public:
  SingleCurrencyPrice() = default;
  SingleCurrencyPrice(int32_t cost, CurrencyType currency) : currency(currency), cost(cost) {}

  CurrencyType currency = CurrencyType::coins;
  int32_t cost = 0;

  // The cost and the currency's name: "25 (coins)".
  std::string ToPriceString() const;
  bool isFree() const { return cost <= 0; }
  // The player's wallet holds at least the cost in the price's currency.
  bool isPlayerAbleToBuy() const;
};
