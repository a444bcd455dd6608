/*
 * Closes the tutorial with a dialog of reminders while neither player may hit. The routine ends as
 * soon as the dialog is requested, so it is the dialog's callback, OnDialogComplete, that moves
 * the game type on.
 */
#include "matchscene/rules/SummaryTutorial.h"

#include "engine/Log.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/TutorialPlayer.h"
#include "matchscene/rules/TutorialGameType.h"
#include "screens/dialogs/UIDialog.h"
#include "screens/navigation/NavigationManager.h"

void SummaryTutorial::Init(engine::Ref<TutorialGameType> newGameType) {
  Tutorial::Init(newGameType);
  tutorialPlayer = FindTutorialPlayer();
  humanPlayer = FindHumanPlayer();
  if (humanPlayer) humanPlayer->canHitNow = false;
  if (tutorialPlayer) tutorialPlayer->canHitNow = false;
}

engine::Routine SummaryTutorial::DoRunTutorial() {
  const engine::Ref<UIDialog> dialog = UIDialog::instance();
  if (!dialog) {
    // With no dialog no callback would come, so the routine advances the tutorial itself instead
    // of staying on this step.
    engine::Log::Warning("No dialog in the scene for the tutorial's summary: the step ends");
    if (gameType) gameType->AdvanceTutorial();
    co_return;
  }
  // The callback runs after this routine has returned, so it holds its own reference and tests it
  // again.
  const engine::Ref<SummaryTutorial> me(this);
  dialog->ShowOk("Remember:",
                 "- Player moves automatically.\n- Swipe up for topspin, down for backspin\n- Timing is important, not "
                 "speed of swipe",
                 "Ok", [me](bool success) {
                   if (me) me->OnDialogComplete(success);
                 });
  co_return;
}

void SummaryTutorial::OnDialogComplete(bool /*success*/) {
  if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(true, true);
  if (gameType) gameType->AdvanceTutorial();
}
