// The currency exchange ("ia/exchange") and purchase verifications ("ia/play/verify").
//
// A verification is a signed POST of the store's receipt (its JSON text as the body, signed with
// the request) with the keys app, pid, productId, purchaseToken and receiptSignature (Base64 of
// the receipt's HMAC-SHA256 under the store's key). A receipt belongs to the first player who
// verifies it: its token gets one row; that player may verify it again (the game credits a token
// once, by its own record), and anyone else gets a 409.

#include <openssl/crypto.h>
#include <openssl/hmac.h>

#include <cmath>
#include <span>

#include <nlohmann/json.hpp>

#include "save/store/Base64.h"
#include "services/backend-standin/StandInRoutes.h"
#include "services/models/CompetitionReplies.h"

using namespace standin;

namespace {

constexpr double kMaxExchangeAmount = 1e12;

std::string HmacBase64(const std::string& key, const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), digest, &length);
  return base64::Encode(std::span<const uint8_t>(digest, length));
}

}  // namespace

BackendStandIn::Answer BackendStandIn::ExchangeCurrency(const httplib::Request& request) {
  if (!request.has_param("currency")) return Text(400, "currency missing");
  const std::string currency = request.get_param_value("currency");
  const auto amount = ParseFinite(request.get_param_value("amount"));
  if (!amount || *amount < 0 || *amount > kMaxExchangeAmount) return Text(400, "bad amount");
  auto rate = db_->Prepare("SELECT usd_per_unit FROM exchange_rates WHERE currency = ?");
  rate.Bind(1, currency);
  if (!rate.Step()) return Text(404, "unknown currency");
  CurrencyExchange answer;
  answer.currency = "USD";
  // In cents, rounded.
  answer.amount = std::round(*amount * rate.Real(0) * 100.0) / 100.0;
  return Record(answer);
}

BackendStandIn::Answer BackendStandIn::VerifyPurchase(const httplib::Request& request) {
  const std::string app = request.get_param_value("app");
  const std::string pid = request.get_param_value("pid");
  const std::string product = request.get_param_value("productId");
  const std::string token = request.get_param_value("purchaseToken");
  if (app.empty() || product.empty() || token.empty()) return Text(400, "app, productId or purchaseToken missing");
  if (!KnownPlayer(pid)) return Text(404, "unknown player");
  if (options_.storeReceiptKey.empty()) return Text(503, "no store key to check receipts with");
  const std::string expected = HmacBase64(options_.storeReceiptKey, request.body);
  const std::string signature = request.get_param_value("receiptSignature");
  if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0) {
    return Text(403, "receipt not signed by the store");
  }
  // The receipt must be of this purchase: its token and product, purchased (state 0).
  try {
    const auto receipt = nlohmann::json::parse(request.body);
    if (receipt.at("purchaseToken").get<std::string>() != token ||
        receipt.at("productId").get<std::string>() != product || receipt.value("purchaseState", -1) != 0) {
      return Text(400, "receipt of another purchase");
    }
  } catch (const nlohmann::json::exception&) {
    return Text(400, "unreadable receipt");
  }
  if (!db_->Prepare("INSERT OR IGNORE INTO purchases(token, app, pid, product, verified_ms) VALUES(?, ?, ?, ?, ?)")
           .Bind(1, token)
           .Bind(2, app)
           .Bind(3, pid)
           .Bind(4, product)
           .Bind(5, NowMs())
           .Run()) {
    return Text(500, "cannot store the verification");
  }
  if (db_->Changes() != 1) {
    // The same player asking again for the same product (its answer was lost, or the game stopped
    // before it credited the purchase) is told again; anyone else is refused.
    auto earlier = db_->Prepare("SELECT pid, product FROM purchases WHERE token = ?");
    earlier.Bind(1, token);
    if (!earlier.Step() || earlier.Text(0) != pid || earlier.Text(1) != product) {
      return Text(409, "purchase token already verified");
    }
  }
  StatusMessage answer;
  answer.success = true;
  answer.message = "verified";
  return Record(answer);
}

std::optional<std::pair<std::string, std::string>> BackendStandIn::VerifiedPurchase(const std::string& token) const {
  std::lock_guard lock(mutex_);
  if (!db_) return std::nullopt;
  auto find = db_->Prepare("SELECT pid, product FROM purchases WHERE token = ?");
  find.Bind(1, token);
  if (!find.Step()) return std::nullopt;
  return std::make_pair(find.Text(0), find.Text(1));
}
