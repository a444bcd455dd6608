#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/Sprite.h"

// A fill bar: a filled sprite whose fill shows a progress 0..1.
class BarSliderControl : public engine::Component {
 public:
  engine::Ref<ui::Sprite> slider;

  // Sets the fill only when it differs.
  void UpdateSlider(float progress) {
    if (slider && slider->fillAmount() != progress) slider->SetFillAmount(progress);
  }
  float fillAmount() const { return slider ? slider->fillAmount() : 0.0f; }
};
