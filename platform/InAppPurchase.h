#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"

// The billing service's consumable products.
class InAppPurchase : public Singleton<InAppPurchase> {
 public:
  std::vector<std::string> consumableIds;

  // Asks the billing service for the products' details (their ids joined by commas).
  void QueryInventory();
  const std::string& lastQuery() const { return lastQuery_; }

 private:
  std::string lastQuery_;
};
