#pragma once

// The player's currencies.
enum class CurrencyType {
  coins = 0,
  zbdollars = 1,
  diamonds = 2,
};
