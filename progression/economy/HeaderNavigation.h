#pragma once

#include <functional>

#include "core/CurrencyType.h"
#include "progression/store/StoreItemsConfig.h"

// What the header's buttons open in the menu: the currency store on a currency and the item shop
// on a tab. The menu's navigation lives above this module, so the shell sets both at start-up;
// unset, a click only logs.
class HeaderNavigation {
 public:
  using CurrencyStoreOpener = std::function<void(CurrencyType)>;
  using ItemShopOpener = std::function<void(StoreItemsConfig::ItemType)>;

  static void SetCurrencyStoreOpener(CurrencyStoreOpener opener) { currencyStore() = std::move(opener); }
  static void SetItemShopOpener(ItemShopOpener opener) { itemShop() = std::move(opener); }
  static void OpenCurrencyStore(CurrencyType currency);
  static void OpenItemShop(StoreItemsConfig::ItemType type);

 private:
  static CurrencyStoreOpener& currencyStore() {
    static CurrencyStoreOpener opener;
    return opener;
  }
  static ItemShopOpener& itemShop() {
    static ItemShopOpener opener;
    return opener;
  }
};
