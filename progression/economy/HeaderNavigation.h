#pragma once

#include <functional>

#include "core/CurrencyType.h"
#include "core/Seam.h"
#include "engine/Ref.h"
#include "progression/store/StoreItemsConfig.h"

class TableTennisCoinController;

// What the header's buttons open in the menu: the currency store on a currency and the item shop
// on a tab, and the header's counter of a currency that a screen animates a payment on. The
// menu's navigation lives above this module, so the shell fills these seams at start-up; empty,
// a click only logs and no counter is found.
class HeaderNavigation {
 public:
  struct CurrencyStoreOpener : SeamCall<void(CurrencyType)> {
    using SeamCall::SeamCall;
  };
  struct ItemShopOpener : SeamCall<void(StoreItemsConfig::ItemType)> {
    using SeamCall::SeamCall;
  };
  struct CoinControlSource : SeamCall<engine::Ref<TableTennisCoinController>(CurrencyType)> {
    using SeamCall::SeamCall;
  };

  static void OpenCurrencyStore(CurrencyType currency);
  static void OpenItemShop(StoreItemsConfig::ItemType type);
  // The menu header's counter of the currency; empty outside the menu.
  static engine::Ref<TableTennisCoinController> CoinControlForCurrency(CurrencyType currency) {
    const CoinControlSource* source = Seam<CoinControlSource>::Find();
    return source ? (*source)(currency) : engine::Ref<TableTennisCoinController>();
  }
};
