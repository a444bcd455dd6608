#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "progression/seasons/SeasonDefinitions.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class CareerSeasonLayer;
class SeasonTournamentLayer;

// One event of a season row: its name, and for a tournament its rating stars and country flag.
// A click opens the event of the current interval, explains a finished one, or offers to skip
// ahead to a later interval.
class SeasonEventButton : public engine::Component {
 public:
  std::vector<engine::Ref<ui::Sprite>> stars;
  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Label> subtitleLabel;
  engine::Ref<ui::Sprite> headerSprite;
  engine::Color starOffColor{0.3f, 0.3f, 0.3f, 1.0f};
  engine::Ref<SeasonTournamentLayer> tournamentLayer;

  const SeasonDefinitions::SeasonEvent* seasonEvent = nullptr;
  const SeasonDefinitions::SeasonInterval* seasonInterval = nullptr;
  engine::Ref<CareerSeasonLayer> seasonLayer;
  bool isEventFinished = false;

  void Init(const SeasonDefinitions::SeasonEvent& event, const SeasonDefinitions::SeasonInterval& interval,
            const engine::Ref<CareerSeasonLayer>& layer);
  void OnClick();
};
