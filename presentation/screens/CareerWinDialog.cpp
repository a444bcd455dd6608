/*
 * Builds the career result dialog and plays its timed sequence. Show resets the labels and stars,
 * then starts ShowAnimation, which awaits the slide, the text, the stars and the prize counts one
 * after another. Each showing first stops the routines of the one before, since they write to the
 * same widgets. The screen given to Show is kept until Continue passes it to the menu loader,
 * which can happen at any moment of the animation.
 */
#include "presentation/screens/CareerWinDialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "progression/career/PlayerCareerDialog.h"
#include "screens/ScreenParts.h"
#include "screens/UIStyledItem.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

namespace {

using screen_parts::AddLabel;

// Sets scale and opacity in one step for the pop animations, and skips an empty widget.
void Pose(const engine::Ref<ui::Widget>& widget, float scale, float alpha) {
  if (!widget) return;
  widget->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
  widget->SetAlpha(alpha);
}

}  // namespace

engine::Ref<CareerWinDialog> CareerWinDialog::Build(const engine::Ref<engine::GameObject>& parent) {
  // Centred: the panel slides in from its offset to rest at the dialog's origin.
  auto go = UITools::Child(parent, "CareerWinDialog", {960, 540, 0});
  // Over the match's touch area and its display: the result takes the taps.
  go->AddComponent<ui::Panel>()->SetDepth(300);
  auto dialog = go->AddComponent<CareerWinDialog>();
  auto panelGo = UITools::Child(go, "Panel");
  dialog->panel = panelGo->AddComponent<ui::Sprite>();
  dialog->titleLabel = AddLabel(panelGo, "Title", "", {0, 300, 0}, 0);
  dialog->subtitleLabel = AddLabel(panelGo, "Subtitle", "", {0, 230, 0}, 0);
  dialog->textLabel = AddLabel(panelGo, "Text", "", {0, 150, 0}, 0);
  for (int i = 0; i < 3; ++i) {
    // The three stars stand 200 apart around the centre: x is -200, 0 and 200 for i = 0, 1 and 2.
    auto star =
        UITools::Child(panelGo, "Star" + std::to_string(i + 1), {-200.0f + 200.0f * static_cast<float>(i), 20, 0})
            ->AddComponent<ui::Sprite>();
    star->SetAtlas("UI");
    star->SetSpriteName("star");
    star->SetDimensions(120, 120);
    // A star shows as won or not won through the style on this component, so it needs one before
    // its state is first set.
    star->gameObject()->AddComponent<UIStyledItem>();
    dialog->stars.push_back(star);
  }
  dialog->dominatedLabel = AddLabel(panelGo, "Dominated", "", {0, -90, 0}, 0);
  dialog->dominatedLabel->SetText("[FFFF00]Dominated![-]");
  dialog->starsLabel = AddLabel(panelGo, "NewStars", "", {-150, -180, 0}, 0);
  dialog->coinsLabel = AddLabel(panelGo, "Coins", "", {150, -180, 0}, 0);
  const engine::Ref<CareerWinDialog> self = dialog;
  screen_parts::AddButton(panelGo, "Continue", "Continue", {0, -300, 0}, [self] {
    if (self) self->OnContinue();
  });
  dialog->initialPanelOffset = engine::Vector3(0, -1200, 0);
  dialog->slideInDuration = 0.4f;
  dialog->initialScale = 0.8f;
  dialog->easeCurve = engine::AnimationCurve({{0, 0, 2, 2}, {1, 1, 0, 0}});
  return dialog;
}

void CareerWinDialog::Init() {
  // The guard matters because both Awake and Show call this. A second pass after Show would hide
  // the dialog that had just been opened.
  if (initialized_) return;
  initialized_ = true;
  gameObject()->SetActive(false);
}

void CareerWinDialog::SetStarActive(const engine::Ref<ui::Sprite>& star, bool active) {
  // A list of one star turns the shared count into a switch: a count of 1 lights it and 0 clears
  // it.
  PlayerCareerDialog::SetStarCount({star}, active ? 1 : 0);
}

void CareerWinDialog::Show(const std::string& title, const std::string& subtitle, const std::string& text,
                           int activeStars, int coins, int newStars, ShowScreen screen) {
  showScreen = screen;
  // Init comes before the activation, so that its one-time hiding cannot undo it.
  Init();
  gameObject()->SetActive(true);
  UITools::ChangeText(titleLabel, title);
  UITools::ChangeText(subtitleLabel, subtitle);
  UITools::ChangeText(textLabel, text);
  // With no new stars the text is visible from the start. Otherwise it stays hidden until its pop
  // in ShowAnimation.
  UITools::SetActive(textLabel, newStars == 0);
  UITools::ChangeText(coinsLabel, "+" + std::to_string(coins));
  UITools::SetActive(coinsLabel, false);
  UITools::ChangeText(starsLabel, "+" + std::to_string(newStars));
  UITools::SetActive(starsLabel, false);
  UITools::SetActive(dominatedLabel, false);
  PlayerCareerDialog::SetStarCount(stars, 0);
  // Stops a showing that is still running, including star pops started on their own, before the
  // new one begins. The first stretch of ShowAnimation runs inside StartCoroutine, so the panel is
  // already posed when Show returns.
  StopAllCoroutines();
  StartCoroutine(ShowAnimation(activeStars, coins, newStars));
  // The dialog only hides these objects; it does not switch them on again.
  for (const auto& go : objectsToHideWhenVisible) UITools::SetActive(go, false);
}

void CareerWinDialog::OnContinue() {
  // The loader is looked up at each press. If none has been set, the press is logged and the
  // dialog stays as it is.
  if (const MenuLoader* load = Seam<MenuLoader>::Find()) {
    (*load)(showScreen);
  } else {
    engine::Log::Error("CareerWinDialog: no way back to the menu");
  }
}

engine::Routine CareerWinDialog::ShowAnimation(int activeStars, int coins, int newStars) {
  if (panel) {
    const engine::Vector3 startPos = initialPanelOffset;
    const engine::Vector3 endPos;
    const engine::Vector3 startScale = engine::Vector3::one() * initialScale;
    const engine::Vector3 endScale = engine::Vector3::one();
    const float startAlpha = initialAlpha;
    const engine::Ref<engine::Transform> t = panel->transform();
    t->SetLocalPosition(startPos);
    float elapsed = 0;
    // A duration of zero skips the loop, and with it the division by the duration, so the panel
    // goes straight to its end pose.
    while (elapsed < slideInDuration) {
      // Time is added before the first pose, so the first visible frame has already moved.
      // Unscaled time keeps the slide independent of the game's time scale.
      elapsed += engine::Time::unscaledDeltaTime();
      const float f = easeCurve.Evaluate(elapsed / slideInDuration);
      // Position and scale follow the curve even beyond 1, while the opacity below is clamped.
      // With Build's values and f = 0.75, y is -1200 + 0.75 * 1200 = -300 and the scale is 0.8 +
      // 0.75 * 0.2 = 0.95.
      t->SetLocalPosition(engine::Vector3::LerpUnclamped(startPos, endPos, f));
      t->SetLocalScale(engine::Vector3::LerpUnclamped(startScale, endScale, f));
      panel->SetAlpha(startAlpha + std::clamp(f, 0.0f, 1.0f) * (1 - startAlpha));
      co_await engine::NextFrame{};
    }
    // The last step may pass the end of the duration, so the exact end pose is written once more.
    t->SetLocalPosition(endPos);
    t->SetLocalScale(endScale);
    panel->SetAlpha(1);
  }
  co_await engine::WaitForSeconds{0.25f};
  if (textLabel) textLabel->gameObject()->SetActive(true);
  co_await Grow(textLabel, textStartScale, textAppearDuration, false);
  co_await engine::WaitForSeconds{0.25f};
  co_await ShowStars(activeStars);
  co_await engine::WaitForSeconds{0.25f};
  // New stars count up before the coins, with a pause between the two. When no stars were won the
  // coins start at once, and an amount of zero leaves its label hidden.
  if (newStars > 0) {
    co_await ShowPrize(starsLabel, newStars, prizeStartScale, prizeAppearDuration);
    co_await engine::WaitForSeconds{prizeDelayBetween};
    if (coins > 0) {
      co_await ShowPrize(coinsLabel, coins, prizeStartScale, prizeAppearDuration);
      co_await engine::WaitForSeconds{prizeDelayBetween};
    }
  } else if (coins > 0) {
    co_await ShowPrize(coinsLabel, coins, prizeStartScale, prizeAppearDuration);
    co_await engine::WaitForSeconds{prizeDelayBetween};
  }
}

engine::Routine CareerWinDialog::Grow(engine::Ref<ui::Widget> widget, float startScale, float duration, bool realTime) {
  if (!widget) co_return;
  Pose(widget, startScale, 0);
  float elapsed = 0;
  while (elapsed < duration) {
    co_await engine::NextFrame{};
    // The widget may have gone during the wait, so it is tested again after each frame.
    if (!widget) co_return;
    elapsed += realTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    const float f = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Growing from 1.2 over 0.2 s, at 0.1 s f is 0.5, the scale is 1.2 - 0.2 * 0.5 = 1.1 and the
    // opacity 0.5.
    Pose(widget, startScale + (1 - startScale) * f, f);
  }
  Pose(widget, 1, 1);
}

engine::Routine CareerWinDialog::ShowStars(int numOfActiveStars) {
  for (size_t i = 0; i < stars.size(); ++i) {
    SetStarActive(stars[i], static_cast<int>(i) < numOfActiveStars);
    // The pop is started but not awaited, so it runs inside the delay that follows. At the default
    // values stars begin 0.5 s apart, not 0.7 s, and three of them take 1.5 s.
    StartCoroutine(Grow(stars[i], starStartScale, starAppearDuration, true));
    co_await engine::WaitForSeconds{starDelayBetween};
  }
  // This is reached only after the last star's delay, so the extra label never overlaps that
  // star's wait.
  if (numOfActiveStars >= 3 && dominatedLabel) {
    dominatedLabel->gameObject()->SetActive(true);
    co_await Grow(dominatedLabel, starStartScale, starAppearDuration, true);
  }
}

engine::Routine CareerWinDialog::ShowPrize(engine::Ref<ui::Label> label, int amount, float scale, float duration) {
  if (!label) co_return;
  label->gameObject()->SetActive(true);
  label->SetText("+0");
  Pose(label, scale, 0);
  float elapsed = 0;
  while (elapsed < duration) {
    co_await engine::NextFrame{};
    if (!label) co_return;
    elapsed += engine::Time::deltaTime();
    const float f = std::clamp(elapsed / duration, 0.0f, 1.0f);
    Pose(label, scale + (1 - scale) * f, f);
    // Rounding down keeps the full amount from appearing early: 150 coins at f = 0.5 read "+75".
    // The exact amount is written after the loop, which also covers a duration of zero.
    label->SetText("+" + std::to_string(static_cast<int>(std::floor(f * static_cast<float>(amount)))));
  }
  Pose(label, 1, 1);
  label->SetText("+" + std::to_string(amount));
}
