#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class ScrollView;
class Table;
class Widget;
}  // namespace ui

class SeasonIntervalDisplay;
class SeasonTournamentLayer;

// The season calendar: one row per interval of the active season. Opening it first moves past a
// fully played interval (not past the season's last), then centres the current row.
class CareerSeasonLayer : public UILayer {
 public:
  static constexpr const char* kRowTemplate = "SeasonIntervalDisplay";
  static constexpr const char* kEventButtonTemplate = "SeasonEventButton";

  engine::Ref<ui::Table> table;
  std::vector<engine::Ref<SeasonIntervalDisplay>> intervals;
  engine::Ref<engine::GameObject> seasonEnd;
  engine::Ref<ui::ScrollView> scrollView;
  // The event screen the rows' buttons open.
  engine::Ref<SeasonTournamentLayer> tournamentLayer;
  // The row of the current interval after the last Init; empty when none.
  engine::Ref<SeasonIntervalDisplay> centeredRow;

  // Builds the screen (hidden) and its event screen under parent, with their templates.
  static engine::Ref<CareerSeasonLayer> Build(const engine::Ref<engine::GameObject>& parent);

  void Init();
  void OnEnable() override { Init(); }
  void OnResetButtonPressed();
  void OnNextSeasonButtonPressed();
  void CenterWidgetOnScroll(engine::Ref<ui::Widget> centeredWidget);

 private:
  engine::Routine DoCenterWidgetOnScroll(engine::Ref<ui::Widget> centeredWidget);
  void KeepMonthsFillingTheView();
};
