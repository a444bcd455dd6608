#include "progression/store/InAppPurchaseLedger.h"

#include <memory>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "save/records/SmallProgressRecords.h"
#include "services/backend/PurchaseRequests.h"
#include "services/backend/ZbServerRequestsBackend.h"

bool InAppPurchaseLedger::IsRecorded(const std::string& purchaseToken) {
  // A record is only ever kept in memory once the save that holds it is on disk (CreditAndRecord
  // takes back one whose save failed), so one found here is on disk.
  for (const InAppPurchaseDAO& purchase : ZbPlayerSettings::instance().GetPurchases()) {
    if (purchase.receipt && *purchase.receipt == purchaseToken) return true;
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
  PlayerModel& player = settings.Model();
  const int32_t coins = player.coins;
  const int32_t dollars = player.zarboDollars;
  const int32_t tokens = player.diamonds;
  const size_t recorded = settings.GetPurchases().size();
  wallet->AddCurrencyUnsaved(CurrencyType::coins, product.getsCoins);
  wallet->AddCurrencyUnsaved(CurrencyType::zbdollars, product.getsDollars);
  wallet->AddCurrencyUnsaved(CurrencyType::diamonds, product.getsTokens);
  InAppPurchaseDAO record;
  record.productId = product.productId;
  record.timeUtc = engine::WallClock::UtcNowTicks();
  record.receipt = purchaseToken;
  settings.GetPurchases().push_back(record);
  if (settings.SaveAndFlush()) return true;
  // Neither the credit nor the record stays: the purchase is still the store's to complete again.
  // Saving the player as it was replaces the failed write the store keeps for a later flush, so
  // that write cannot bring the credit to disk behind this run's back.
  player.coins = coins;
  player.zarboDollars = dollars;
  player.diamonds = tokens;
  settings.GetPurchases().resize(recorded);
  settings.Save();
  return false;
}
