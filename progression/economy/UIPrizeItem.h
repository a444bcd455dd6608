#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/Label.h"

// One amount on the spin wheel's strip.
class UIPrizeItem : public engine::Component {
 public:
  engine::Ref<ui::Label> prizeLabel;

  void SetPrize(const std::string& text) {
    if (prizeLabel) prizeLabel->SetText(text);
  }
};
