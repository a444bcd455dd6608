#pragma once

#include <functional>

#include "core/CurrencyType.h"
#include "engine/Ref.h"
#include "progression/store/StoreItemsConfig.h"

class TableTennisCoinController;

// What the header's buttons open in the menu: the currency store on a currency and the item shop
// on a tab, and the header's counter of a currency that a screen animates a payment on. The
// menu's navigation lives above this module, so the shell sets them at start-up; unset, a click
// only logs and no counter is found.
class HeaderNavigation {
 public:
  using CurrencyStoreOpener = std::function<void(CurrencyType)>;
  using ItemShopOpener = std::function<void(StoreItemsConfig::ItemType)>;
  using CoinControlSource = std::function<engine::Ref<TableTennisCoinController>(CurrencyType)>;

  static void SetCurrencyStoreOpener(CurrencyStoreOpener opener) { currencyStore() = std::move(opener); }
  static void SetItemShopOpener(ItemShopOpener opener) { itemShop() = std::move(opener); }
  static void OpenCurrencyStore(CurrencyType currency);
  static void OpenItemShop(StoreItemsConfig::ItemType type);
  static void SetCoinControlSource(CoinControlSource source) { coinControl() = std::move(source); }
  // The menu header's counter of the currency; empty outside the menu.
  static engine::Ref<TableTennisCoinController> CoinControlForCurrency(CurrencyType currency) {
    return coinControl() ? coinControl()(currency) : engine::Ref<TableTennisCoinController>();
  }

 private:
  static CurrencyStoreOpener& currencyStore() {
    static CurrencyStoreOpener opener;
    return opener;
  }
  static ItemShopOpener& itemShop() {
    static ItemShopOpener opener;
    return opener;
  }
  static CoinControlSource& coinControl() {
    static CoinControlSource source;
    return source;
  }
};
