/*
 * Takes a typed coupon code through one back-end check and credits the wallet from the answer.
 * RedeemCoupon splits off the currency prefix and starts the request, Update polls it each frame,
 * and Finish interprets the answer through ReadAnswer, pays out and writes the status line. The
 * inRequest flag spans that whole path: while it is set, a second redeem and leaving the screen
 * are both turned away. The currency is kept in currency_ between sending and crediting, because
 * the answer carries only an amount.
 */
#include "progression/economy/CouponLayer.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "core/config/ConfigBase.h"
#include "core/config/SettingsUI.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/Ads.h"
#include "platform/ZbInput.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/dialogs/UIDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/WebRequest.h"
#include "services/backend/ZbServerConstants.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"
#include "ui/UIInput.h"

namespace {

constexpr const char* kCouponPath = "coupon?code=";
constexpr const char* kErrorText = "Error with the request, please check your internet connection or try again later";
constexpr const char* kBadAnswerText = "Error with the coupon check's answer, nothing was added";

// The result is a view into the caller's text, so it is valid only as long as that text lives.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The key serves both to look up the display name and as the name itself when no text is found.
// Currencies without a case read as coins.
const char* CurrencyKey(CurrencyType currency) {
  switch (currency) {
    case CurrencyType::zbdollars: return "zbdollars";
    case CurrencyType::diamonds: return "diamonds";
    default: return "coins";
  }
}

using screen_parts::AddLabel;
using screen_parts::AddSprite;

}  // namespace

engine::Ref<CouponLayer> CouponLayer::Build(const engine::Ref<engine::GameObject>& parent, const std::string& name) {
  auto go = UITools::Child(parent, name);
  go->SetActive(false);
  go->AddComponent<ui::Panel>();
  auto layer = go->AddComponent<CouponLayer>();
  AddSprite(go, "Background", "menu-background", {960, 540, 0}, 1920, 1080, 0);
  AddLabel(go, "Title", "Coupon", {960, 1000, 0}, 1, {900, 60});
  auto field = AddSprite(go, "Input", "white", {960, 640, 0}, 700, 100, 2);
  field->gameObject()->AddComponent<ui::Collider>();
  layer->input = field->gameObject()->AddComponent<ui::UIInput>();
  layer->coupon = AddLabel(field->gameObject(), "Text", "", {}, 3, {680, 60});
  layer->input->label = layer->coupon;
  field->gameObject()->AddComponent<ZbInput>();
  layer->statusLabel = AddLabel(go, "Status", "", {960, 480, 0}, 3, {1400, 60});
  const engine::Ref<CouponLayer> self = layer;
  // This helper captures go by reference because it is called only inside Build. The click
  // handlers outlive Build, so they hold their own copy of self and test it before use.
  const auto button = [&go](const std::string& buttonName, const std::string& caption, engine::Vector3 position,
                            std::function<void()> onClick) {
    auto sprite = AddSprite(go, buttonName, "btn-green", position, 320, 110, 10);
    sprite->gameObject()->AddComponent<ui::Collider>();
    sprite->gameObject()->AddComponent<ui::Button>()->onClick.push_back(std::move(onClick));
    AddLabel(sprite->gameObject(), "Caption", caption, {}, 11, {300, 60});
  };
  button("Redeem", "Redeem", {960, 320, 0}, [self] {
    if (self) self->RedeemCoupon();
  });
  button("Back", "Back", {200, 1000, 0}, [self] {
    if (self) self->OnDone();
  });
  return layer;
}

CouponLayer::~CouponLayer() = default;

CouponLayer::Code CouponLayer::SplitCode(const std::string& text) {
  // The length counts the prefix, and the match is case-sensitive: "zd12345" has seven characters
  // and sends "12345", while "zd1234" has six and is sent whole as a coin code.
  if (text.size() > 6 && text.rfind("zd", 0) == 0) return {CurrencyType::zbdollars, text.substr(2)};
  if (text.size() > 6 && text.rfind("di", 0) == 0) return {CurrencyType::diamonds, text.substr(2)};
  return {CurrencyType::coins, text};
}

CouponLayer::Answer CouponLayer::ReadAnswer(const std::string& body, bool transportError, int64_t cap) {
  // The transfer result is tested first, so a body that arrived with a failed transfer is never
  // read as an amount.
  if (transportError || body.empty()) return {AnswerKind::TransportError, 0};
  if (body == "redeemed") return {AnswerKind::Redeemed, 0};
  if (body == "no") return {AnswerKind::Wrong, 0};
  const std::string_view digits = Trimmed(body);
  int32_t n = 0;
  const char* end = digits.data() + digits.size();
  const auto parsed = std::from_chars(digits.data(), end, n);
  // from_chars stops at the first character that does not fit, so the parse must also have reached
  // the end: "12abc" stops at "a" and is rejected. A number beyond 32 bits, such as 99999999999,
  // sets ec instead.
  if (digits.empty() || parsed.ec != std::errc() || parsed.ptr != end) return {AnswerKind::BadAnswer, 0};
  // Both ends of the range are inclusive: with a cap of 1000, 1 and 1000 are credited, 0 and 1001
  // are not. A cap of 0 lets no amount through.
  if (n < 1 || n > cap) return {AnswerKind::OutOfRange, n};
  return {AnswerKind::Credit, n};
}

std::string CouponLayer::AddressRefusal(const std::string& url) {
  if (url.empty()) return "no coupon address is set";
  if (url.rfind("https://", 0) == 0) return "";
  if (url.rfind("http://", 0) == 0) {
    const std::string_view rest = std::string_view(url).substr(7);
    for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
      // The host must be followed by the end, a port or a path. Matching the start alone would let
      // "127.0.0.1.example.com" pass as loopback.
      if (rest.rfind(host, 0) == 0 &&
          (rest.size() == host.size() || rest[host.size()] == ':' || rest[host.size()] == '/')) {
        return "";
      }
    }
  }
  return "the coupon address is not HTTPS";
}

std::string CouponLayer::CouponAddress() const {
  if (!couponUrl.empty()) return couponUrl;
  const auto constants = ZbServerConstants::instance();
  // The base and the path are joined as they are, with no slash inserted. The empty result for a
  // missing base is turned into a refusal by AddressRefusal.
  return constants && !constants->urlBase.empty() ? constants->urlBase + kCouponPath : std::string();
}

void CouponLayer::OnEnter() {
  UILayer::OnEnter();
  UITools::ChangeText(statusLabel, "");
}

void CouponLayer::OnEnable() { Ads::instance().hideBanner(true); }

void CouponLayer::OnDisable() { Ads::instance().hideBanner(false); }

void CouponLayer::RedeemCoupon() {
  if (inRequest) {
    UITools::ChangeText(statusLabel, "Currently Checking coupon...");
    return;
  }
  const std::string address = CouponAddress();
  // This runs before inRequest is raised, so a refused address leaves the screen free for another
  // try. The exact reason goes to the log, and the player sees the general request error.
  if (const std::string refusal = AddressRefusal(address); !refusal.empty()) {
    engine::Log::Error("Coupon check not sent: " + refusal);
    UITools::ChangeText(statusLabel, kErrorText);
    return;
  }
  const Code code = SplitCode(input ? input->value() : std::string());
  UITools::ChangeText(statusLabel, "Checking coupon...");
  // Fixed at sending time, so editing the input while the check runs cannot change which currency
  // is credited.
  currency_ = code.currency;
  inRequest = true;
  // Escaping keeps a typed "&" or "=" inside the code's value, so ts remains a separate key.
  request_ = WebRequest::Get(address + ConfigBase::EscapeQueryValue(code.code) +
                             "&ts=" + std::to_string(engine::WallClock::LocalNowTicks()));
  // Update ignores a null request, so without this direct call inRequest would stay set and block
  // both buttons.
  if (!request_) Finish("", true);
}

void CouponLayer::Update() {
  UILayer::Update();
  if (!request_ || !request_->isDone()) return;
  // Moving the request out empties request_, so the next frame cannot process the same answer
  // again, while the local keeps it alive until Finish has returned.
  const std::unique_ptr<WebRequest> done = std::move(request_);
  if (!done->error().empty()) engine::Log::Warning("Coupon check failed: " + done->error());
  Finish(done->text(), !done->error().empty());
}

void CouponLayer::Finish(const std::string& body, bool transportError) {
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  // Without a wallet the cap is 0, so ReadAnswer cannot return Credit. The Credit case below
  // relies on this when it uses wallet without a null check.
  const int64_t cap = wallet != nullptr ? wallet->MaxCurrencyCount(currency_) : 0;
  const Answer answer = ReadAnswer(body, transportError, cap);
  std::string status;
  switch (answer.kind) {
    case AnswerKind::TransportError: status = kErrorText; break;
    case AnswerKind::Redeemed: status = "Coupon already redeemed"; break;
    case AnswerKind::Wrong: status = "Wrong coupon code, please check and try again"; break;
    case AnswerKind::BadAnswer:
    case AnswerKind::OutOfRange:
      engine::Log::Warning("Coupon answer not credited (" + std::to_string(body.size()) + " bytes)");
      status = kBadAnswerText;
      break;
    case AnswerKind::Credit: {
      // The cast loses nothing, since ReadAnswer parsed the amount as a 32-bit number.
      wallet->ReceiveCurrency(currency_, static_cast<int32_t>(answer.amount));
      const char* key = CurrencyKey(currency_);
      const auto texts = SettingsUI::instance();
      const std::string name = texts ? texts->GetString(key).value_or(key) : std::string(key);
      status = "Coupon redeemed, added " + std::to_string(answer.amount) + " " + name;
      break;
    }
  }
  UITools::ChangeText(statusLabel, status);
  // Lowered for every kind of answer, and only after the credit and the status text, so code that
  // waits for the flag finds both in place.
  inRequest = false;
}

void CouponLayer::OnDone() {
  // Update on this layer collects the answer, so the screen is not popped until Finish has lowered
  // the flag.
  if (inRequest) {
    if (const engine::Ref<UIDialog> dialog = UIDialog::instance()) {
      dialog->ShowOk("In Request", "Please wait till the coupon is checked", "OK", nullptr);
    }
    return;
  }
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(false, true);
}
