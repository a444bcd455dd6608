#pragma once

#include <string>
#include <vector>

#include "core/Bridge.h"

// The billing service of the platform, as ZbInAppPurchase reaches it. Answers come back later as
// messages to the scene object "ZbInAppPurchase" (OnSetupFinished, OnQueryInventoryFinished,
// OnPurchaseComplete, OnPurchaseUnknownError, OnPurchaseAlreadyOwned, OnPurchaseFailed,
// OnPurchaseCanceled, OnPurchaseConsumeFailed, OnPurchaseConsumeSuccess), each with one text. The
// backend is chosen at start-up (RegisterPlatformModule).
class IInAppPurchaseInternals : public Bridge<IInAppPurchaseInternals> {
 public:
  virtual ~IInAppPurchaseInternals() = default;

  // Sets the store up and asks for the details of these products (joined by ","); purchases not
  // yet consumed are completed again.
  virtual void QueryInvertory(const std::string& csvConsumableSkuList) = 0;
  virtual void StartPurchaseFlow(const std::string& productId) = 0;
  virtual std::vector<std::string> GetPurchaseSkus(const std::string& purchaseToken) = 0;
  // The store's localised price text; "" while unknown.
  virtual std::string GetFormatedPrice(const std::string& productId) = 0;
  virtual std::string GetPriceCurrencyCode(const std::string& productId) = 0;
  virtual std::string GetPriceAmountMicros(const std::string& productId) = 0;
  // The order's JSON text and the store's signature of it (Base64).
  virtual std::string GetPurchaseOriginalJSON(const std::string& purchaseToken) = 0;
  virtual std::string GetPurchaseSignature(const std::string& purchaseToken) = 0;
  virtual void ConsumePurchaseWithToken(const std::string& purchaseToken) = 0;
};
