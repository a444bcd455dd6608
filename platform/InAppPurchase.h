#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/Seam.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "platform/ZbInAppPurchase.h"

// The currency packs sold through the platform's store (the authored asset "InAppPurchase"): what
// each product grants. It binds itself to the store bridge, queries the inventory, starts
// purchases and credits a completed purchase exactly once:
//  - the receipt is verified by the back end first (the ledger's Verify); an unreachable back end
//    leaves the purchase pending and unconsumed (it comes back at the next inventory query), a
//    refused one is logged and never credited;
//  - a purchase kept pending (not verified yet, or its save failed) is tried again by an
//    inventory query kPendingRetrySeconds later (PendingPurchaseRetry runs the clock);
//  - the credit and the purchase record go to disk in one save (the ledger's CreditAndRecord);
//    only then is the purchase consumed; when that save fails neither stays, and a retry credits
//    the purchase (verified once per run) from scratch;
//  - a purchase whose token is already recorded is consumed without a second credit;
//  - a purchase of no known product is not consumed (the player would pay for nothing).
class InAppPurchase : public engine::ScriptableObject,
                      public LoadedSingleton<InAppPurchase>,
                      public std::enable_shared_from_this<InAppPurchase> {
 public:
  enum class ItemType { Coins = 0, ZarboDollars = 1, CoinDollarCombo = 2, Tokens = 3 };

  struct InAppObject {
    std::string name;
    std::string productId;
    int32_t getsCoins = 0;
    int32_t getsDollars = 0;
    int32_t getsTokens = 0;
    bool isConsumable = false;
    int32_t cost = 0;
    std::string currency = "EUR";
    ItemType type = ItemType::Coins;
    std::string styleName;
  };

  // What the verification of a receipt came to.
  enum class Verification { Verified, Refused, Unreachable };

  // Where the game keeps and checks its purchases (the player's save and the back end): a seam
  // the player state fills at start-up. Without one nothing is credited or consumed.
  class Ledger {
   public:
    virtual ~Ledger() = default;
    // Whether a purchase with this token was credited and its record is on disk.
    virtual bool IsRecorded(const std::string& purchaseToken) = 0;
    // Checks the store's receipt with the back end; calls done once, on the main thread.
    virtual void Verify(const InAppObject& product, const std::string& purchaseToken, const std::string& receiptJson,
                        const std::string& signature, std::function<void(Verification)> done) = 0;
    // Credits the pack and records the purchase (its token kept) in one save; true once that save
    // is on disk. False leaves neither the credit nor the record.
    virtual bool CreditAndRecord(const InAppObject& product, const std::string& purchaseToken) = 0;
  };

  // The seam where a credited purchase is shown when the purchase screen is not on top (filled by
  // the progression module: PurchaseLayer::ShowPurchasedIfBehind).
  struct PurchasedShower : SeamCall<void(const InAppObject*)> {
    using SeamCall::SeamCall;
  };

  static constexpr const char* kAssetName = "InAppPurchase";
  // The asset loaded and initialised (Init) on first use.
  static std::shared_ptr<InAppPurchase> LoadInstance();

  // The store's public key; no operation reads it.
  std::string base64EncodedPublicKey;
  std::vector<InAppObject> inAppProducts;
  engine::Ref<ZbInAppPurchase> inApp;

  // Binds the store bridge (the asset must be owned by a shared pointer, as a load gives it) (its onPurchase becomes
  // OnProductPurchased) and queries the inventory.
  void Init();
  // The consumable products' ids, in asset order, joined by "," ("" when none), to the store.
  void QueryInventory();
  void restorePurchases() { QueryInventory(); }
  const InAppObject* FindInAppForId(const std::string& id) const;
  std::string GetFormatedPrice(const std::string& productId);
  // Starts the store's purchase flow for a product of the asset; another id starts nothing.
  void buyProduct(const std::string& productId);
  std::vector<InAppObject> GetItemsForType(ItemType type) const;

  void OnProductPurchased(const ZbInAppPurchase::PurchaseComplete& purchaseComplete);

  // Tokens whose verification is under way.
  const std::set<std::string>& verifying() const { return verifying_; }

  static constexpr double kPendingRetrySeconds = 30.0;
  // When the next retry of a pending purchase is due (unscaled time), if one is.
  std::optional<double> pendingRetryAt() const { return pendingRetryAt_; }
  // Queries the inventory again once a retry is due at `now`; true when it did.
  bool RetryPendingIfDue(double now);

 private:
  void Credit(const InAppObject& product, const ZbInAppPurchase::PurchaseComplete& purchase);
  void Fail(const ZbInAppPurchase::PurchaseComplete& purchase);
  void SchedulePendingRetry();

  std::optional<double> pendingRetryAt_;
  // The last query's id list, kept so a query again reuses its storage.
  std::string queryList_;
  std::set<std::string> verifying_;
  // Tokens the back end verified in this run whose credit could not be saved: a retry credits
  // them without asking again.
  std::set<std::string> verified_;
  std::set<std::string> refused_;
};

void from_json(const nlohmann::json& j, InAppPurchase::InAppObject& product);
void from_json(const nlohmann::json& j, InAppPurchase& asset);
