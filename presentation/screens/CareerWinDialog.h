#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Seam.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "match/setup/MenuParameters.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui

// The career stage's result: the panel slides in, the text pops in, the stage's stars pop one
// after another (with an extra label for three stars or more), then the new stars and the coins
// count up. Continue goes back to the menu, opening the screen the caller chose.
class CareerWinDialog : public engine::Component {
 public:
  using ShowScreen = MenuParameters::MenuParams::ShowScreen;
  // The seam the shell fills at start-up: leaves the match for the menu scene.
  struct MenuLoader : SeamCall<void(ShowScreen)> {
    using SeamCall::SeamCall;
  };

  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Label> subtitleLabel;
  engine::Ref<ui::Label> textLabel;
  engine::Ref<ui::Label> coinsLabel;
  engine::Ref<ui::Label> starsLabel;
  engine::Ref<ui::Label> dominatedLabel;
  engine::Ref<ui::Widget> panel;
  std::vector<engine::Ref<ui::Sprite>> stars;
  std::vector<engine::Ref<engine::GameObject>> objectsToHideWhenVisible;
  float starAppearDuration = 0.2f;
  float starStartScale = 1.2f;
  float starDelayBetween = 0.5f;
  engine::Vector3 initialPanelOffset;
  float slideInDuration = 0;
  float initialScale = 0;
  float initialAlpha = 0;
  float prizeAppearDuration = 0.2f;
  float prizeStartScale = 1.2f;
  float prizeDelayBetween = 0.5f;
  float textAppearDuration = 0.2f;
  float textStartScale = 1.2f;
  engine::AnimationCurve easeCurve;
  bool initialized_ = false;
  ShowScreen showScreen = ShowScreen::None;

  // Builds the dialog (hidden) under parent, with three stars.
  static engine::Ref<CareerWinDialog> Build(const engine::Ref<engine::GameObject>& parent);

  void Show(const std::string& title, const std::string& subtitle, const std::string& text, int activeStars, int coins,
            int newStars, ShowScreen showScreen);
  void OnContinue();
  void Init();
  static void SetStarActive(const engine::Ref<ui::Sprite>& star, bool active);

  void Awake() override { Init(); }

 private:
  engine::Routine ShowAnimation(int activeStars, int coins, int newStars);
  // Grows the widget from startScale to its size, fading it in, on game or real time.
  engine::Routine Grow(engine::Ref<ui::Widget> widget, float startScale, float duration, bool realTime);
  engine::Routine ShowStars(int numOfActiveStars);
  engine::Routine ShowPrize(engine::Ref<ui::Label> label, int amount, float scale, float duration);
};
