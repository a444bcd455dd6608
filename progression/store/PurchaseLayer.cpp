/*
 * Runs a purchase from the request to the closing of its screen. PurchaseItem shows the screen,
 * subscribes to the store bridge and then asks to buy; the answer arrives in
 * PurchaseCompleteDelegate, which stops a running time-out and either plays the Success coroutine
 * or goes straight to CallOnComplete. The back and contact buttons and the back key end in
 * CallOnComplete too, which uses up onComplete. The subscription, the cloud-sync block and a
 * switched header last until OnDisable at the latest. TimeOut and Success start only after
 * StopAllCoroutines, so they never run together.
 */
#include "progression/store/PurchaseLayer.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/ZbSupportMenu.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/HeaderNavigation.h"
#include "progression/economy/TableTennisCoinController.h"
#include "progression/economy/WalletManager.h"
#include "progression/store/CurrencyPurchaseButton.h"
#include "progression/store/PurchaseResultSymButton.h"
#include "screens/UIAnimationElement.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/ZbServerConstants.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

namespace {

engine::Ref<engine::GameObject> AddButton(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                          const std::string& text, engine::Vector3 position,
                                          std::function<void()> click) {
  auto go = UITools::Child(parent, name, position);
  go->AddComponent<ui::Sprite>()->SetDimensions(260, 90);
  go->AddComponent<ui::Collider>();
  go->AddComponent<ui::Button>()->onClick.push_back(std::move(click));
  auto label = UITools::Child(go, "Label")->AddComponent<ui::Label>();
  label->SetDimensions(240, 60);
  UITools::ChangeText(label, text);
  return go;
}

// Adds one more animation component per call. The pack row gets two: 0.6 to full size in 0.3 s,
// and full size to zero in 0.25 s.
engine::Ref<UIScaleFromToAnimation> Scale(const engine::Ref<engine::GameObject>& go, engine::Vector3 from,
                                          engine::Vector3 to, float seconds) {
  auto animation = go->AddComponent<UIScaleFromToAnimation>();
  animation->scaleFrom = from;
  animation->scaleTo = to;
  animation->duration = seconds;
  return animation;
}

}  // namespace

// Does nothing when no menu is registered or its function is empty.
void PurchaseLayer::AllowCloudSync(bool allowed) {
  if (const Menu* menu = Seam<Menu>::Find(); menu && menu->allowCloudSync) menu->allowCloudSync(allowed);
}

engine::Ref<PurchaseLayer> PurchaseLayer::Build(const engine::Ref<engine::GameObject>& parent) {
  auto go = UITools::Child(parent, "PurchaseLayer");
  // Hidden before the layer component is added, so that building the screen does not count as
  // showing it and OnEnable waits for the first push.
  go->SetActive(false);
  go->AddComponent<ui::Panel>()->SetDepth(60);
  auto layer = go->AddComponent<PurchaseLayer>();
  layer->button = CurrencyPurchaseButton::Build(go, "Pack");
  layer->button->transform()->SetLocalPosition({960, 600, 0});
  layer->successAnimation = Scale(layer->button->gameObject(), {0.6f, 0.6f, 1}, {1, 1, 1}, 0.3f);
  layer->outAnimation = Scale(layer->button->gameObject(), {1, 1, 1}, {0, 0, 1}, 0.25f);
  layer->waitingObject = UITools::Child(go, "Waiting", {960, 600, 0});
  auto spinner = UITools::Child(layer->waitingObject, "Spinner", {0, 80, 0});
  spinner->AddComponent<ui::Sprite>()->SetDimensions(80, 80);
  layer->rotatingSprite = spinner;
  layer->mainLabel = UITools::Child(layer->waitingObject, "Text")->AddComponent<ui::Label>();
  layer->mainLabel->SetDimensions(900, 120);
  layer->buttonsContainer = UITools::Child(go, "Buttons", {960, 300, 0});
  // The click handlers test this Ref before using it, so a click on a layer that is gone does
  // nothing.
  engine::Ref<PurchaseLayer> self = layer;
  AddButton(layer->buttonsContainer, "Retry", "Retry", {-200, 0, 0}, [self] {
    if (self) self->OnRetry();
  });
  AddButton(layer->buttonsContainer, "Contact", "Contact us", {200, 0, 0}, [self] {
    if (self) self->OnContactUs();
  });
  AddButton(go, "Back", "Back", {200, 100, 0}, [self] {
    if (self) self->ButtonCallback_OnBack();
  });
  if (PurchaseResultSymButton::Enabled()) {
    // The handler looks symButton up at click time, because the component is added to the object
    // that this call returns.
    auto sym = AddButton(go, "SymButton", "Simulate", {1700, 100, 0}, [self] {
      if (self && self->symButton) self->symButton->OnClick();
    });
    layer->symButton = sym->AddComponent<PurchaseResultSymButton>();
  }
  return layer;
}

void PurchaseLayer::PurchaseItem(const InAppPurchase::InAppObject& pack, OnComplete callback) {
  AllowCloudSync(false);
  item = pack;
  onComplete = std::move(callback);
  // Drops the answer of an earlier purchase, which OnContactUs would otherwise hand to the new
  // callback.
  response.reset();
  if (auto navigation = NavigationManager::instance()) navigation->Push(gameObject(), true);
  // The subscription has to stand before buyProduct, or an answer given during that call would be
  // lost. OnEnable may have made it already; Listen then keeps that one.
  Listen();
  if (const auto purchases = InAppPurchase::instance()) purchases->buyProduct(pack.productId);
  if (symButton) symButton->Init(pack);
}

void PurchaseLayer::ShowItemPurchased(const InAppPurchase::InAppObject* pack) {
  if (!pack) return;
  item = *pack;
  // With no callback, CallOnComplete pops the screen at the end of the sequence.
  onComplete = nullptr;
  if (auto navigation = NavigationManager::instance()) navigation->Push(gameObject(), true);
  // Comes after the push, since OnEnable subscribes again. Without a connection, a store answer
  // cannot stop the sequence or replace it.
  dialogConnection_ = {};
  StopAllCoroutines();
  StartCoroutine(Success(ZbInAppPurchase::PurchaseResponse(pack->productId, true)));
}

// Keeps the answer for OnContactUs. Stopping the coroutines first ends a pending TimeOut, which
// would otherwise put the error state over the success sequence.
void PurchaseLayer::PurchaseCompleteDelegate(const ZbInAppPurchase::PurchaseResponse& answer) {
  response = answer;
  StopAllCoroutines();
  if (answer.success) {
    StartCoroutine(Success(answer));
  } else {
    CallOnComplete(answer);
  }
}

void PurchaseLayer::CallOnComplete(const ZbInAppPurchase::PurchaseResponse& answer) {
  if (onComplete) {
    // The callback is taken out of the member before it runs, so a second call, even one made from
    // inside the callback, does not find it again. The explicit null is needed because a
    // moved-from std::function has an unspecified content. With a callback set there is no pop
    // here: closing the screen is left to the callback.
    OnComplete callback = std::move(onComplete);
    onComplete = nullptr;
    callback(answer);
    return;
  }
  if (auto navigation = NavigationManager::instance()) navigation->Pop(false, true);
}

void PurchaseLayer::OnRetry() {
  ShowWaiting("Retrying Purchase. Trying Again...");
  // Must follow ShowWaiting, which sets the state to Waiting.
  state_ = State::Retrying;
  StopAllCoroutines();
  StartCoroutine(TimeOut());
}

void PurchaseLayer::OnContactUs() {
  // Reports to the caller before the support menu opens. When no answer has come, as after a
  // time-out, a default-built response stands in for it.
  CallOnComplete(response.value_or(ZbInAppPurchase::PurchaseResponse()));
  const auto constants = ZbServerConstants::instance();
  const auto backend = ZbServerRequestsBackend::instance();
  ZbSupportMenu::instance().SubmitBugReport(ZbPlayerSettings::instance().GetName(),
                                            constants ? constants->appName : std::string(),
                                            backend ? backend->cachedPlayerId() : std::string());
}

void PurchaseLayer::ButtonCallback_OnBack() { CallOnComplete(ZbInAppPurchase::PurchaseResponse(std::nullopt, false)); }

// Starts the purchase flow for the current item again; the answer comes back through the
// subscription made in Listen.
void PurchaseLayer::OnClickSuccess() {
  if (!item) return;
  if (const auto bridge = ZbInAppPurchase::instance()) bridge->StartPurchaseFlow(item->productId);
}

void PurchaseLayer::OnBackPressed() {
  // Takes the back key in any case, even when no item is set and the screen stays open.
  if (auto navigation = NavigationManager::instance()) navigation->ConsumeGoBack();
  if (item) CallOnComplete(ZbInAppPurchase::PurchaseResponse(std::nullopt, false));
}

void PurchaseLayer::ShowPurchasedIfBehind(const InAppPurchase::InAppObject* pack) {
  auto navigation = NavigationManager::instance();
  if (!navigation) return;
  for (const auto& entry : navigation->history) {
    if (!entry.sceneObject) continue;
    if (auto layer = entry.sceneObject->GetComponent<PurchaseLayer>()) {
      // A purchase screen on top is left alone, since it may be playing its own purchase. The
      // search ends at the first purchase screen found, shown or not.
      if (navigation->TopLayer() != entry.sceneObject) layer->ShowItemPurchased(pack);
      return;
    }
  }
  // A purchase started without the screen (the simple pack list): the scene's screen shows it.
  if (auto layer = navigation->GetObject<PurchaseLayer>()) layer->ShowItemPurchased(pack);
}

void PurchaseLayer::OnEnable() {
  AllowCloudSync(false);
  Listen();
  ShowWaiting("Please Wait...");
}

// The stored header is cleared even when there is no menu to set it, so a second call does
// nothing. Success and OnDisable can therefore both call it.
void PurchaseLayer::RestoreHeader() {
  const Menu* menu = Seam<Menu>::Find();
  if (headerBefore_ && menu && menu->setHeader) menu->setHeader(*headerBefore_);
  headerBefore_.reset();
}

void PurchaseLayer::OnDisable() {
  // Closed before the sequence ended (the back key): the header it switched goes back too.
  RestoreHeader();
  AllowCloudSync(true);
  dialogConnection_ = {};
}

void PurchaseLayer::Listen() {
  // Keeps a live connection, so that PurchaseItem calling this after OnEnable does not subscribe
  // again.
  if (dialogConnection_.connected()) return;
  const auto bridge = ZbInAppPurchase::instance();
  if (!bridge) return;
  engine::Ref<PurchaseLayer> self(this);
  dialogConnection_ = bridge->onPurchaseDialogComplete().Connect([self](const ZbInAppPurchase::PurchaseResponse& r) {
    if (self) self->PurchaseCompleteDelegate(r);
  });
}

void PurchaseLayer::ShowWaiting(const std::string& text) {
  state_ = State::Waiting;
  UITools::SetActive(engine::Ref<engine::Component>(button), false);
  UITools::SetActive(waitingObject, true);
  UITools::SetActive(rotatingSprite, true);
  UITools::SetActive(buttonsContainer, false);
  UITools::ChangeText(mainLabel, text);
}

void PurchaseLayer::ShowError(const std::string& text) {
  state_ = State::Error;
  UITools::SetActive(engine::Ref<engine::Component>(button), false);
  UITools::SetActive(waitingObject, true);
  UITools::SetActive(rotatingSprite, false);
  // The text passed in has to end with a space: "Response timed out. " runs straight into the
  // fixed sentence.
  UITools::ChangeText(mainLabel, text + "Please retry or contact us for assistance!");
  UITools::SetActive(buttonsContainer, true);
}

engine::Routine PurchaseLayer::TimeOut() {
  co_await engine::WaitForSeconds{kRetrySeconds};
  engine::Log::Info("TIMED OUT");
  ShowError("Response timed out. ");
}

// Takes the answer by value, because the coroutine outlives the caller's reference across its
// waits. With one currency it lasts about 0.3 + 0.25 + 0.75 + 1 + 0.25 = 2.55 s; each further
// currency adds 0.75 s.
engine::Routine PurchaseLayer::Success(ZbInAppPurchase::PurchaseResponse answer) {
  state_ = State::Success;
  // A sequence started again keeps the header of the first: the switched one is not the player's.
  const Menu* menu = Seam<Menu>::Find();
  if (!headerBefore_ && menu && menu->activeHeader) headerBefore_ = menu->activeHeader();
  const auto purchases = InAppPurchase::instance();
  const InAppPurchase::InAppObject* found =
      purchases && answer.productId ? purchases->FindInAppForId(*answer.productId) : nullptr;
  // A copy, because the sequence is suspended several times and the product list may change
  // meanwhile. With an unknown product the counters are skipped, but the screen still closes.
  const std::optional<InAppPurchase::InAppObject> pack =
      found ? std::optional<InAppPurchase::InAppObject>(*found) : std::nullopt;
  UITools::SetActive(engine::Ref<engine::Component>(button), true);
  UITools::SetActive(waitingObject, false);
  if (button && pack) button->Init(*pack, {});
  if (successAnimation) {
    // The loop tests the Ref again after each frame, as the animation can be gone by then.
    successAnimation->Play();
    while (successAnimation && successAnimation->isPlaying()) co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{0.25f};
  if (pack) {
    const struct {
      CurrencyType currency;
      int32_t amount;
    } gains[] = {{CurrencyType::coins, pack->getsCoins},
                 {CurrencyType::zbdollars, pack->getsDollars},
                 {CurrencyType::diamonds, pack->getsTokens}};
    for (const auto& gain : gains) {
      if (gain.amount <= 0) continue;
      if (menu && menu->showHeaderFor) menu->showHeaderFor(gain.currency);
      WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
      // The balance already contains the purchase, so the counter starts below it: with 1500 coins
      // after a pack of 500, it runs from 1000 to 1500.
      const int balance = wallet ? wallet->CurrencyCount(gain.currency) : 0;
      if (auto counter = HeaderNavigation::CoinControlForCurrency(gain.currency)) {
        counter->AnimateChangeMoney(button ? button->widget() : engine::Ref<ui::Widget>(), balance - gain.amount,
                                    balance, nullptr);
      }
      co_await engine::WaitForSeconds{0.75f};
    }
  }
  co_await engine::WaitForSeconds{1.0f};
  if (outAnimation) {
    outAnimation->Play();
    while (outAnimation && outAnimation->isPlaying()) co_await engine::NextFrame{};
  }
  // Before the callback, which may close the screen; the call in OnDisable then finds nothing left
  // to restore.
  RestoreHeader();
  CallOnComplete(answer);
}
