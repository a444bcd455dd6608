/*
 * Lays out one month row of the season calendar: Init writes the title, dims a finished month,
 * sizes the row through FitToGrid and then places one button per event, two to a line. FitToGrid
 * has to run before the panel's corner is read, because it changes the panel's height and
 * position. Buttons are kept in eventButtons and reused when Init runs again, and new ones are
 * made from the template when the list is too short.
 */
#include "progression/seasons/SeasonIntervalDisplay.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "progression/seasons/CareerSeasonLayer.h"
#include "progression/seasons/SeasonEventButton.h"
#include "screens/UITools.h"
#include "ui/Label.h"
#include "ui/Widget.h"

void SeasonIntervalDisplay::Init(const SeasonDefinitions::SeasonInterval& seasonInterval,
                                 const engine::Ref<CareerSeasonLayer>& seasonLayer) {
  gameObject()->SetActive(true);
  const bool current = seasonInterval.isCurrentInterval();
  // The current month also counts as finished once its events are all played, so the title tests
  // finished first and " (Current)" then does not appear.
  const bool finished = seasonInterval.isBeforeCurrentInterval() || (current && seasonInterval.isPlayedAllEvents());
  if (const engine::Ref<ui::Widget> widget = GetComponent<ui::Widget>()) widget->SetAlpha(finished ? 0.5f : 1.0f);
  UITools::ChangeText(titleLabel, seasonInterval.intervalName + (finished  ? " - Finished"
                                                                 : current ? " (Current)"
                                                                           : ""));
  const auto& events = seasonInterval.eventsForInterval;
  FitToGrid(events.size());
  // The panel's top-left corner, in the row's space.
  engine::Vector3 anchor{};
  if (widgetPanel) {
    const engine::Vector2 pivot = ui::PivotOffset(widgetPanel->pivot());
    const engine::Vector3 at = widgetPanel->transform()->localPosition();
    anchor = {at.x - pivot.x * static_cast<float>(widgetPanel->width()),
              at.y + (1.0f - pivot.y) * static_cast<float>(widgetPanel->height()), 0.0f};
  }
  // A reused row can hold more buttons than this month has events; hiding them all first keeps the
  // surplus off the screen.
  for (const engine::Ref<SeasonEventButton>& button : eventButtons) UITools::SetActive(button, false);
  for (size_t i = 0; i < events.size(); ++i) {
    if (i >= eventButtons.size()) {
      const engine::Ref<engine::GameObject> go =
          table ? engine::Templates::Instantiate(CareerSeasonLayer::kEventButtonTemplate, table->transform())
                : engine::Ref<engine::GameObject>();
      if (!go) return;
      eventButtons.push_back(go->GetComponent<SeasonEventButton>());
      eventButtons.back()->tournamentLayer = tournamentLayer;
    }
    const engine::Ref<SeasonEventButton>& button = eventButtons[i];
    button->Init(events[i], seasonInterval, seasonLayer);
    const engine::Ref<ui::Widget> widget = button->GetComponent<ui::Widget>();
    const float w = widget ? static_cast<float>(widget->width()) : 0.0f;
    const float h = widget ? static_cast<float>(widget->height()) : 0.0f;
    const engine::Vector2 p = widget ? ui::PivotOffset(widget->pivot()) : engine::Vector2{};
    // Column and line come from the index: event 4 gets c = 0 and r = 2, the left cell of the
    // third line.
    const float c = static_cast<float>(i % 2);
    const float r = static_cast<float>(i / 2);
    const float z = button->transform()->localPosition().z;
    // The cell's top-left corner, then the button's pivot inside it.
    button->transform()->SetLocalPosition(
        {anchor.x + w * (p.x + c) + paddingx * (c + 1), anchor.y - h * (1.0f - p.y + r) - paddingy * (r + 1), z});
  }
}

void SeasonIntervalDisplay::FitToGrid(size_t events) {
  const engine::Ref<ui::Widget> row = GetComponent<ui::Widget>();
  if (!row || !widgetPanel) return;
  // Rounds up to whole lines, so 5 events give 3; an empty month still keeps one line.
  const int rows = std::max(1, static_cast<int>((events + 1) / 2));
  // Zero means not measured yet. The built sizes are taken once, before the first resize, so later
  // calls grow from them and not from an already grown row.
  if (builtHeight_ == 0) {
    builtHeight_ = row->height();
    builtPanelHeight_ = widgetPanel->height();
  }
  const int cell = builtPanelHeight_;  // the built panel holds one line of buttons
  // Neighbouring lines share one padding, so an added line costs less than a full cell: with a
  // cell of 100 and a padding of 3, three lines add 2 * 97 = 194.
  const int grow = (rows - 1) * (cell - static_cast<int>(paddingy));
  // Half the height before this resize, not the built height: a second call with the same number
  // of events then yields a shift of 0 and nothing drifts.
  const float top = 0.5f * static_cast<float>(row->height());
  row->SetDimensions(row->width(), builtHeight_ + grow);
  // The title and the panel keep their distance from the row's top edge.
  const float shift = 0.5f * static_cast<float>(row->height()) - top;
  for (const engine::Ref<engine::Transform>& t :
       {titleLabel ? titleLabel->transform() : engine::Ref<engine::Transform>(), widgetPanel->transform()}) {
    if (!t) continue;
    const engine::Vector3 at = t->localPosition();
    t->SetLocalPosition({at.x, at.y + shift, at.z});
  }
  widgetPanel->SetDimensions(widgetPanel->width(), builtPanelHeight_ + grow);
}
