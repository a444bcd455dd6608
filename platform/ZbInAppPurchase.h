#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BehaviourSingleton.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "platform/IInAppPurchaseInternals.h"

// The scene singleton in front of the platform's billing service (its object is named
// "ZbInAppPurchase"): requests go to the internals, the service's answers (messages to the object)
// become events.
class ZbInAppPurchase : public BehaviourSingletonInit<ZbInAppPurchase> {
 public:
  static constexpr const char* kTypeName = "ZbInAppPurchase";

  struct PurchaseResponse {
    PurchaseResponse() = default;
    PurchaseResponse(std::optional<std::string> id, bool ok) : productId(std::move(id)), success(ok) {}
    std::optional<std::string> productId;
    bool success = false;
  };

  struct PurchaseComplete {
    engine::Ref<ZbInAppPurchase> container;
    std::vector<std::string> productIds;
    std::string purchaseToken;
  };

  using OnPurchaseCompleteDelegate = std::function<void(const PurchaseComplete&)>;

  engine::Sink<bool> onInventory() { return onInventory_.sink(); }
  engine::Sink<const PurchaseResponse&> onPurchaseDialogComplete() { return onPurchaseDialogComplete_.sink(); }
  // Assigned, not added to: the one handler that credits a completed purchase. It raises
  // onPurchaseDialogComplete itself (RaisePurchaseDialogComplete) once the outcome is known.
  OnPurchaseCompleteDelegate onPurchase;

  void Init() override {}

  void QueryInvertory(const std::string& csvConsumableSkuList);
  void StartPurchaseFlow(const std::string& sku);
  std::vector<std::string> GetPurchaseSkus(const std::string& purchaseToken);
  std::string GetFormatedPrice(const std::string& productId);
  std::string GetPriceCurrencyCode(const std::string& productId);
  std::string GetPriceAmountMicros(const std::string& productId);
  std::string GetPurchaseOriginalJSON(const std::string& purchaseToken);
  std::string GetPurchaseSignature(const std::string& purchaseToken);
  void ConsumePurchase(const std::string& purchaseToken);

  // The service's answers.
  void OnSetupFinished(std::string_view success);
  void OnQueryInventoryFinished(std::optional<std::string_view> success);
  void OnPurchaseComplete(const std::string& purchaseToken);
  // Failure, cancellation, an owned product or an unspecified error: an unsuccessful response.
  void OnPurchaseNotCompleted(std::string_view answer, std::string_view purchaseToken);
  bool HandleMessage(std::string_view method, std::string_view argument) override;

  // Raises onPurchaseDialogComplete when it has listeners.
  void RaisePurchaseDialogComplete(const PurchaseResponse& response);

  // null is false; otherwise true exactly when the text in lower case is "true".
  static bool ToBool(std::optional<std::string_view> text);
  // A short digest of a purchase token for log lines (the token itself is never logged).
  static std::string TokenDigest(std::string_view purchaseToken);

 private:
  engine::Signal<bool> onInventory_;
  engine::Signal<const PurchaseResponse&> onPurchaseDialogComplete_;
  static IInAppPurchaseInternals& internals() { return IInAppPurchaseInternals::instance(); }
};
