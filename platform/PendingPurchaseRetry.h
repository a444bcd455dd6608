#pragma once

#include <memory>

#include "engine/Component.h"

class InAppPurchase;

// Sits on the store bridge's object and, once a frame, lets the pack asset query the inventory
// again when a purchase it kept pending is due for another try.
class PendingPurchaseRetry : public engine::Component {
 public:
  std::weak_ptr<InAppPurchase> purchases;
  void Update() override;
};
