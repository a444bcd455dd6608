#include "progression/store/CurrencyPurchaseLayer.h"

#include <utility>

#include "engine/Log.h"
#include "screens/navigation/NavigationManager.h"

bool CurrencyPurchaseLayer::Show(CurrencyType type, OnComplete callback) {
  currencyType = type;
  onComplete = std::move(callback);  // the pack tabs get the same callback once they exist
  auto navigation = NavigationManager::instance();
  if (!navigation) {
    engine::Log::Error("CurrencyPurchaseLayer.Show: no navigation");
    return false;
  }
  navigation->PushModal(gameObject());
  return true;
}
