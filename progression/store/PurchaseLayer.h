#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/CurrencyType.h"
#include "core/Seam.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "platform/InAppPurchase.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
}
class CurrencyPurchaseButton;
class PurchaseResultSymButton;
class UIAnimationElement;

// The purchase screen: it waits for the store's answer to a purchase, offers a retry (which times
// out after 5 s into an error state with the retry and contact buttons) and, on success, shows the
// bought pack and counts each bought currency up in the header's counter, switching the menu to
// the header that shows it and back afterwards. Its callback gets the store's real response,
// once. From the start of a purchase until the screen hides, pausing the app starts no cloud sync.
class PurchaseLayer : public UILayer {
 public:
  static constexpr const char* kTypeName = "PurchaseLayer";
  using OnComplete = std::function<void(const ZbInAppPurchase::PurchaseResponse&)>;
  static constexpr float kRetrySeconds = 5.0f;

  // The seam of what the screen needs of the menu around it, filled by the shell at start-up;
  // each part may be empty.
  struct Menu {
    // Whether pausing the app may start a cloud sync.
    std::function<void(bool)> allowCloudSync;
    // The header shown now, and showing one again (the navigation's header type as a number).
    std::function<int()> activeHeader;
    std::function<void(int)> setHeader;
    // Shows the header that holds the currency's counter.
    std::function<void(CurrencyType)> showHeaderFor;
  };

  std::optional<InAppPurchase::InAppObject> item;
  OnComplete onComplete;
  std::optional<ZbInAppPurchase::PurchaseResponse> response;
  engine::Ref<CurrencyPurchaseButton> button;
  // The developer outcome button; only with its developer setting.
  engine::Ref<PurchaseResultSymButton> symButton;
  engine::Ref<engine::GameObject> waitingObject;
  engine::Ref<engine::GameObject> rotatingSprite;
  engine::Ref<engine::GameObject> buttonsContainer;
  engine::Ref<ui::Label> mainLabel;
  // The pack row coming in at the success, and going out before the screen closes.
  engine::Ref<UIAnimationElement> successAnimation;
  engine::Ref<UIAnimationElement> outAnimation;

  // The screen with its pack row, waiting panel, label and buttons (hidden) under parent.
  static engine::Ref<PurchaseLayer> Build(const engine::Ref<engine::GameObject>& parent);

  void PurchaseItem(const InAppPurchase::InAppObject& pack, OnComplete callback);
  void ShowItemPurchased(const InAppPurchase::InAppObject* pack);
  void PurchaseCompleteDelegate(const ZbInAppPurchase::PurchaseResponse& answer);
  // Hands the response to the callback once; with none, pops the top screen.
  void CallOnComplete(const ZbInAppPurchase::PurchaseResponse& answer);

  void OnRetry();
  void OnContactUs();
  void ButtonCallback_OnBack();
  void OnClickSuccess();
  void OnClickFail() {}

  // A credited purchase made elsewhere: shown by the purchase screen when it is on the stack but
  // not on top, or, when it is not on the stack, by the screen the navigation knows.
  static void ShowPurchasedIfBehind(const InAppPurchase::InAppObject* pack);

  // Which state the screen shows.
  enum class State { Waiting, Retrying, Error, Success };
  State state() const { return state_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnBackPressed() override;

 private:
  static void AllowCloudSync(bool allowed);
  void Listen();
  void ShowWaiting(const std::string& text);
  void ShowError(const std::string& text);
  engine::Routine TimeOut();
  engine::Routine Success(ZbInAppPurchase::PurchaseResponse answer);
  // Puts back the header shown before the success sequence switched it, once.
  void RestoreHeader();

  State state_ = State::Waiting;
  // The header shown when the first success sequence began, until it is put back.
  std::optional<int> headerBefore_;
  engine::ScopedConnection dialogConnection_;
};
