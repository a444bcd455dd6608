/*
 * Turns a career result into what the player sees at the end of a match. Show opens the result
 * dialog at once, or first plays the classic game type's statistics and opens it from their
 * callback. ShowTrainer shows a message whose button loads the menu. Both paths announce the
 * result through NotifyShown, even when the match has no display.
 */
#include "matchscene/CareerResultScreensInMatch.h"

#include "engine/Log.h"
#include "matchscene/MatchEndServices.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/TableTennisClassic.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/screens/CareerWinDialog.h"
#include "presentation/screens/StatsDisplay.h"
#include "screens/dialogs/TrainerDialogLayer.h"

namespace {

void OpenDialog(const engine::Ref<MatchUI>& ui, const CareerResultScreens::Result& result) {
  if (ui && ui->careerWinDialog) {
    ui->careerWinDialog->Show(result.title, result.subtitle, result.text, result.activeStars, result.coins,
                              result.newStars, result.showScreen);
  } else {
    engine::Log::Warning("The match has no result dialog");
  }
  // Runs after either branch, so listeners hear of the result even when there was no dialog to
  // show it.
  CareerResultScreens::NotifyShown(result);
}

}  // namespace

void CareerResultScreensInMatch::Show(MatchControllerInterface& match, const Result& result) {
  // Another kind of match controller gives null here; ui and classic then stay empty and the
  // result goes straight to OpenDialog, which logs a warning.
  auto* controller = dynamic_cast<TableTennisMatchController*>(&match);
  const engine::Ref<MatchUI> ui = controller ? controller->ui : engine::Ref<MatchUI>();
  auto* classic = controller ? dynamic_cast<TableTennisClassic*>(controller->gameType.get()) : nullptr;
  if (!result.afterStatistics || !classic || !ui) {
    OpenDialog(ui, result);
    return;
  }
  ui->SetPauseActive(false);
  if (!ui->statsDisplay || !classic->gameStats()) {
    OpenDialog(ui, result);
    return;
  }
  // The callback holds its own copies of ui and result, since the reference passed to Show may be
  // gone when the statistics close.
  ui->statsDisplay->ShowMatchSummary(*classic->gameStats(), classic->scoreString(),
                                     engine::Ref<engine::Component>(controller),
                                     [ui, result] { OpenDialog(ui, result); });
}

void CareerResultScreensInMatch::ShowTrainer(MatchControllerInterface& match, const std::string& title,
                                             const std::string& text, const std::string& button) {
  auto* controller = dynamic_cast<TableTennisMatchController*>(&match);
  // The stage's result (a loss) is out, whether the message shows or the menu opens at once.
  Result lost;
  lost.title = title;
  lost.text = text;
  CareerResultScreens::NotifyShown(lost);
  const engine::Ref<TrainerDialogLayer> trainer = TrainerDialogLayer::instance();
  if (trainer) {
    // The services are looked up when the button is pressed, not when the message opens.
    trainer->ShowOk(title, text, button, [](bool) { MatchEndServices::current().LoadMain(); });
  } else {
    MatchEndServices::current().LoadMain();
  }
  if (controller && controller->ui) controller->ui->SetPauseActive(false);
}
