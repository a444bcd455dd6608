/*
 * Plays the intro each time the screen is enabled, then leaves it on a tap. Enabling it hooks up
 * the button, resets the header and character view and starts the opening sequence, which fades
 * the background, waits, and then sets canContinue. That flag is the gate between the two halves:
 * a tap passes it once, stops whatever is running and starts the exit. The exit animates the logo
 * and panel together and then changes the navigation stack. The four tween routines advance on
 * unscaled time, so the time scale does not change their length.
 */
#include "shell/menu/IntroScreen.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/looks/CharacterDisplayView.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/UITools.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "social/looks/CustomisationSelectLayer.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

namespace {

// Progress from 0 to 1: 0.75 of 1.5 seconds gives 0.5, and a late frame at 1.6 is clamped to 1. A
// zero or negative duration counts as finished, which also avoids the division.
float Fraction(float elapsed, float duration) {
  return duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void IntroScreen::OnEnable() {
  engine::Log::Info("Intro screen");
  // The callback is stored in the button, so it tests this reference before calling into a screen
  // that may be gone.
  engine::Ref<IntroScreen> self(this);
  if (introButton)
    introButton->Init([self] {
      if (self) self->OnContinue();
    });
  if (auto navigation = TableTennisMainNavigation::instance()) {
    navigation->SetHeader(TableTennisMainNavigation::HeaderType::None);
    if (navigation->characterView) {
      navigation->characterView->ShowAll(1.0f);
      navigation->characterView->ShowView(CharacterDisplayView::ViewType::IntroView, false);
    }
  }
  engine::Time::SetTimeScale(1.0f);
  // Enabling the screen again restarts the intro; without this, an older sequence could go on
  // writing the same alpha and flag.
  StopAllCoroutines();
  StartCoroutine(IntroSequence());
}

// With the header's defaults a tap counts after about 1.5 + 0.25 = 1.75 seconds.
engine::Routine IntroScreen::IntroSequence() {
  canContinue = false;
  UITools::SetActive(canContinueWidget, false);
  co_await FadeFromTo(background, 1.0f, 0.0f, fadeInDuration);
  co_await engine::WaitForSeconds{delayTillTapToContinue};
  // The hint and the flag change with no wait between them, so no frame shows the hint while taps
  // are still ignored.
  UITools::SetActive(canContinueWidget, true);
  canContinue = true;
}

// Clearing the flag makes a second tap during the exit do nothing. The stop has to come before the
// start, or it would end the new exit routine too.
void IntroScreen::OnContinue() {
  if (!canContinue) return;
  StopAllCoroutines();
  canContinue = false;
  StartCoroutine(Exit());
}

engine::Routine IntroScreen::Exit() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  auto navigation = TableTennisMainNavigation::instance();
  if (navigation && navigation->customisation && navigation->characterView) {
    if (const auto* view = navigation->customisation->GetActiveViewInfo(); view != nullptr && view->cameraTransform) {
      navigation->characterView->ShowView(view->cameraTransform->position(), view->cameraTransform->rotation(),
                                          view->settings, true);
    }
  }
  if (logo) {
    const engine::Vector3 position = logo->transform()->localPosition();
    // Move and scale run beside the panel fade awaited below; all three use fadeOutDuration, so
    // they finish at about the same time. The offset is added to the logo's current local
    // position.
    StartCoroutine(MoveFromTo(logo, position, position + offsetBackground, fadeOutDuration));
    StartCoroutine(ScaleFromTo(logo, logo->transform()->localScale(), endScale, fadeOutDuration));
  }
  co_await FadePanelFromTo(GetComponent<ui::Panel>(), 1.0f, 0.0f, fadeOutDuration);
  // Fetched again because the fade took several frames, during which the navigation may have gone.
  navigation = TableTennisMainNavigation::instance();
  if (!navigation) co_return;
  if (settings.Model().shownMainMenuTutorial) {
    navigation->Pop(false, true);
  } else if (navigation->customisation) {
    navigation->ReplaceOnTop(navigation->customisation->gameObject(), true);
  } else {
    engine::Log::Warning("The customisation screen is not in this build; the intro returns to the screen below");
    navigation->Pop(false, true);
  }
}

// Time is added before the first write, so the first frame is already one step along. From 1 to 0
// over 1.5 seconds, 0.75 elapsed gives 1 + 0.5 * (0 - 1) = 0.5. The widget is tested on each pass
// since it may vanish between frames; with a zero duration the loop is skipped and the end value
// is set at once.
engine::Routine IntroScreen::FadeFromTo(engine::Ref<ui::Widget> widget, float from, float to, float duration) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += engine::Time::unscaledDeltaTime();
    if (widget) widget->SetAlpha(from + Fraction(elapsed, duration) * (to - from));
    co_await engine::NextFrame{};
  }
  if (widget) widget->SetAlpha(to);
}

engine::Routine IntroScreen::FadePanelFromTo(engine::Ref<ui::Panel> panel, float from, float to, float duration) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += engine::Time::unscaledDeltaTime();
    if (panel) panel->SetAlpha(from + Fraction(elapsed, duration) * (to - from));
    co_await engine::NextFrame{};
  }
  if (panel) panel->SetAlpha(to);
}

// Unlike the fades, this writes the start value before its first step.
engine::Routine IntroScreen::MoveFromTo(engine::Ref<ui::Widget> widget, engine::Vector3 from, engine::Vector3 to,
                                        float duration) {
  if (widget) widget->transform()->SetLocalPosition(from);
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += engine::Time::unscaledDeltaTime();
    if (widget) widget->transform()->SetLocalPosition(from + (to - from) * Fraction(elapsed, duration));
    co_await engine::NextFrame{};
  }
  if (widget) widget->transform()->SetLocalPosition(to);
}

// With endScale left at its default of one, a logo already at scale one keeps its size.
engine::Routine IntroScreen::ScaleFromTo(engine::Ref<ui::Widget> widget, engine::Vector3 from, engine::Vector3 to,
                                         float duration) {
  if (widget) widget->transform()->SetLocalScale(from);
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += engine::Time::unscaledDeltaTime();
    if (widget) widget->transform()->SetLocalScale(from + (to - from) * Fraction(elapsed, duration));
    co_await engine::NextFrame{};
  }
  if (widget) widget->transform()->SetLocalScale(to);
}
