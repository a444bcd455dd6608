#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/CurrencyType.h"
#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"

class UITabButton;
class UITabController;
class CurrencyPurchaseTab;
class PurchaseLayer;

// The currency-pack store: one tab per currency, shown above the screen that opened it. Its
// callback learns once whether the player bought something (false when the player left).
class CurrencyPurchaseLayer : public UILayer {
 public:
  using OnComplete = std::function<void(bool success)>;

  struct TabToCurrency {
    engine::Ref<UITabButton> button;
    CurrencyType currencyType = CurrencyType::coins;
  };

  engine::Ref<UITabController> tabController;
  std::vector<TabToCurrency> currencyTabs;
  // The currency whose tab the store opens on (read by the tab controller when it is active).
  CurrencyType currencyType = CurrencyType::coins;
  // Told whether the player went for a purchase; may be empty.
  OnComplete onComplete;

  // The store named `name` with a tab for coins, cash and tokens and the purchase screen, under
  // root (both hidden).
  static engine::Ref<CurrencyPurchaseLayer> Build(const engine::Ref<engine::GameObject>& root, const std::string& name);
  engine::Ref<PurchaseLayer> purchaseLayer;

  // Opens the store on that currency's tab with the callback (may be empty) and pushes it modally.
  // False when no navigation is current.
  bool Show(CurrencyType type, OnComplete callback);
  // Calls the callback once with the result and clears it.
  void CallOnComplete(bool success);
  // The callback gets false; the store is popped.
  void GoBack();
  void OnBackPressed() override { GoBack(); }
};
