#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "screens/navigation/UILayer.h"
#include "ui/EventSystem.h"

namespace ui {
class Panel;
class Sprite;
class Widget;
}  // namespace ui

// The tappable area of the intro screen.
class IntroButton : public engine::Component, public ui::EventHandler {
 public:
  std::function<void()> onClick;
  void Init(std::function<void()> callback) { onClick = std::move(callback); }
  void OnClick() override {
    if (onClick) onClick();
  }
};

// The first-run intro: the background fades away to reveal the character, a tap sends the logo
// away and hands over to the customisation screen (or back to the screen below once the main-menu
// tutorial was shown).
class IntroScreen : public UILayer {
 public:
  engine::Ref<ui::Sprite> background;
  engine::Ref<ui::Widget> logo;
  engine::Ref<ui::Widget> canContinueWidget;
  engine::Ref<IntroButton> introButton;
  bool canContinue = false;
  engine::Vector3 offsetBackground;
  engine::Vector3 endScale = engine::Vector3::one();
  float fadeOutDuration = 0.5f;
  float fadeInDuration = 1.5f;
  float delayTillTapToContinue = 0.25f;

  // The tap: ignored until the hint shows.
  void OnContinue();

  // Real-time routines on a widget (or, for the fade, the panel on its object).
  engine::Routine FadeFromTo(engine::Ref<ui::Widget> widget, float from, float to, float duration);
  engine::Routine FadePanelFromTo(engine::Ref<ui::Panel> panel, float from, float to, float duration);
  engine::Routine MoveFromTo(engine::Ref<ui::Widget> widget, engine::Vector3 from, engine::Vector3 to, float duration);
  engine::Routine ScaleFromTo(engine::Ref<ui::Widget> widget, engine::Vector3 from, engine::Vector3 to, float duration);

  void OnEnable() override;

 private:
  engine::Routine IntroSequence();
  engine::Routine Exit();
};
