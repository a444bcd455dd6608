#pragma once

#include <string>

#include "platform/InAppPurchase.h"

// Has no billing service: an inventory query is kept and logged as the product ids joined by
// commas; no product details ever come back and nothing can be bought.
class LocalInAppPurchase : public InAppPurchase {
 public:
  void QueryInventory() override;
  const std::string& lastQuery() const { return lastQuery_; }

  // The backend in use when it is this one, else null (a test put its own in).
  static LocalInAppPurchase* Current() { return dynamic_cast<LocalInAppPurchase*>(&InAppPurchase::instance()); }

 private:
  std::string lastQuery_;
};
