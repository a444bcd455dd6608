#include "platform/ZbInAppPurchase.h"

#include <openssl/sha.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/Log.h"

void ZbInAppPurchase::QueryInvertory(const std::string& csv) { internals().QueryInvertory(csv); }
void ZbInAppPurchase::StartPurchaseFlow(const std::string& sku) { internals().StartPurchaseFlow(sku); }
std::vector<std::string> ZbInAppPurchase::GetPurchaseSkus(const std::string& token) {
  return internals().GetPurchaseSkus(token);
}
std::string ZbInAppPurchase::GetFormatedPrice(const std::string& id) { return internals().GetFormatedPrice(id); }
std::string ZbInAppPurchase::GetPriceCurrencyCode(const std::string& id) {
  return internals().GetPriceCurrencyCode(id);
}
std::string ZbInAppPurchase::GetPriceAmountMicros(const std::string& id) {
  return internals().GetPriceAmountMicros(id);
}
std::string ZbInAppPurchase::GetPurchaseOriginalJSON(const std::string& token) {
  return internals().GetPurchaseOriginalJSON(token);
}
std::string ZbInAppPurchase::GetPurchaseSignature(const std::string& token) {
  return internals().GetPurchaseSignature(token);
}
void ZbInAppPurchase::ConsumePurchase(const std::string& token) { internals().ConsumePurchaseWithToken(token); }

void ZbInAppPurchase::OnSetupFinished(std::string_view success) {
  engine::Log::Info("Billing set up: " + std::string(success));
}

void ZbInAppPurchase::OnQueryInventoryFinished(std::optional<std::string_view> success) {
  onInventory_.Raise(ToBool(success));
}

void ZbInAppPurchase::OnPurchaseComplete(const std::string& purchaseToken) {
  const std::vector<std::string> ids = GetPurchaseSkus(purchaseToken);
  engine::Log::Info("Purchase " + TokenDigest(purchaseToken));
  for (const std::string& id : ids) engine::Log::Info("ProductId " + id);
  PurchaseComplete complete;
  complete.container = engine::Ref<ZbInAppPurchase>(this);
  complete.productIds = ids;
  complete.purchaseToken = purchaseToken;
  if (onPurchase) {
    onPurchase(complete);
  } else {
    // Nothing credits it: the purchase stays unconsumed for a later run.
    RaisePurchaseDialogComplete(PurchaseResponse(std::nullopt, false));
  }
}

void ZbInAppPurchase::OnPurchaseNotCompleted(std::string_view answer, std::string_view purchaseToken) {
  engine::Log::Info(std::string(answer) + " " + TokenDigest(purchaseToken));
  RaisePurchaseDialogComplete(PurchaseResponse(std::nullopt, false));
}

bool ZbInAppPurchase::HandleMessage(std::string_view method, std::string_view argument) {
  if (method == "OnSetupFinished") {
    OnSetupFinished(argument);
  } else if (method == "OnQueryInventoryFinished") {
    OnQueryInventoryFinished(argument);
  } else if (method == "OnPurchaseComplete") {
    OnPurchaseComplete(std::string(argument));
  } else if (method == "OnPurchaseUnknownError" || method == "OnPurchaseAlreadyOwned" || method == "OnPurchaseFailed" ||
             method == "OnPurchaseCanceled") {
    OnPurchaseNotCompleted(method, argument);
  } else if (method == "OnPurchaseConsumeFailed" || method == "OnPurchaseConsumeSuccess") {
    // Consumption answers are not acted on.
  } else {
    return false;
  }
  return true;
}

void ZbInAppPurchase::RaisePurchaseDialogComplete(const PurchaseResponse& response) {
  if (!onPurchaseDialogComplete_.empty()) onPurchaseDialogComplete_.Raise(response);
}

bool ZbInAppPurchase::ToBool(std::optional<std::string_view> text) {
  if (!text) return false;
  std::string lower(*text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "true";
}

std::string ZbInAppPurchase::TokenDigest(std::string_view purchaseToken) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(purchaseToken.data()), purchaseToken.size(), digest);
  char text[17];
  for (int i = 0; i < 8; ++i) std::snprintf(text + 2 * i, 3, "%02x", digest[i]);
  return std::string("token#") + text;
}
