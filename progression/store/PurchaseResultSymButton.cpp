/*
 * Offers a developer's button for the purchase screen, which turns the chosen result into a
 * message name and sends it with the pack's product id to the store bridge's object.
 */
#include "progression/store/PurchaseResultSymButton.h"

#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "platform/ZbInAppPurchase.h"

bool PurchaseResultSymButton::Enabled() {
#if TT_DEVELOPER_BUILD
  // The values "1" and "true" switch it on, in exactly this spelling; another value or none leaves
  // it off.
  const auto value = engine::CommandLine::Option("purchase-sim-button", "TT_PURCHASE_SIM_BUTTON");
  return value && (*value == "1" || *value == "true");
#else
  // A developer button: a player's build has none, whatever the setting says.
  return false;
#endif
}

// The names are the message names OnClick sends, so renaming one changes the message.
const char* PurchaseResultSymButton::ResultName(Result value) {
  switch (value) {
    case Result::purchaseAlreadyOwned: return "purchaseAlreadyOwned";
    case Result::purchaseCantVerifySignature: return "purchaseCantVerifySignature";
    case Result::purchaseSignatureNotAccepted: return "purchaseSignatureNotAccepted";
    case Result::purchaseConsumeFailed: return "purchaseConsumeFailed";
    case Result::purchaseUnknownError: return "purchaseUnknownError";
    case Result::purchaseFailed: return "purchaseFailed";
    case Result::purchaseCanceled: return "purchaseCanceled";
    case Result::purchaseComplete: return "purchaseComplete";
  }
  return "";
}

// Sends an empty id before Init has set a pack, and returns false when the bridge object is not
// found.
bool PurchaseResultSymButton::OnClick() {
  (void)ZbInAppPurchase::instance();
  const std::string productId = obj ? obj->productId : std::string();
  const auto bridge = engine::GameObject::Find("ZbInAppPurchase");
  return bridge && bridge->SendMessage(ResultName(result), productId);
}
