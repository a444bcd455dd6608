#include "progression/seasons/CareerSeasonLayer.h"

#include <functional>
#include <string>

#include "core/ZbFormat.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/math/Bounds.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/seasons/SeasonDefinitions.h"
#include "progression/seasons/SeasonEventButton.h"
#include "progression/seasons/SeasonIntervalDisplay.h"
#include "progression/seasons/SeasonTournamentLayer.h"
#include "progression/seasons/TournamentCareerStats.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/Widget.h"

namespace {

using screen_parts::AddLabel;
using screen_parts::AddSprite;

constexpr int kCardWidth = 560;
constexpr int kCardHeight = 150;
constexpr int kRowWidth = 1200;

void AddButton(const engine::Ref<engine::GameObject>& parent, const std::string& name, const std::string& text,
               engine::Vector3 position, std::function<void()> onClick) {
  auto sprite = AddSprite(parent, name, "btn-red", position, 340, 90);
  sprite->gameObject()->AddComponent<ui::Collider>();
  sprite->gameObject()->AddComponent<ui::Button>()->onClick.push_back(std::move(onClick));
  // The caption inside its button.
  AddLabel(sprite->gameObject(), "Label", "", {}, 0, {320, 44})->SetText(text);
}

// An event of a row: a card (560x150, its corner top left) with the flag and the name on the top
// line, the rating line and three stars under them, every text inside the card.
void BuildEventButton(engine::Ref<engine::GameObject> root) {
  auto button = root->AddComponent<SeasonEventButton>();
  auto background = root->AddComponent<ui::Sprite>();
  background->SetAtlas("UI");
  background->SetSpriteName("white");
  background->SetDimensions(kCardWidth, kCardHeight);
  background->SetPivot(ui::Pivot::TopLeft);
  root->AddComponent<ui::Collider>();
  const engine::Ref<SeasonEventButton> clicked = button;
  root->AddComponent<ui::Button>()->onClick.push_back([clicked] {
    if (clicked) clicked->OnClick();
  });
  button->headerSprite = AddSprite(root, "Header", "flag", {65, -50, 0}, 90, 60);
  button->titleLabel = AddLabel(root, "Title", "", {335, -50, 0}, 0, {410, 40});
  button->subtitleLabel = AddLabel(root, "Subtitle", "", {200, -112, 0}, 0, {320, 32});
  for (int k = 0; k < 3; ++k) {
    button->stars.push_back(
        AddSprite(root, "Star" + std::to_string(k), "star", {430.0f + 44.0f * static_cast<float>(k), -112, 0}, 36, 36));
  }
}

// A month: its title above a panel whose top-left corner anchors the event grid; the row grows
// downwards to hold its grid (SeasonIntervalDisplay::Init).
void BuildRow(engine::Ref<engine::GameObject> root) {
  auto row = root->AddComponent<SeasonIntervalDisplay>();
  auto background = root->AddComponent<ui::Sprite>();
  background->SetAtlas("UI");
  background->SetSpriteName("white");
  background->SetDimensions(kRowWidth, 250);
  background->SetColor({0.15f, 0.2f, 0.3f, 1});
  background->SetDepth(-1);
  row->titleLabel = AddLabel(root, "Title", "", {0, 90, 0}, 0, {800, 50});
  auto panel = UITools::Child(root, "Panel", {-570, 55, 0})->AddComponent<ui::Widget>();
  panel->SetPivot(ui::Pivot::TopLeft);
  panel->SetDimensions(1140, 162);
  row->widgetPanel = panel;
  row->table = UITools::Child(root, "Table");
  row->paddingx = 6.0f;
  row->paddingy = 6.0f;
}

}  // namespace

engine::Ref<CareerSeasonLayer> CareerSeasonLayer::Build(const engine::Ref<engine::GameObject>& parent) {
  engine::Templates::Register(kEventButtonTemplate, &BuildEventButton);
  engine::Templates::Register(kRowTemplate, &BuildRow);
  auto go = UITools::Child(parent, "CareerSeasonLayer");
  go->SetActive(false);
  auto layer = go->AddComponent<CareerSeasonLayer>();
  auto back = AddSprite(go, "Background", "white", {960, 540, 0}, 1920, 1080);
  back->SetColor({0.08f, 0.1f, 0.16f, 1});
  back->SetDepth(-2);
  AddLabel(go, "Title", "", {960, 1010, 0}, 0, {800, 50})->SetText("Season");
  // The months scroll up and down left of the buttons; the table lays its cells out rightwards
  // and down from its corner, so the rows stand centred in the view.
  auto view = UITools::Child(go, "View", {800, 505, 0});
  auto clip = view->AddComponent<ui::Panel>();
  clip->clipping = true;
  clip->clipSize = engine::Vector2(1300, 850);
  layer->scrollView = view->AddComponent<ui::ScrollView>();
  layer->scrollView->movement = ui::ScrollView::Movement::Vertical;
  layer->table = UITools::Child(view, "Table", {-kRowWidth / 2.0f, 425, 0})->AddComponent<ui::Table>();
  layer->table->columns = 1;
  layer->table->padding = engine::Vector2(0, 10);
  layer->seasonEnd = UITools::Child(layer->table->gameObject(), "SeasonEnd");
  AddLabel(layer->seasonEnd, "Label", "", {}, 0, {600, 50})->SetText("End of the season");
  const engine::Ref<CareerSeasonLayer> self = layer;
  AddButton(go, "NextSeasonButton", "Next season", {1700, 140, 0}, [self] {
    if (self) self->OnNextSeasonButtonPressed();
  });
  AddButton(go, "ResetButton", "Restart", {1700, 260, 0}, [self] {
    if (self) self->OnResetButtonPressed();
  });
  layer->tournamentLayer = SeasonTournamentLayer::Build(parent);
  return layer;
}

void CareerSeasonLayer::Init() {
  centeredRow = {};
  TournamentCareerStats* progress = ZbPlayerSettings::instance().careerStatsManager();
  const std::shared_ptr<SeasonDefinitions> calendar = SeasonDefinitions::instance();
  if (progress == nullptr || !calendar) {
    engine::Log::Error("The season calendar cannot be shown: no season progress or calendar");
    return;
  }
  const SeasonDefinitions::Season* season =
      calendar->GetSeason(static_cast<SeasonDefinitions::SeasonId>(progress->GetActiveSeasonId()));
  if (season == nullptr) {
    engine::Log::Error("The season calendar has no season " + std::to_string(progress->GetActiveSeasonId()));
    return;
  }
  // A fully played interval gives way to the next one; one pass also passes over empty ones.
  int t = progress->GetActiveIntervalId();
  for (const SeasonDefinitions::SeasonInterval& interval : season->seasonIntervals) {
    if (static_cast<int>(interval.intervalId) != t || !interval.isPlayedAllEvents()) continue;
    if (const SeasonDefinitions::SeasonInterval* next = season->GetNextInterval(&interval)) {
      progress->BeginSeasonInterval(*season, *next);
      t = static_cast<int>(next->intervalId);
    }
  }
  const engine::Ref<CareerSeasonLayer> self(this);
  for (const engine::Ref<SeasonIntervalDisplay>& row : intervals) UITools::SetActive(row, false);
  const size_t n = season->seasonIntervals.size();
  for (size_t i = 0; i < n; ++i) {
    if (i >= intervals.size()) {
      const engine::Ref<engine::GameObject> go =
          table ? engine::Templates::Instantiate(kRowTemplate, table->transform()) : engine::Ref<engine::GameObject>();
      if (!go) break;
      intervals.push_back(go->GetComponent<SeasonIntervalDisplay>());
      intervals.back()->tournamentLayer = tournamentLayer;
    }
    const engine::Ref<SeasonIntervalDisplay>& row = intervals[i];
    const SeasonDefinitions::SeasonInterval& interval = season->seasonIntervals[i];
    row->Init(interval, self);
    row->gameObject()->SetName(ZbFormat::IndexName(static_cast<int>(i)));
    if (static_cast<int>(interval.intervalId) == t) centeredRow = row;
  }
  if (seasonEnd) {
    // The table lays its children out in their order: the season's end after the months.
    seasonEnd->SetName(ZbFormat::IndexName(static_cast<int>(n)));
    seasonEnd->transform()->SetAsLastSibling();
  }
  if (table) table->Reposition();
  if (centeredRow) CenterWidgetOnScroll(centeredRow->GetComponent<ui::Widget>());
}

void CareerSeasonLayer::OnResetButtonPressed() {
  TournamentCareerStats* progress = ZbPlayerSettings::instance().careerStatsManager();
  const std::shared_ptr<SeasonDefinitions> calendar = SeasonDefinitions::instance();
  const SeasonDefinitions::Season* first =
      calendar ? calendar->GetSeason(SeasonDefinitions::SeasonId::Season1) : nullptr;
  if (progress == nullptr || first == nullptr || first->seasonIntervals.empty()) return;
  progress->BeginSeasonInterval(*first, first->seasonIntervals.front());
  Init();
}

void CareerSeasonLayer::OnNextSeasonButtonPressed() {
  if (TournamentCareerStats* progress = ZbPlayerSettings::instance().careerStatsManager()) {
    progress->AdvanceToNextSeason();
  }
  Init();
}

void CareerSeasonLayer::CenterWidgetOnScroll(engine::Ref<ui::Widget> centeredWidget) {
  StopAllCoroutines();
  StartCoroutine(DoCenterWidgetOnScroll(std::move(centeredWidget)));
}

engine::Routine CareerSeasonLayer::DoCenterWidgetOnScroll(engine::Ref<ui::Widget> centeredWidget) {
  for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
  UITools::CenterWidgetOnScroll(centeredWidget, scrollView);
  KeepMonthsFillingTheView();
}

void CareerSeasonLayer::KeepMonthsFillingTheView() {
  // Centred on the first month (or the last), the list would leave a gap above (or below) it: the
  // spring's goal is moved so that the list starts at the view's top and, when it is longer than
  // the view, ends no higher than its bottom.
  if (!scrollView || !table) return;
  const engine::Ref<ui::Panel> panel = scrollView->panel();
  const engine::Ref<ui::SpringPanel> spring = scrollView->GetComponent<ui::SpringPanel>();
  if (!panel || !spring || !spring->enabled()) return;
  const engine::Ref<engine::Transform> moved = panel->transform();
  const engine::Ref<engine::Transform> parent = moved->parent();
  const auto toWorld = [&](engine::Vector3 local) { return parent ? parent->TransformPoint(local) : local; };
  const auto corners = panel->worldCorners();
  const float viewBottom = corners[0].y, viewTop = corners[2].y;
  const engine::Bounds months = ui::Widget::CalculateWorldBounds(table->transform().get());
  engine::Vector3 goal = toWorld(spring->target);
  const float shift = goal.y - moved->position().y;
  const float top = months.max().y + shift, bottom = months.min().y + shift;
  float by = 0.0f;
  if (bottom > viewBottom) by = viewBottom - bottom;  // a gap under the last month
  if (top + by < viewTop) by = viewTop - top;         // a gap above the first: the top wins
  if (by == 0.0f) return;
  goal.y += by;
  spring->target = parent ? parent->InverseTransformPoint(goal) : goal;
}
