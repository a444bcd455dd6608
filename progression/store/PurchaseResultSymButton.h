#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "platform/InAppPurchase.h"

// A developer button on the purchase screen, built only in a developer build (TT_DEVELOPER_BUILD)
// with the developer setting "purchase-sim-button" (TT_PURCHASE_SIM_BUTTON): it sends the store bridge's object a
// message named after `result` with the pack's product id. The bridge answers no message of these names, so a click
// changes nothing; the outcomes of a purchase are chosen with "store-outcome".
class PurchaseResultSymButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "PurchaseResultSymButton";
  enum class Result {
    purchaseAlreadyOwned = 0,
    purchaseCantVerifySignature = 1,
    purchaseSignatureNotAccepted = 2,
    purchaseConsumeFailed = 3,
    purchaseUnknownError = 4,
    purchaseFailed = 5,
    purchaseCanceled = 6,
    purchaseComplete = 7,
  };

  Result result = Result::purchaseCanceled;
  std::optional<InAppPurchase::InAppObject> obj;

  // Whether the developer setting asks for the button; never in a player's build.
  static bool Enabled();
  static const char* ResultName(Result result);

  void Init(const InAppPurchase::InAppObject& pack) { obj = pack; }
  // True when an object answered the message.
  bool OnClick();
};
