/*
 * Builds and fills the modal list of a tournament stage's matches. Both Build functions register
 * the same row template, and Show instantiates rows from it as needed, keeps them in dialogStages
 * and lets each row's Init draw one sub-stage. Show works in a fixed order: open the dialog, fill
 * the rows, lay out the table, then scroll to the next match. Playing is left to the callback
 * given to Show.
 */
#include "progression/seasons/TournamentCareerDialog.h"

#include <algorithm>

#include "core/ZbFormat.h"
#include "core/config/GameConstants.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "progression/career/PlayerCareerDialog.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"

namespace {

using screen_parts::AddLabel;
using screen_parts::AddSprite;

// Places three stars side by side with the middle one at the given point. The spacing is the size
// plus 10, so size 50 puts them at -60, 0 and 60.
std::vector<engine::Ref<ui::Sprite>> AddStars(const engine::Ref<engine::GameObject>& parent, engine::Vector3 at,
                                              int size) {
  std::vector<engine::Ref<ui::Sprite>> stars;
  for (int k = 0; k < 3; ++k) {
    stars.push_back(AddSprite(parent, "Star" + std::to_string(k), "star",
                              at + engine::Vector3(static_cast<float>((k - 1) * (size + 10)), 0, 0), size, size));
  }
  return stars;
}

// Fills the template's root object. The background sprite sits on the root itself because the
// row's Init looks it up there to fade it.
void BuildEntry(engine::Ref<engine::GameObject> root) {
  auto entry = root->AddComponent<TournamentCareerDialogStage>();
  auto background = root->AddComponent<ui::Sprite>();
  background->SetAtlas("UI");
  background->SetSpriteName("row");
  background->SetDimensions(700, 90);
  entry->flagSprite = AddSprite(root, "Flag", "flag", {-290, 0, 0}, 90, 60);
  entry->nameLabel = AddLabel(root, "Name", "", {-60, 0, 0}, 0, {340, 50});
  entry->stars = AddStars(root, {220, 0, 0}, 50);
}

}  // namespace

engine::Ref<TournamentCareerDialogStage> TournamentCareerDialogStage::Build(
    const engine::Ref<engine::GameObject>& parent) {
  // Registered here as well as in the dialog's Build, so a row can be built without the dialog
  // having been built first.
  engine::Templates::Register(TournamentCareerDialog::kEntryTemplate, &BuildEntry);
  const engine::Ref<engine::GameObject> go =
      engine::Templates::Instantiate(TournamentCareerDialog::kEntryTemplate, parent ? parent->transform() : nullptr);
  return go ? go->GetComponent<TournamentCareerDialogStage>() : engine::Ref<TournamentCareerDialogStage>();
}

void TournamentCareerDialogStage::Init(const PlayerCareerStageDefinition::StageDefinition::SubStageDefinition& subStage,
                                       PlayerCareer::StageProgress stageProgress, int index) {
  UITools::ChangeText(nameLabel, subStage.name);
  // A sub-stage may have no opponent, or one without a player; the flag sprite then keeps its
  // present image.
  const PlayerDB::TournamentPlayer* opponent =
      subStage.gameParams->opponent ? subStage.gameParams->opponent->player() : nullptr;
  if (opponent && flagSprite) GameConstants::instance().SetFlag(flagSprite, opponent->flag);
  PlayerCareerDialog::SetStarCount(stars, stageProgress.GetSubStageProgress(index).playerScore);
  const int played = stageProgress.stage().playedGames;
  if (const engine::Ref<ui::Sprite> own = GetComponent<ui::Sprite>()) {
    // With two games played, rows 0 and 1 are at 0.5, row 2 is opaque as the next match, and later
    // rows are at 0.25.
    own->SetAlpha(index < played ? 0.5f : (index > played ? 0.25f : 1.0f));
  }
}

engine::Ref<TournamentCareerDialog> TournamentCareerDialog::Build(const engine::Ref<engine::GameObject>& parent) {
  engine::Templates::Register(kEntryTemplate, &BuildEntry);
  auto go = UITools::Child(parent, "TournamentCareerDialog", {960, 540, 0});
  go->SetActive(false);
  auto dialog = go->AddComponent<TournamentCareerDialog>();
  dialog->flagSprite = AddSprite(go, "Flag", "flag", {-350, 380, 0}, 120, 80);
  dialog->nameLabel = AddLabel(go, "Name", "", {60, 380, 0}, 0, {700, 50});
  dialog->descriptionLabel = AddLabel(go, "Description", "", {0, 300, 0}, 0, {900, 50});
  auto view = UITools::Child(go, "View", {0, 0, 0});
  auto clip = view->AddComponent<ui::Panel>();
  clip->clipping = true;
  // The clip area is 420 high around the view's centre, so the table's y of 210 below starts the
  // rows at its top edge.
  clip->clipSize = engine::Vector2(760, 420);
  dialog->scrollView = view->AddComponent<ui::ScrollView>();
  dialog->scrollView->movement = ui::ScrollView::Movement::Vertical;
  // The table lays its cells out rightwards and down from its corner: the rows (700 wide) centred.
  dialog->table = UITools::Child(view, "Table", {-350, 210, 0})->AddComponent<ui::Table>();
  // A single column stacks the rows vertically, matching the scroll direction.
  dialog->table->columns = 1;
  dialog->stars = AddStars(go, {0, -300, 0}, 80);
  return dialog;
}

void TournamentCareerDialog::Show(std::shared_ptr<StageDefinition> shownStage, std::function<void()> onPlay) {
  onComplete = std::move(onPlay);
  // Without a navigation manager the dialog is simply activated in place.
  if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) {
    nav->PushModal(gameObject());
  } else {
    gameObject()->SetActive(true);
  }
  stage = std::move(shownStage);
  // A null stage leaves the name, rows and stars as they were.
  if (!stage) return;
  UITools::ChangeText(nameLabel, stage->name);
  if (flagSprite) GameConstants::instance().SetFlag(flagSprite, stage->flag);
  PlayerCareer::StageProgress progress = stage->stageProgress();
  // A lost run is reset before any row reads it, so the list shows a fresh start instead of the
  // failed attempt.
  if (progress.isLost()) progress.Reset();
  for (size_t i = 0; i < stage->subStages.size(); ++i) {
    const int index = static_cast<int>(i);
    progress.GetSubStageProgress(index);
    // Rows from an earlier Show are reused; a new one is made when the stage has more sub-stages
    // than there are rows.
    if (i >= dialogStages.size()) {
      const engine::Ref<engine::GameObject> go =
          table ? engine::Templates::Instantiate(kEntryTemplate, table->transform())
                : engine::Ref<engine::GameObject>();
      // With no table or no template instance there is nothing to hold further rows, so filling
      // ends here.
      if (!go) break;
      go->SetName(ZbFormat::IndexName(index));
      dialogStages.push_back(go->GetComponent<TournamentCareerDialogStage>());
    }
    UITools::SetActive(dialogStages[i], true);
    dialogStages[i]->Init(stage->subStages[i], progress, index);
  }
  // Must follow row creation and precede centring, which depends on where the rows end up.
  if (table) table->Reposition();
  if (!dialogStages.empty()) {
    const int last = static_cast<int>(dialogStages.size()) - 1;
    // After the last match playedGames equals the number of sub-stages: three rows and three games
    // give index 2, the last row, instead of one past the end.
    const int at = std::min(progress.stage().playedGames, last);
    if (at >= 0 && dialogStages[static_cast<size_t>(at)]) {
      CenterOnScroll(dialogStages[static_cast<size_t>(at)]->transform(), 5);
    }
  }
  // These stars come from the stage's own score, whereas the rows show the run's progress.
  PlayerCareerDialog::SetStarCount(stars, stage->stageScore().stars);
}

void TournamentCareerDialog::OnPlay() {
  if (onComplete) onComplete();
}

void TournamentCareerDialog::OnCancel() {
  if (const engine::Ref<NavigationManager> nav = NavigationManager::instance()) nav->Pop(false, true);
}

void TournamentCareerDialog::CenterOnScroll(engine::Ref<engine::Transform> target, int times) {
  // Stops a centring still running from an earlier call, so that two routines do not pull the same
  // scroll view to different targets.
  StopAllCoroutines();
  StartCoroutine(UITools::DoCenterOnScroll(std::move(target), scrollView, times));
}
