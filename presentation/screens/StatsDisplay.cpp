/*
 * Builds the match statistics screen and fills it for each summary: a header row with names and
 * score, then one row per displayed stat, reusing the rows of earlier shows. The entrance routine
 * slides the panel in, starts the rows one after another and finally turns on the continue
 * control. That control's active state is also the gate OnDoneClick checks before it closes the
 * screen and runs the callback. If the match has an intro host, a demo rally is started as well.
 */
#include "presentation/screens/StatsDisplay.h"

#include <utility>

#include "core/ZbFormat.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "match/rules/GameStats.h"
#include "match/setup/MatchParameters.h"
#include "presentation/screens/StatsButton.h"
#include "screens/ScreenParts.h"
#include "screens/UIAnimTools.h"
#include "screens/UITools.h"
#include "ui/ColorMarkup.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

namespace {

constexpr const char* kRowTemplate = "StatsRow";

using screen_parts::AddLabel;

// Three columns 400 wide, centred at -400, 0 and 400, fill the row's 1200.
void BuildRow(engine::Ref<engine::GameObject> root) {
  auto background = root->AddComponent<ui::Sprite>();
  background->SetSpriteName("row");
  background->SetDimensions(1200, 56);
  auto row = root->AddComponent<StatsButton>();
  row->player1 = AddLabel(root, "Player1", "", {-400, 0, 0}, 0, {400, 50});
  row->description = AddLabel(root, "Description", "", {0, 0, 0}, 0, {400, 50});
  row->player2 = AddLabel(root, "Player2", "", {400, 0, 0}, 0, {400, 50});
}

std::string UpperFirstName(const std::string& name) {
  std::string first = ZbFormat::FirstName(name);
  // The cast to unsigned char is needed because toupper is undefined for negative char values. The
  // conversion goes byte by byte.
  for (char& c : first) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return first;
}

// The continue control's tap.
class DoneTap : public engine::Component, public ui::EventHandler {
 public:
  engine::Ref<StatsDisplay> stats;
  void OnClick() override {
    if (stats) stats->OnDoneClick();
  }
};

}  // namespace

engine::Ref<StatsDisplay> StatsDisplay::Build(const engine::Ref<engine::GameObject>& parent) {
  auto go = UITools::Child(parent, "StatsDisplay");
  // Over the match's touch area and its display: the result takes the taps.
  go->AddComponent<ui::Panel>()->SetDepth(300);
  go->SetActive(false);
  auto stats = go->AddComponent<StatsDisplay>();
  stats->bckDarken = UITools::Child(go, "Darken", {960, 540, 0})->AddComponent<ui::Sprite>();
  stats->bckDarken->SetSpriteName("black");
  stats->bckDarken->SetDimensions(1920, 1080);
  auto summary = UITools::Child(go, "MatchSummary", {960, 540, 0});
  stats->matchSummary = summary->AddComponent<ui::Sprite>();
  // The panel rises from below the 1080-high screen to its centre.
  stats->moveFrom = engine::Vector3(960, -600, 0);
  stats->moveTo = engine::Vector3(960, 540, 0);
  stats->moveAnimationCurve = engine::AnimationCurve({{0, 0, 2, 2}, {1, 1, 0, 0}});
  auto scroll = UITools::Child(summary, "View");
  stats->view = scroll->AddComponent<ui::ScrollView>();
  // The table lays its cells out rightwards and down from its corner: the rows (1200 wide) centred.
  stats->table = UITools::Child(scroll, "Table", {-600, 300, 0})->AddComponent<ui::Table>();
  stats->table->columns = 1;
  engine::Templates::Register(kRowTemplate, &BuildRow);
  stats->buttonTemplate = engine::Templates::Instantiate(kRowTemplate, go->transform());
  // The template is never shown itself; Row clones it.
  stats->buttonTemplate->SetActive(false);
  auto touch = UITools::Child(go, "TouchToContinue", {960, 100, 0});
  stats->touchToContinue = touch->AddComponent<ui::Label>();
  stats->touchToContinue.As<ui::Label>()->SetText("Touch to continue");
  touch->AddComponent<ui::Collider>();
  touch->AddComponent<DoneTap>()->stats = stats;
  // Hidden until the entrance ends, which also makes OnDoneClick ignore taps until then.
  touch->SetActive(false);
  return stats;
}

// Creates every missing row up to index: with one row present, Row(2) adds rows 1 and 2. Gives an
// empty Ref if the template or table is missing or cloning fails, so callers test the result.
engine::Ref<StatsButton> StatsDisplay::Row(size_t index) {
  while (buttons.size() <= index) {
    if (!buttonTemplate || !table) return {};
    engine::Ref<engine::GameObject> go = engine::Instantiate(buttonTemplate, table->transform());
    if (!go) return {};
    go->SetName(ZbFormat::IndexName(static_cast<int>(buttons.size())));
    buttons.push_back(go->GetComponent<StatsButton>());
  }
  return buttons[index];
}

void StatsDisplay::ShowMatchSummary(const GameStats& stats, const std::string& scoreString,
                                    const IntroLayer::MatchRef& match, OnComplete complete) {
  onComplete = std::move(complete);
  const std::shared_ptr<MatchParameters::MatchParams>& mp = MatchParameters::InitParameters();
  // Names are shown as typed: colour markup in them is escaped.
  const std::string name1 = mp ? ui::ColorMarkup::Escape(UpperFirstName(mp->player1Name)) : std::string();
  // Escaping comes last, so neither the cut to the first name nor the upper-casing can alter what
  // Escape adds.
  const std::string name2 = mp ? ui::ColorMarkup::Escape(UpperFirstName(mp->player2Name)) : std::string();
  if (const engine::Ref<StatsButton> header = Row(0)) header->Init(name1, scoreString, name2);
  size_t index = 1;
  for (const auto& stat : stats.gameStats) {
    // A skipped stat takes no row: of three stats with the second hidden, rows 1 and 2 are filled
    // and filledRows_ becomes 3, header included.
    if (!stat || !stat->shouldDisplay) continue;
    if (const engine::Ref<StatsButton> row = Row(index)) row->Init(*stat);
    ++index;
  }
  // Rows of an earlier, longer summary stay hidden.
  for (size_t i = index; i < buttons.size(); ++i) {
    if (buttons[i]) buttons[i]->gameObject()->SetActive(false);
  }
  filledRows_ = index;
  // Must precede AnimateIn, since the rows refuse to animate while they are inactive in the
  // hierarchy.
  gameObject()->SetActive(true);
  if (table) table->Reposition();
  // Init has already activated the rows; without this they would be fully visible while the panel
  // slides in.
  for (size_t i = 0; i < filledRows_ && i < buttons.size(); ++i) {
    if (buttons[i] && buttons[i]->widget()) buttons[i]->widget()->SetAlpha(0.01f);
  }
  AnimateIn();
  if (VersusIntroHost* host = IntroLayer::HostOf(match)) {
    host->StartDemoRally(0);  // the local player serves; the rally runs until the scene is left
    host->ShowIntroCamera();
  }
}

void StatsDisplay::AnimateIn() {
  // Stops the routine of an earlier show, which could otherwise turn on the continue control
  // during the new entrance.
  StopAllCoroutines();
  StartCoroutine(DoAnimateIn());
}

engine::Routine StatsDisplay::DoAnimateIn() {
  UITools::SetActive(touchToContinue, false);
  // Not awaited, so the darkening runs during the first 0.25 s of the slide.
  if (bckDarken) StartCoroutine(UIAnimTools::DoFadeFromTo(bckDarken, 0.01f, 0.5f, 0.25f));
  // The routine stops with the screen, so the curve may be read through it.
  if (matchSummary) {
    co_await UIAnimTools::DoMoveFromTo(matchSummary->transform(), moveFrom, moveTo, 0.75f,
                                       [this](float t) { return moveAnimationCurve.Evaluate(t); });
  }
  // The second bound matters when Row could not create a row: filledRows_ still counted it, so it
  // can exceed the size of buttons.
  for (size_t i = 0; i < filledRows_ && i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    buttons[i]->gameObject()->SetActive(true);
    // The loop does not wait; the stagger comes from the delays, with the header at 0 s and row 5
    // at 0.5 s.
    buttons[i]->AnimateIn(0.1f * static_cast<float>(i));
    if (table) table->Reposition();
  }
  if (table) table->Reposition();
  // Counted from the start of the rows: row 6 ends its entrance at 0.6 + 0.4 = 1 s, just as the
  // control appears.
  co_await engine::WaitForSeconds{1.0f};
  UITools::SetActive(touchToContinue, true);
}

void StatsDisplay::OnDoneClick() {
  if (!touchToContinue || !touchToContinue->gameObject()->activeSelf()) return;
  // Closes before the callback, so a callback that opens the summary again does not have it hidden
  // afterwards.
  gameObject()->SetActive(false);
  if (onComplete) onComplete();
}
