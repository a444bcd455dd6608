#pragma once

#include <string>
#include <vector>

#include "core/Bridge.h"

// The billing service's consumable products. The backend is chosen at start-up
// (RegisterPlatformModule).
class InAppPurchase : public Bridge<InAppPurchase> {
 public:
  virtual ~InAppPurchase() = default;

  std::vector<std::string> consumableIds;

  // Asks the billing service for the details of the consumable products.
  virtual void QueryInventory() = 0;
};
