/*
 * Passes a header click on to the opener registered for it. The seam is looked up on each call, so
 * an opener registered later works from the next click.
 */
#include "progression/economy/HeaderNavigation.h"

#include "engine/Log.h"

void HeaderNavigation::OpenCurrencyStore(CurrencyType currency) {
  if (const CurrencyStoreOpener* open = Seam<CurrencyStoreOpener>::Find()) {
    (*open)(currency);
  } else {
    engine::Log::Warning("No currency store to open outside the menu");
  }
}

void HeaderNavigation::OpenItemShop(StoreItemsConfig::ItemType type) {
  if (const ItemShopOpener* open = Seam<ItemShopOpener>::Find()) {
    (*open)(type);
  } else {
    engine::Log::Warning("No item shop to open outside the menu");
  }
}
