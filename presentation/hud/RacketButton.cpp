/*
 * Advances the racket choice first and redraws after it, because the label text is read from
 * usedRacket.
 */
#include "presentation/hud/RacketButton.h"

#include <string>

#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "ui/Label.h"

void RacketButton::UpdateLabel() {
  if (label) label->SetText(std::to_string(ZbPlayerSettings::instance().Model().usedRacket));
}

void RacketButton::OnClick() {
  RacketSettings::NextRacket();
  UpdateLabel();
}
