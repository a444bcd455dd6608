#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Label;
}

// The notice shown while the opponent of an online match is away: "You win in: " and the whole
// seconds left, rounded up and never below 0.
class DisconnectLabel : public engine::Component {
 public:
  engine::Ref<ui::Label> timeLabel;

  void Show(float timeRemaining);
  void Hide();
};
