/*
 * Shows the end of a match as its screen's kind asks: a result dialog or the trainer's message. A
 * result dialog may wait for the classic game type's statistics, and opens directly when any part
 * needed for them is missing. Each path also passes the screen to the Shown seam, if it is filled.
 * The dialog is reported after it opens, the trainer's message before.
 */
#include "matchscene/MatchEndScreens.h"

#include "engine/Log.h"
#include "matchscene/MatchEndServices.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/screens/CareerWinDialog.h"
#include "presentation/screens/StatsDisplay.h"
#include "screens/dialogs/TrainerDialogLayer.h"

namespace {

void OpenDialog(const engine::Ref<MatchUI>& ui, const MatchEndScreen& screen) {
  if (ui && ui->careerWinDialog) {
    ui->careerWinDialog->Show(screen.title, screen.subtitle, screen.text, screen.activeStars, screen.coins,
                              screen.newStars, screen.showScreen);
  } else {
    engine::Log::Warning("The match has no result dialog");
  }
  // Also reached when there is no dialog, so a match without a display still reports its result.
  if (const MatchEndScreens::Shown* shown = Seam<MatchEndScreens::Shown>::Find()) (*shown)(screen);
}

void ShowResultDialog(TableTennisMatchController& match, const MatchEndScreen& screen) {
  const engine::Ref<MatchUI> ui = match.ui;
  const bool classic = match.Outcome().kind == MatchOutcome::Kind::Classic;
  if (!screen.afterStatistics || !classic || !ui) {
    OpenDialog(ui, screen);
    return;
  }
  // Hides the pause button before the statistics are looked for, so it is gone even when the
  // dialog opens directly.
  ui->SetPauseActive(false);
  GameStats* stats = match.gameType->gameStats();
  if (!ui->statsDisplay || stats == nullptr) {
    OpenDialog(ui, screen);
    return;
  }
  // ui and screen are captured by value because the callback can run after the caller's screen is
  // gone.
  ui->statsDisplay->ShowMatchSummary(*stats, match.gameType->scoreString(), engine::Ref<engine::Component>(&match),
                                     [ui, screen] { OpenDialog(ui, screen); });
}

void ShowTrainerMessage(TableTennisMatchController& match, const MatchEndScreen& screen) {
  // The stage's result (a loss) is out, whether the message shows or the menu opens at once.
  if (const MatchEndScreens::Shown* shown = Seam<MatchEndScreens::Shown>::Find()) (*shown)(screen);
  const engine::Ref<TrainerDialogLayer> trainer = TrainerDialogLayer::instance();
  if (trainer) {
    trainer->ShowOk(screen.title, screen.text, screen.button, [](bool) { Seam<MatchEndServices>::Value().LoadMain(); });
  } else {
    // Without a trainer layer there is no button to wait for, so the menu loads right away.
    Seam<MatchEndServices>::Value().LoadMain();
  }
  if (match.ui) match.ui->SetPauseActive(false);
}

}  // namespace

void MatchEndScreens::Show(TableTennisMatchController& match, const MatchEndScreen& screen) {
  switch (screen.kind) {
    case MatchEndScreen::Kind::ResultDialog: ShowResultDialog(match, screen); return;
    case MatchEndScreen::Kind::TrainerMessage: ShowTrainerMessage(match, screen); return;
  }
}
