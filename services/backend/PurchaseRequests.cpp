/*
 * Builds the address and the raw POST that check a receipt. The receipt text is used twice, once
 * as signed data in GetUrl and once as the body in CreateQuery, so both must take the same bytes.
 */
#include "services/backend/PurchaseRequests.h"

#include <utility>
#include <vector>

using namespace backend_catalogue;

VerifyInAppPurchaseRequest::VerifyInAppPurchaseRequest(std::string product, std::string token, std::string receiptJson,
                                                       std::string receiptSignature)
    : app(Constants().appName),
      productId(std::move(product)),
      purchaseToken(std::move(token)),
      receipt(std::move(receiptJson)),
      signature(std::move(receiptSignature)) {
  cache = ZbServerRequestsBackend::CacheStategy::DontCache;
}

// Reads pid at the time of the call, so SetPid has to come first; until then pid is empty.
std::string VerifyInAppPurchaseRequest::GetUrl() {
  ZbServerRequestsBackend::UrlBuilder builder = At(Constants().verifyInAppPurchases);
  builder.addParams("app", app)
      .addParams("pid", pid)
      .addParams("productId", productId)
      .addParams("purchaseToken", purchaseToken)
      .addParams("receiptSignature", signature);
  builder.addData(receipt);
  return Signed(builder);
}

std::unique_ptr<WebRequest> VerifyInAppPurchaseRequest::CreateQuery() {
  // The receipt is copied byte for byte, since any re-encoding would no longer match the signed
  // text.
  return WebRequest::PostRaw(GetUrl(), std::vector<uint8_t>(receipt.begin(), receipt.end()),
                             {{"Content-Type", "text/plain"}});
}
