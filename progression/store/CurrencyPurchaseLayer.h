#pragma once

#include <functional>

#include "core/CurrencyType.h"
#include "screens/navigation/UILayer.h"

// The currency-pack store: one tab per currency, shown above the screen that opened it.
class CurrencyPurchaseLayer : public UILayer {
 public:
  using OnComplete = std::function<void(bool success)>;

  // The currency whose tab the store opens on (read by the tab controller when it is active).
  CurrencyType currencyType = CurrencyType::coins;
  // Told whether the player went for a purchase; may be empty.
  OnComplete onComplete;

  // Opens the store on that currency's tab with the callback (may be empty) and pushes it modally.
  // False when no navigation is current.
  bool Show(CurrencyType type, OnComplete callback);
};
