#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/EventSystem.h"

namespace ui {

class Panel;
class Table;
class Widget;

// Pulses a widget's alpha between two values, one sweep per `duration` seconds of scaled time.
class BlinkWidget : public engine::Component {
 public:
  engine::Ref<Widget> widget;  // the own widget when unset
  float startAlpha = 0.5f;
  float endAplha = 1.0f;
  float duration = 1.0f;
  float time = 0.0f;  // position of the sweep, 0 to 1
  int direction = 1;  // +1 towards endAplha, -1 back

  void Awake() override;
  void Update() override;
  // One step of the sweep.
  void Step(float deltaTime);
};

// Alternates two widgets: hold, cross-fade, hold, swap. The label, whenever it is the one to fade
// in, gets a text drawn from `texts`.
class CrossFade : public engine::Component {
 public:
  engine::Ref<Widget> fadeIn;
  engine::Ref<Widget> fadeOut;
  engine::Ref<Widget> changeTextLabel;  // a ui::Label
  std::vector<std::string> texts;
  float crossFadeDuration = 0.25f;
  float initialDelay = 0.5f;
  float delay = 1.0f;
  float time = 0.0f;

  void Update() override;
  void Step(float deltaTime);
};

// Runs its callbacks, in order, on a click.
class ZbTapButton : public engine::Component, public EventHandler {
 public:
  std::vector<std::function<void()>> onClick;
  void OnClick() override;
};

// Shifts the grid on its object left by a quarter of its clipping panel's width, from the
// position it had when first enabled.
class FitGridInPanel : public engine::Component {
 public:
  engine::Ref<Panel> panel;
  bool doCentre = false;
  bool started = false;
  engine::Vector3 initPosition;

  void OnEnable() override;
  engine::Ref<Table> grid();

 private:
  engine::Ref<Table> grid_;
};

// Names the fonts a screen swaps; the toolkit has no glyphs, so a font is its name. No behaviour.
class UpdateFont : public engine::Component {
 public:
  std::string font;
  std::string findFont;
  std::string replaceFont;
};

}  // namespace ui
