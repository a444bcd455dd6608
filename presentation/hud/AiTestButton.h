#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Label;
}

// The display's developer button that picks the racket computer's definition: it starts at the
// match parameters' definition (when one is set) and a click moves it on by one.
class AiTestButton : public engine::Component {
 public:
  engine::Ref<ui::Label> label;
  int playerDefinitionIndex = 0;  // index into AiPlayerDefinitions

  void Start() override;
  // (index + 1) mod the number of definitions.
  void OnClick();
  void UpdateLabel();
};
