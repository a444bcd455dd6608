#pragma once

#include <functional>
#include <string>

#include "platform/InAppPurchase.h"

// Where the game keeps and checks its store purchases: the back end verifies each receipt
// ("ia/play/verify"), and a verified purchase is credited to the wallet and recorded in the saved
// player (an InAppPurchaseDAO whose receipt is the purchase token) in one save of "player.bytes",
// flushed to disk. A save that fails takes both back in memory and writes the player as it was,
// so a record in memory is always one on disk.
class InAppPurchaseLedger : public InAppPurchase::Ledger {
 public:
  bool IsRecorded(const std::string& purchaseToken) override;
  void Verify(const InAppPurchase::InAppObject& product, const std::string& purchaseToken,
              const std::string& receiptJson, const std::string& signature,
              std::function<void(InAppPurchase::Verification)> done) override;
  bool CreditAndRecord(const InAppPurchase::InAppObject& product, const std::string& purchaseToken) override;
};
