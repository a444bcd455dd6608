#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One band's layer of the timing bar: eases its sprite's height towards a target over `duration`
// of real time.
class QualityLayer : public engine::Component {
 public:
  int desiredHeight = 0;
  float height = 0.0f;  // the sprite's height when the target was set
  engine::Ref<ui::Sprite> sprite;
  engine::Ref<ui::Label> label;  // not used
  float duration = 0.1f;
  float time = 0.0f;

  // Restarts the easing from the sprite's current height; the second argument is not used.
  void SetDesiredHeight(int newHeight, float unused = 0.0f);
  void Update() override;
};
