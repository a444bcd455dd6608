/*
 * Turns the store's purchase completions into credits in the player's ledger, and consumes a
 * purchase once its credit is recorded. Init ties the asset to the store bridge, so that
 * completions arrive in OnProductPurchased, which sorts them by token: recorded, refused, verified
 * earlier, under way or new. A new one goes to the ledger's Verify, whose answer leads to Credit
 * or Fail. A purchase that could not be verified or saved sets a retry time, and RetryPendingIfDue
 * then queries the inventory so the store can deliver it again. The token sets live in memory, so
 * what must outlast a restart is the ledger's record.
 */
#include "platform/InAppPurchase.h"

#include <utility>

#include "core/ZbFormat.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "platform/Analytics.h"
#include "platform/PendingPurchaseRetry.h"

std::shared_ptr<InAppPurchase> InAppPurchase::LoadInstance() {
  std::shared_ptr<InAppPurchase> loaded = engine::Resources::Load<InAppPurchase>(kAssetName);
  if (loaded) {
    // Kept before Init, which may reach the instance again.
    ServiceSlot<InAppPurchase>::SetInstance(loaded);
    loaded->Init();
  }
  return loaded;
}

void InAppPurchase::Init() {
  inApp = ZbInAppPurchase::instance();
  if (!inApp) {
    engine::Log::Error("InAppPurchase: no store bridge");
    return;
  }
  // The bridge keeps this callback, so a strong pointer in it would keep the asset alive too. With
  // the weak one a late completion finds nothing and is dropped.
  std::weak_ptr<InAppPurchase> self = weak_from_this();
  inApp->onPurchase = [self](const ZbInAppPurchase::PurchaseComplete& purchase) {
    if (auto kept = self.lock()) kept->OnProductPurchased(purchase);
  };
  // Looked up before adding, so a second Init on the same bridge object reuses the component
  // instead of adding another clock.
  engine::Ref<PendingPurchaseRetry> retry = inApp->GetComponent<PendingPurchaseRetry>();
  if (!retry) retry = inApp->gameObject()->AddComponent<PendingPurchaseRetry>();
  retry->purchases = self;
  // Comes last, so that a purchase the query brings back finds the callback already bound.
  QueryInventory();
}

void InAppPurchase::QueryInventory() {
  queryList_.clear();
  for (const InAppObject& product : inAppProducts) {
    if (!product.isConsumable) continue;
    // The comma depends on what is already in the list, not on the index, so a skipped product
    // leaves no stray one: A, B (not consumable) and C give "A,C".
    if (!queryList_.empty()) queryList_ += ',';
    queryList_ += product.productId;
  }
  if (inApp) inApp->QueryInvertory(queryList_);
}

// The first match wins. The pointer leads into inAppProducts, so it must not be kept across a
// change of that list.
const InAppPurchase::InAppObject* InAppPurchase::FindInAppForId(const std::string& id) const {
  for (const InAppObject& product : inAppProducts) {
    if (product.productId == id) return &product;
  }
  return nullptr;
}

std::string InAppPurchase::GetFormatedPrice(const std::string& productId) {
  return inApp ? inApp->GetFormatedPrice(productId) : std::string();
}

void InAppPurchase::buyProduct(const std::string& productId) {
  const InAppObject* product = FindInAppForId(productId);
  if (product && inApp) inApp->StartPurchaseFlow(product->productId);
}

std::vector<InAppPurchase::InAppObject> InAppPurchase::GetItemsForType(ItemType type) const {
  std::vector<InAppObject> items;
  for (const InAppObject& product : inAppProducts) {
    if (product.type == type) items.push_back(product);
  }
  return items;
}

void InAppPurchase::OnProductPurchased(const ZbInAppPurchase::PurchaseComplete& purchase) {
  const std::string digest = ZbInAppPurchase::TokenDigest(purchase.purchaseToken);
  const InAppObject* product = nullptr;
  // The first id the asset knows decides, and the rest are ignored: {"X", "A"} logs X and goes on
  // with A, while {"C", "A"} grants C alone.
  for (const std::string& id : purchase.productIds) {
    product = FindInAppForId(id);
    if (product) break;
    engine::Log::Error("CANT FIND PRODUCT ID " + id);
  }
  if (!product) {
    // Not consumed: it stays with the store until a version of the game knows the product.
    engine::Log::Error("Purchase " + digest + " of no known product is kept pending");
    Fail(purchase);
    return;
  }
  const std::shared_ptr<Ledger> book = Seam<Ledger>::Share();
  if (!book) {
    engine::Log::Error("Purchase " + digest + ": nothing to credit it with; kept pending");
    Fail(purchase);
    return;
  }
  // Asked before the sets below, because the record outlasts a restart and they do not. This
  // branch finishes a purchase whose credit was saved but whose consumption did not happen.
  if (book->IsRecorded(purchase.purchaseToken)) {
    engine::Log::Info("Purchase " + digest + " was credited before; consumed without a credit");
    if (purchase.container) purchase.container->ConsumePurchase(purchase.purchaseToken);
    return;
  }
  if (refused_.count(purchase.purchaseToken) != 0) {
    engine::Log::Warning("Purchase " + digest + " was refused before; not credited");
    Fail(purchase);
    return;
  }
  if (verified_.count(purchase.purchaseToken) != 0) {
    // Verified earlier in this run; only its save failed.
    Credit(*product, purchase);
    return;
  }
  // Marked before Verify is called, since the answer may come inside that call and its callback
  // erases the mark. A repeated delivery raises no response; the first one's callback will.
  if (!verifying_.insert(purchase.purchaseToken).second) return;  // its verification is under way
  const std::string receipt =
      purchase.container ? purchase.container->GetPurchaseOriginalJSON(purchase.purchaseToken) : std::string();
  const std::string signature =
      purchase.container ? purchase.container->GetPurchaseSignature(purchase.purchaseToken) : std::string();
  std::weak_ptr<InAppPurchase> self = weak_from_this();
  // Copied because the answer may come later, when the list has changed and the pointer into it is
  // no longer valid.
  const InAppObject verified = *product;
  book->Verify(verified, purchase.purchaseToken, receipt, signature,
               [self, purchase, verified, digest](Verification result) {
                 const auto kept = self.lock();
                 if (!kept) return;
                 // Erased whatever the answer is; a token left here would stop every later
                 // delivery at the insert above, and an unreachable back end could never be asked
                 // again.
                 kept->verifying_.erase(purchase.purchaseToken);
                 switch (result) {
                   case Verification::Verified: kept->Credit(verified, purchase); return;
                   case Verification::Refused:
                     engine::Log::Error("Purchase " + digest + " refused by the back end; not credited");
                     kept->refused_.insert(purchase.purchaseToken);
                     break;
                   case Verification::Unreachable:
                     engine::Log::Warning("Purchase " + digest + " not verified yet; kept pending");
                     kept->SchedulePendingRetry();
                     break;
                 }
                 kept->Fail(purchase);
               });
}

void InAppPurchase::Credit(const InAppObject& product, const ZbInAppPurchase::PurchaseComplete& purchase) {
  // Fetched anew, since the seam may have changed while the verification ran. No ledger is treated
  // like a failed save.
  const std::shared_ptr<Ledger> book = Seam<Ledger>::Share();
  if (!book || !book->CreditAndRecord(product, purchase.purchaseToken)) {
    engine::Log::Error("Purchase " + ZbInAppPurchase::TokenDigest(purchase.purchaseToken) +
                       " could not be saved; kept pending");
    verified_.insert(purchase.purchaseToken);
    SchedulePendingRetry();
    Fail(purchase);
    return;
  }
  verified_.erase(purchase.purchaseToken);
  if (auto analytics = Analytics::instance()) analytics->ReportPurchase(product);
  // If the game stops just before this, the token is on record, so the next delivery takes the
  // IsRecorded branch and consumes it without a second credit.
  if (purchase.container) purchase.container->ConsumePurchase(purchase.purchaseToken);
  // Looked up again because product may be the callback's copy; the shower gets the asset's own
  // entry, or null if the list has lost the id.
  const InAppObject* shown = FindInAppForId(product.productId);
  if (const PurchasedShower* show = Seam<PurchasedShower>::Find()) (*show)(shown);
  if (purchase.container) {
    purchase.container->RaisePurchaseDialogComplete(ZbInAppPurchase::PurchaseResponse(product.productId, true));
  }
}

void InAppPurchase::Fail(const ZbInAppPurchase::PurchaseComplete& purchase) {
  if (purchase.container) {
    purchase.container->RaisePurchaseDialogComplete(ZbInAppPurchase::PurchaseResponse(std::nullopt, false));
  }
}

void InAppPurchase::SchedulePendingRetry() {
  // A time already set stays, so further failures cannot push the retry back: failures at 100 and
  // 110 seconds share one query at 130.
  if (!pendingRetryAt_) pendingRetryAt_ = engine::Time::unscaledTimeAsDouble() + kPendingRetrySeconds;
}

bool InAppPurchase::RetryPendingIfDue(double now) {
  if (!pendingRetryAt_ || now < *pendingRetryAt_) return false;
  // Cleared before the query, so that a failure it leads to can set the next time.
  pendingRetryAt_.reset();
  engine::Log::Info("Retrying pending purchases");
  QueryInventory();
  return true;
}

void from_json(const nlohmann::json& j, InAppPurchase::InAppObject& product) {
  using P = InAppPurchase::InAppObject;
  // Built at the first call and shared by later ones. The quoted names are the asset's JSON keys
  // and must change together with it.
  static const engine::json::Fields<P> fields = engine::json::Fields<P>()
                                                    .Add("name", &P::name)
                                                    .Add("productId", &P::productId)
                                                    .Add("getsCoins", &P::getsCoins)
                                                    .Add("getsDollars", &P::getsDollars)
                                                    .Add("getsTokens", &P::getsTokens)
                                                    .Add("isConsumable", &P::isConsumable)
                                                    .Add("cost", &P::cost)
                                                    .Add("currency", &P::currency)
                                                    .Add("type", &P::type)
                                                    .Add("styleName", &P::styleName);
  fields.Read(j, product);
}

void from_json(const nlohmann::json& j, InAppPurchase& asset) {
  static const engine::json::Fields<InAppPurchase> fields =
      engine::json::Fields<InAppPurchase>()
          .Add("base64EncodedPublicKey", &InAppPurchase::base64EncodedPublicKey)
          .Add("inAppProducts", &InAppPurchase::inAppProducts);
  fields.Read(j, asset);
}
