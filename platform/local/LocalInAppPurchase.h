#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/IInAppPurchaseInternals.h"
#include "platform/local/LocalStoreCatalogue.h"

// A billing service of our own that behaves like the phone's store, so that every path of a
// purchase can be played here:
//  - it sells the products of the "LocalStoreCatalogue" asset, whose price texts it gives once an
//    inventory query asked for them;
//  - a purchase ends as the outcome setting says ("store-outcome", TT_STORE_OUTCOME: success,
//    failed, canceled, owned, unknown, or none for a dialog left open), or as a test set it; a
//    product already bought and not consumed answers "already owned", as a store does;
//  - a completed purchase has a receipt: the order's JSON and its signature (Base64 of its
//    HMAC-SHA256) under the store key of the setting "store-key" (TT_STANDIN_STORE_KEY, the key
//    the back-end stand-in checks receipts with); without a key the signature is empty;
//  - a consumed purchase is gone; one not yet consumed is completed again at the next query.
// Its state is a JSON file of its own, beside the game's data folder ("<data folder>-store.json"),
// replaced atomically at every change; a purchase is complete only once it is in that file. Answers go to the scene
// object "ZbInAppPurchase" on the next frame (DeliverAnswers sends the queued ones at once).
class LocalInAppPurchase : public IInAppPurchaseInternals, public std::enable_shared_from_this<LocalInAppPurchase> {
 public:
  enum class Outcome { Success, Failed, Canceled, AlreadyOwned, UnknownError, NoAnswer };

  // The state file beside the data folder in force.
  LocalInAppPurchase();
  explicit LocalInAppPurchase(std::string stateFile);

  void QueryInvertory(const std::string& csvConsumableSkuList) override;
  void StartPurchaseFlow(const std::string& productId) override;
  std::vector<std::string> GetPurchaseSkus(const std::string& purchaseToken) override;
  std::string GetFormatedPrice(const std::string& productId) override;
  std::string GetPriceCurrencyCode(const std::string& productId) override;
  std::string GetPriceAmountMicros(const std::string& productId) override;
  std::string GetPurchaseOriginalJSON(const std::string& purchaseToken) override;
  std::string GetPurchaseSignature(const std::string& purchaseToken) override;
  void ConsumePurchaseWithToken(const std::string& purchaseToken) override;

  // The outcome of the next purchases; none goes back to the setting.
  void SetOutcome(std::optional<Outcome> outcome) { outcome_ = outcome; }
  Outcome outcome() const;
  static std::optional<Outcome> ParseOutcome(const std::string& text);

  // Sends the queued answers now, oldest first; gives how many were sent.
  size_t DeliverAnswers();
  size_t pendingAnswers() const { return answers_.size(); }
  const std::string& lastQuery() const { return lastQuery_; }
  const std::string& stateFile() const { return stateFile_; }
  // Tokens of the purchases not consumed yet, oldest first.
  std::vector<std::string> UnconsumedTokens() const;
  // Records a completed purchase of these products as the store would (tests: several products,
  // unknown ones) and answers it; gives its token. A purchase whose state cannot be saved is
  // answered as failed and gives "".
  std::string AddPurchase(const std::vector<std::string>& productIds);

  static std::string DefaultStateFile();

 private:
  struct Purchase {
    std::string token;
    std::string orderId;
    std::vector<std::string> productIds;
    int64_t purchaseTime = 0;
    std::string receipt;
    std::string signature;
  };
  struct Answer {
    std::string method;
    std::string argument;
  };

  void Load();
  bool Save();
  const Purchase* Find(const std::string& token) const;
  void Queue(std::string method, std::string argument);
  // The catalogue's entry of a queried id; null for an id not queried or not listed.
  const LocalStoreCatalogue::Product* QueriedProduct(const std::string& productId);
  std::vector<std::pair<std::string, size_t>>::iterator FindQueried(const std::string& productId);

  std::string stateFile_;
  std::optional<Outcome> outcome_;
  std::vector<Purchase> purchases_;
  int64_t nextOrder_ = 1;
  // The queried ids in order, each with its place in the catalogue when last found there (kept
  // from query to query, so a repeated query allocates nothing for its list).
  std::vector<std::pair<std::string, size_t>> queried_;
  std::string lastQuery_;
  std::deque<Answer> answers_;
  bool deliveryScheduled_ = false;
};
