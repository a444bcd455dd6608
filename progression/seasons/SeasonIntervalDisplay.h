#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "progression/seasons/SeasonDefinitions.h"

namespace ui {
class Label;
class Widget;
}  // namespace ui

class CareerSeasonLayer;
class SeasonEventButton;

// One month of the season calendar: its title (finished, current) and its events in a grid of two
// columns growing downwards from the panel's top-left corner; the row grows to hold them.
class SeasonIntervalDisplay : public engine::Component {
 public:
  engine::Ref<engine::GameObject> table;  // the parent of the event buttons
  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Widget> widgetPanel;
  float paddingx = 3.0f;
  float paddingy = 3.0f;
  std::vector<engine::Ref<SeasonEventButton>> eventButtons;
  // The event screen the buttons open (a link of the row template).
  engine::Ref<class SeasonTournamentLayer> tournamentLayer;

  void Init(const SeasonDefinitions::SeasonInterval& seasonInterval, const engine::Ref<CareerSeasonLayer>& seasonLayer);

 private:
  // Grows the row (its own widget) and its panel downwards to hold the lines of two buttons
  // `events` need, from the size built for one line.
  void FitToGrid(size_t events);
  int builtHeight_ = 0;
  int builtPanelHeight_ = 0;
};
