#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/player/RacketSettings.h"

namespace ui {
class Label;
}

// The display's button that chooses the racket definition of the racket-only game; the choice is
// the saved player's usedRacket.
class RacketButton : public engine::Component {
 public:
  engine::Ref<ui::Label> label;

  static const RacketSettings::Racket* currentRacket() { return RacketSettings::CurrentRacket(); }
  void Start() override { UpdateLabel(); }
  void UpdateLabel();
  // The next racket, saved.
  void OnClick();
};
