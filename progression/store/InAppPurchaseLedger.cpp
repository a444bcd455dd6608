#include "progression/store/InAppPurchaseLedger.h"

#include <memory>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "save/records/SmallProgressRecords.h"
#include "services/backend/PurchaseRequests.h"
#include "services/backend/ZbServerRequestsBackend.h"

bool InAppPurchaseLedger::IsRecorded(const std::string& purchaseToken) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  for (const InAppPurchaseDAO& purchase : settings.GetPurchases()) {
    if (purchase.receipt && *purchase.receipt == purchaseToken) {
      // Recorded in memory; consumed only once that record is on disk.
      return settings.SaveAndFlush();
    }
  }
  return false;
}

void InAppPurchaseLedger::Verify(const InAppPurchase::InAppObject& product, const std::string& purchaseToken,
                                 const std::string& receiptJson, const std::string& signature,
                                 std::function<void(InAppPurchase::Verification)> done) {
  auto request = std::make_shared<VerifyInAppPurchaseRequest>(product.productId, purchaseToken, receiptJson, signature);
  const engine::Ref<ZbServerRequestsBackend> backend = ZbServerRequestsBackend::instance();
  if (!backend) {
    done(InAppPurchase::Verification::Unreachable);
    return;
  }
  backend->ExecuteRequestWithPid(request, [request, done](ZbServerRequestsBackend::ServerRequest&) {
    if (request->verified()) {
      done(InAppPurchase::Verification::Verified);
    } else if (request->refused()) {
      engine::Log::Warning("The back end refused a receipt (" + std::to_string(request->responseCode()) +
                           "): " + request->errorMessage());
      done(InAppPurchase::Verification::Refused);
    } else {
      done(InAppPurchase::Verification::Unreachable);
    }
  });
}

bool InAppPurchaseLedger::CreditAndRecord(const InAppPurchase::InAppObject& product, const std::string& purchaseToken) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  WalletManager* wallet = settings.walletManager();
  if (!wallet) return false;
  wallet->AddCurrencyUnsaved(CurrencyType::coins, product.getsCoins);
  wallet->AddCurrencyUnsaved(CurrencyType::zbdollars, product.getsDollars);
  wallet->AddCurrencyUnsaved(CurrencyType::diamonds, product.getsTokens);
  InAppPurchaseDAO record;
  record.productId = product.productId;
  record.timeUtc = engine::WallClock::UtcNowTicks();
  record.receipt = purchaseToken;
  settings.GetPurchases().push_back(record);
  return settings.SaveAndFlush();
}
