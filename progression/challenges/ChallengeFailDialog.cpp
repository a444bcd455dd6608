/*
 * Builds and runs a timed purchase offer. Show opens the panel and starts the in animation, after
 * which Update counts down; running out of time, buying and pressing ok all end in Finish, which
 * hands the answer to the stored callback. Two flags steer this: canUpdateTime lets the countdown
 * run, and animationPlaying holds back both the countdown and the buy button while Play waits on
 * an animation. Callbacks hold a Ref to the dialog and test it before use, since they may run
 * after the dialog is gone.
 */
#include "progression/challenges/ChallengeFailDialog.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "screens/ScreenParts.h"
#include "screens/UIAnimationElement.h"
#include "screens/UITools.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

namespace {

using screen_parts::AddLabel;
using screen_parts::AddSprite;

// The fade component sits on one object and changes another, so several fades, each on its own
// holder, can drive the same panel.
engine::Ref<UIFadeFromToAnimation> Fade(const engine::Ref<engine::GameObject>& on,
                                        const engine::Ref<engine::GameObject>& target, float from, float to) {
  auto fade = on->AddComponent<UIFadeFromToAnimation>();
  fade->transformToChange = target->transform();
  fade->fadeFrom = from;
  fade->fadeTo = to;
  fade->duration = 0.2f;
  return fade;
}

}  // namespace

engine::Ref<ChallengeFailDialog> ChallengeFailDialog::Build(const engine::Ref<engine::GameObject>& parent,
                                                            const std::string& name) {
  auto holder = UITools::Child(parent, name);
  auto out = holder->AddComponent<ChallengeFailDialog>();
  const engine::Ref<ChallengeFailDialog> self = out;
  auto panel = UITools::Child(holder, "Dialog", {960, 540, 0});
  panel->SetActive(false);
  panel->AddComponent<ui::Panel>()->SetDepth(80);
  AddSprite(panel, "Frame", "panel", {}, 700, 460, 82)->SetDepth(81);
  out->dialog = panel;
  out->titleLabel = AddLabel(panel, "Title", "", {0, 170, 0}, 83, {500, 50});
  out->fillSprite = AddSprite(panel, "Ring", "ring", {0, 40, 0}, 140, 140, 82);
  auto buy = AddSprite(panel, "Buy", "btn-green", {0, -110, 0}, 300, 90, 82);
  buy->gameObject()->AddComponent<ui::Collider>();
  buy->gameObject()->AddComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->OnBuy();
  });
  out->buttonWidget = buy;
  AddLabel(buy->gameObject(), "Label", "5 more balls", {0, 20, 0}, 83, {500, 50});
  out->priceObject = UITools::Child(buy->gameObject(), "Price", {0, -20, 0});
  out->priceLabel = AddLabel(out->priceObject, "Label", "", {}, 83, {500, 50});
  out->freeObject = AddLabel(buy->gameObject(), "Free", "Free", {0, -20, 0}, 83, {500, 50})->gameObject();
  auto ok = AddSprite(panel, "Ok", "btn-blue", {0, -200, 0}, 200, 70, 82);
  ok->gameObject()->AddComponent<ui::Collider>();
  ok->gameObject()->AddComponent<ui::Button>()->onClick.push_back([self] {
    if (self) self->OnOk();
  });
  AddLabel(ok->gameObject(), "Label", "Ok", {}, 83, {500, 50});
  out->okButton = ok->gameObject();
  out->inAnimation = Fade(panel, panel, 0, 1);
  out->outAnimation = Fade(holder, panel, 1, 0);
  out->successAnimation = Fade(UITools::Child(holder, "Success"), panel, 1, 0);
  out->switchScreenAnimation = Fade(UITools::Child(holder, "SwitchScreen"), panel, 1, 0);
  return out;
}

// Refills the ring and leaves the countdown stopped; Show lets it run only when the in animation
// has ended, so the player gets the full time.
void ChallengeFailDialog::ResetCountdown() {
  time = 0.0f;
  canUpdateTime = false;
  if (fillSprite) fillSprite->SetFillAmount(1.0f);
}

void ChallengeFailDialog::Show(const std::string& title, Done done) {
  UITools::SetActive(okButton, false);
  onDone = std::move(done);
  // The in animation's component sits on this panel, so the panel is activated before the
  // animation is played.
  UITools::SetActive(dialog, true);
  UITools::ChangeText(priceLabel, std::to_string(priceForBalls));
  UITools::SetActive(priceObject, true);
  UITools::SetActive(freeObject, false);
  UITools::ChangeText(titleLabel, title);
  ResetCountdown();
  const engine::Ref<ChallengeFailDialog> self(this);
  StartCoroutine(Play(inAnimation, [self] {
    if (self) self->canUpdateTime = true;
  }));
}

void ChallengeFailDialog::Update() {
  if (animationPlaying || !canUpdateTime) return;
  // Unscaled time keeps the countdown at real speed whatever the time scale is.
  time += engine::Time::unscaledDeltaTime();
  // With one second allowed, 0.25 s elapsed leaves the ring at 0.75; the clamp catches the last
  // frame, which overshoots.
  if (fillSprite) fillSprite->SetFillAmount(std::clamp(1.0f - time / allowedDurationToPress, 0.0f, 1.0f));
  if (time <= allowedDurationToPress) return;
  // Stopping the countdown here keeps later frames from starting the out animation, and so the
  // refusal, again.
  canUpdateTime = false;
  const engine::Ref<ChallengeFailDialog> self(this);
  StartCoroutine(Play(outAnimation, [self] {
    if (self) self->Finish(false);
  }));
}

// Stops the countdown first, so the offer can't expire while the purchase or the store visit is
// under way. Enough currency buys at once; otherwise the store is tried and afterStore decides
// what follows.
void ChallengeFailDialog::OnBuy() {
  if (animationPlaying) return;
  canUpdateTime = false;
  const WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (wallet != nullptr && wallet->CanBuyItemWithPrice(priceForBalls, currencyForBalls)) {
    Buy();
    return;
  }
  UITools::SetActive(okButton, true);
  const engine::Ref<ChallengeFailDialog> self(this);
  // The store's own answer is ignored: the wallet is asked again, so currency gained in any way
  // counts.
  const auto afterStore = [self](bool) {
    if (!self) return;
    UITools::SetActive(self->okButton, false);
    const WalletManager* now = ZbPlayerSettings::instance().walletManager();
    if (now != nullptr && now->CanBuyItemWithPrice(self->priceForBalls, self->currencyForBalls)) {
      self->Buy();
    } else {
      // The elapsed time was not reset, so the countdown goes on from where the press stopped it.
      self->canUpdateTime = true;
    }
  };
  const Menu* menu = Seam<Menu>::Find();
  // With no store to open, afterStore runs at once, which hides the ok button again and resumes
  // the countdown.
  if (!menu || !menu->openStore || !menu->openStore(currencyForBalls, afterStore)) afterStore(false);
}

// Both callers check the balance first. The wallet is charged before any animation starts, while
// the callback hears of the purchase only after the spend and success animations.
void ChallengeFailDialog::Buy() {
  WalletManager* wallet = ZbPlayerSettings::instance().walletManager();
  if (wallet == nullptr) return;
  wallet->BuyItem(priceForBalls, currencyForBalls);
  const Menu* menu = Seam<Menu>::Find();
  if (menu && menu->showHeader) menu->showHeader(true);
  const engine::Ref<ChallengeFailDialog> self(this);
  const auto succeed = [self] {
    if (!self) return;
    self->StartCoroutine(self->Play(self->successAnimation, [self] {
      if (!self) return;
      // The panel is hidden before Finish, so it is already closed when the callback runs.
      UITools::SetActive(self->dialog, false);
      self->Finish(true);
    }));
  };
  if (menu && menu->animateSpend) {
    menu->animateSpend(currencyForBalls, buttonWidget, priceForBalls, succeed);
  } else {
    succeed();
  }
}

// Declines without an animation and leaves the panel up; SwitchScreen can fade and hide it
// afterwards.
void ChallengeFailDialog::OnOk() {
  canUpdateTime = false;
  Finish(false);
}

void ChallengeFailDialog::Finish(bool bought) {
  // The header is switched off on a refusal too, even if no purchase had switched it on.
  if (const Menu* menu = Seam<Menu>::Find(); menu && menu->showHeader) menu->showHeader(false);
  // The callback is taken out before it is called, so a second Finish answers nothing, and a
  // callback that calls Show again keeps its new onDone.
  Done done = std::move(onDone);
  onDone = nullptr;
  if (done) done(bought);
}

void ChallengeFailDialog::SwitchScreen() {
  const engine::Ref<ChallengeFailDialog> self(this);
  StartCoroutine(Play(switchScreenAnimation, [self] {
    if (self) UITools::SetActive(self->dialog, false);
  }));
}

// Takes its arguments by value because the coroutine outlives the call that started it. A null
// animation is not waited for, and one destroyed while playing ends the wait, so the follow-up
// step still runs.
engine::Routine ChallengeFailDialog::Play(engine::Ref<UIAnimationElement> animation, std::function<void()> then) {
  engine::Log::Info("SHOW ANIMATION " + (animation ? animation->gameObject()->name() : std::string()));
  animationPlaying = true;
  if (animation) {
    animation->Play();
    engine::WaitWhile playing{[animation] { return animation && animation->isPlaying(); }};
    co_await playing;
  }
  // Cleared before the follow-up, which may start another animation and set the flag anew.
  animationPlaying = false;
  if (then) then();
}
