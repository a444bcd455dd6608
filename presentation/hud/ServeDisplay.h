#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Sprite;
}

// A fill bar coloured by the timing band its fill level falls into.
class ServeDisplay : public engine::Component {
 public:
  engine::Ref<ui::Sprite> fillSprite;

  // The colour of the first band (skill difference 0) holding clamp(fill) x 2 - 1, else of the
  // first band.
  void Show(float fillAmount);
  void Hide();
};
