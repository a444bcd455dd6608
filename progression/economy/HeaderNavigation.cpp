#include "progression/economy/HeaderNavigation.h"

#include "engine/Log.h"

void HeaderNavigation::OpenCurrencyStore(CurrencyType currency) {
  if (currencyStore()) {
    currencyStore()(currency);
  } else {
    engine::Log::Warning("No currency store to open outside the menu");
  }
}

void HeaderNavigation::OpenItemShop(StoreItemsConfig::ItemType type) {
  if (itemShop()) {
    itemShop()(type);
  } else {
    engine::Log::Warning("No item shop to open outside the menu");
  }
}
