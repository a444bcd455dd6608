#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/CurrencyType.h"
#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class UIInput;
}  // namespace ui

class WebRequest;

// The coupon screen: the typed code goes to the back end's coupon check in a plain GET, and a
// positive answer is credited in the currency of the code's prefix ("zd" the second currency,
// "di" diamonds, for codes longer than six characters; coins otherwise).
//
// Safe forms: the code is percent-encoded into the address; the address (the back end's, from
// its setting, when couponUrl is not set) must be HTTPS unless it is a loopback one; one check
// runs at a time; an answer is credited only when it is a whole number from 1 to the currency's
// configured cap, and any other answer is reported as an error, never as a credit of 0.
class CouponLayer : public UILayer {
 public:
  // The check's parsed answer.
  enum class AnswerKind { Credit, Redeemed, Wrong, TransportError, BadAnswer, OutOfRange };
  struct Answer {
    AnswerKind kind = AnswerKind::BadAnswer;
    int64_t amount = 0;
  };
  struct Code {
    CurrencyType currency = CurrencyType::coins;
    std::string code;
  };

  engine::Ref<ui::UIInput> input;
  engine::Ref<ui::Label> coupon;
  engine::Ref<ui::Label> statusLabel;
  // The address up to the query value that takes the code; the back end's "coupon?code=" when empty.
  std::string couponUrl;
  bool inRequest = false;

  // Builds the screen (hidden) under parent.
  static engine::Ref<CouponLayer> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

  static Code SplitCode(const std::string& text);
  // The answer body read against the currency's cap (transportError: the transfer failed).
  static Answer ReadAnswer(const std::string& body, bool transportError, int64_t cap);
  // Why the address cannot be used, or "" when it can.
  static std::string AddressRefusal(const std::string& url);
  // The address the check uses.
  std::string CouponAddress() const;

  void RedeemCoupon();
  void OnDone();
  void OnEnter() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  ~CouponLayer() override;

 private:
  void Finish(const std::string& body, bool transportError);
  std::unique_ptr<WebRequest> request_;
  CurrencyType currency_ = CurrencyType::coins;
};
