/*
 * Builds the match list of a tournament stage and fills it with one card per sub-stage. Build
 * registers the card template and lays out a hidden screen; Show stores the stage and then makes
 * the screen visible, and enabling it runs Init. Init settles the player's progress, reuses or
 * creates cards, sets the title and starts the scroll to the first card. Cards are kept in
 * stageButtons between calls, so the list grows to the longest stage shown.
 */
#include "progression/seasons/TournamentLayer.h"

#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "progression/career/PlayerCareer.h"
#include "progression/seasons/TournamentStageButton.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

namespace {

using screen_parts::AddLabel;
using screen_parts::AddSprite;

// One match of the list: a card with the title, both flags around a versus mark (or a lock), the
// stars of a played match, the prize and the left button.
void BuildButton(engine::Ref<engine::GameObject> root) {
  auto button = root->AddComponent<TournamentStageButton>();
  auto background = root->AddComponent<ui::Sprite>();
  background->SetAtlas("UI");
  background->SetSpriteName("white");
  background->SetDimensions(400, 520);
  // The click handler keeps its own copy of the reference and tests it before the call, so a click
  // on an empty reference does nothing.
  const engine::Ref<TournamentStageButton> clicked = button;
  root->AddComponent<ui::Collider>();  // a touch on the card is its click
  root->AddComponent<ui::Button>()->onClick.push_back([clicked] {
    if (clicked) clicked->OnClick();
  });
  button->bckSprites.push_back(background);
  button->titleLabel = AddLabel(root, "Title", "", {0, 210, 0}, 0, {360, 50});
  button->flag1Sprite = AddSprite(root, "Flag1", "flag", {-110, 90, 0}, 100, 66);
  button->flag2Sprite = AddSprite(root, "Flag2", "flag", {110, 90, 0}, 100, 66);
  auto versus = UITools::Child(root, "Versus", {0, 90, 0});
  auto versusLabel = AddLabel(versus, "Label", "", {}, 0, {80, 50});
  versusLabel->SetText("VS");
  button->versusObject = versus;
  button->lockSprite = AddSprite(root, "Lock", "lock", {0, 90, 0}, 70, 80);
  button->starsObject = UITools::Child(root, "Stars", {0, -30, 0});
  // Places the stars at x = -80, 0 and 80, centred under their parent.
  for (int k = 0; k < 3; ++k) {
    button->stars.push_back(AddSprite(button->starsObject, "Star" + std::to_string(k), "star",
                                      {-80.0f + 80.0f * static_cast<float>(k), 0, 0}, 70, 70));
  }
  button->prize = UITools::Child(root, "Prize", {0, -120, 0});
  button->prizeLabel = AddLabel(button->prize, "Label", "", {}, 0, {360, 50});
  button->leftButton = UITools::Child(root, "LeftButton", {0, -210, 0});
  auto left = AddSprite(button->leftButton, "Background", "white", {}, 320, 70);
  button->bckSprites.push_back(left);
  button->leftButtonLabel = AddLabel(button->leftButton, "Label", "", {}, 0, {360, 50});
  // The versus label is listed here too, although the button otherwise reaches it only through
  // versusObject.
  button->textLabels = {button->titleLabel, button->prizeLabel, button->leftButtonLabel, versusLabel};
  // Not yet played: light with dark text; played: green; locked: grey.
  button->colors = {
      {{1, 1, 1, 1}, {0.1f, 0.1f, 0.1f, 1}, "Tournament.Current"},
      {{0.35f, 0.7f, 0.35f, 1}, {1, 1, 1, 1}, "Tournament.Played"},
      {{0.4f, 0.4f, 0.4f, 1}, {0.8f, 0.8f, 0.8f, 1}, "Tournament.Locked"},
  };
}

}  // namespace

engine::Ref<TournamentLayer> TournamentLayer::Build(const engine::Ref<engine::GameObject>& parent) {
  // Init creates cards by this template name, so the registration has to come before the first
  // Init with a stage.
  engine::Templates::Register(kButtonTemplate, &BuildButton);
  auto go = UITools::Child(parent, "TournamentLayer");
  // Switched off before the layer is added, so the labels, table and scroll view are all assigned
  // before the layer is first shown.
  go->SetActive(false);
  auto layer = go->AddComponent<TournamentLayer>();
  layer->titleLabel = AddLabel(go, "Title", "", {960, 950, 0}, 0, {1200, 50});
  layer->flagSprite = AddSprite(go, "Flag", "flag", {300, 950, 0}, 120, 80);
  auto view = UITools::Child(go, "View", {960, 500, 0});
  auto clip = view->AddComponent<ui::Panel>();
  clip->clipping = true;
  // At 640 high the clip area is taller than a 520 card, leaving room above and below the row.
  clip->clipSize = engine::Vector2(1800, 640);
  layer->scrollView = view->AddComponent<ui::ScrollView>();
  layer->table = UITools::Child(view, "Table", {-660, 0, 0})->AddComponent<ui::Table>();
  layer->table->padding = engine::Vector2(20, 0);
  return layer;
}

void TournamentLayer::Show(std::shared_ptr<StageDefinition> shownStage) {
  // Must come before the screen is activated: OnEnable calls Init with this member.
  stage = std::move(shownStage);
  // Without a navigation manager the screen is simply activated, which leads to the same Init.
  if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) {
    nav->Push(gameObject(), true);
  } else {
    gameObject()->SetActive(true);
  }
}

// The stage is taken by value, so OnEnable and Refresh can pass the member itself: the parameter
// is a separate pointer that is moved back in. A null stage leaves the screen as it was.
void TournamentLayer::Init(std::shared_ptr<StageDefinition> shownStage) {
  if (!shownStage) return;
  stage = std::move(shownStage);
  if (flagSprite) GameConstants::instance().SetFlag(flagSprite, stage->flag);
  PlayerCareer::StageProgress progress = stage->stageProgress();
  // wonGames is also the index of the next match. With 4 sub-stages, 0 to 3 mean a run in progress
  // and 4 a complete one, which is reset.
  const int count = static_cast<int>(stage->subStages.size());
  // A finished run, lost or complete, starts again at the first match.
  if (progress.isLost() || progress.stage().wonGames >= count) progress.Reset();
  progress.MakeSane(std::nullopt);
  // Hides every card first, because the loop below shows only the ones needed. After a stage of
  // five matches, a stage of three leaves cards 3 and 4 hidden.
  for (const auto& button : stageButtons) UITools::SetActive(button, false);
  const StageDefinition::SubStageDefinition* next = nullptr;
  // Read only after the reset and MakeSane, so a restarted run does not use its old count.
  const int won = progress.stage().wonGames;
  for (int i = 0; i < count; ++i) {
    // Creates a card only when the kept ones run out.
    if (i >= static_cast<int>(stageButtons.size())) {
      const engine::Ref<engine::GameObject> go =
          table ? engine::Templates::Instantiate(kButtonTemplate, table->transform())
                : engine::Ref<engine::GameObject>();
      // Without a table or a usable template the list stops here; cards already set up stay
      // visible.
      if (!go) break;
      stageButtons.push_back(go->GetComponent<TournamentStageButton>());
    }
    const engine::Ref<TournamentStageButton>& button = stageButtons[static_cast<size_t>(i)];
    // Points into the stage's own list, which this loop does not change.
    if (i == won) next = &stage->subStages[static_cast<size_t>(i)];
    button->gameObject()->SetName(ZbFormat::IndexName(i));
    button->gameObject()->SetActive(true);
    button->Init(engine::Ref<TournamentLayer>(this), stage, i);
  }
  // next stays null when the loop never reaches the match to win, as with a stage without
  // sub-stages; the title is then the stage name alone.
  UITools::ChangeText(titleLabel, next ? stage->name + " - " + next->name : stage->name);
  // Comes after the cards are switched on and before the scroll, which aligns to the first card's
  // position.
  if (table) table->Reposition();
  ScrollToInitial();
}

void TournamentLayer::ScrollToInitial() {
  // Ends a scroll still running from an earlier Init, so two never work on the view at once. It
  // stops any other coroutine of this layer as well.
  StopAllCoroutines();
  StartCoroutine(DoScrollToInitial());
}

engine::Routine TournamentLayer::DoScrollToInitial() {
  // Aligns four times, at once and after each of three frame waits, so a layout that still shifts
  // in those frames is corrected. The first card is tested on each pass because the list can
  // change while the routine waits.
  for (int i = 0; i < 4; ++i) {
    if (!stageButtons.empty() && stageButtons.front()) {
      UITools::AlignToLeftOnScroll(stageButtons.front()->GetComponent<ui::Widget>(), scrollView, 10, false);
    }
    if (i < 3) co_await engine::NextFrame{};
  }
}
