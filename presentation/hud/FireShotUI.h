#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"

namespace ui {
class Sprite;
}

// A fill meter that blinks between two colours (game time) while full.
class FireShotUI : public engine::Component {
 public:
  engine::Ref<ui::Sprite> slider;
  engine::Color normalColor{1, 1, 1, 1};
  engine::Color shineColor{1, 0, 0, 1};
  float blinkDuration = 0.1f;
  bool initialized = false;

  // Once: empty.
  void Init();
  // Fill and normal colour; blinks from a fill of 1.
  void SetFireAmount(float amount);
  // Starts the blinking without stopping a running one.
  void StartFireAnim();

  void Awake() override { Init(); }

 private:
  engine::Routine Blink();
};
