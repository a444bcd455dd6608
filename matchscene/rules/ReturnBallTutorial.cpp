/*
 * Runs the basic topspin return as a serve-and-retry loop. Each attempt aims the coach, serves and
 * starts a prompt coroutine; AwardPointTo then turns the end of the point into a step value that
 * DoRunTutorial picks up on a later frame.
 */
#include "matchscene/rules/ReturnBallTutorial.h"

#include "match/controller/TrainingDisplay.h"
#include "match/player/TutorialPlayer.h"
#include "match/table/Table.h"
#include "matchscene/rules/TutorialGameType.h"

using engine::Vector3;

void ReturnBallTutorial::StartServe(TableTennisPlayerBase& player) {
  if (gameType) gameType->StartServe(player);
}

void ReturnBallTutorial::ServeWithNewPrompt() {
  SetServeToAPoint(kServeAim);
  if (const engine::Ref<TableTennisPlayerBase> coach = PlayerOf(1)) StartServe(*coach);
  // Only one prompt may run at a time, since each one stops and restarts time and replaces the
  // human's swipe handler.
  if (currentReturnShot.IsRunning()) StopCoroutine(currentReturnShot);
  currentReturnShot = StartCoroutine(ShowReturnShot());
}

engine::Routine ReturnBallTutorial::DoRunTutorial() {
  step = TutorialStep::ReturnShotStep;
  ServeWithNewPrompt();
  while (true) {
    if (step == TutorialStep::StepSuccess) {
      co_await WaitFor(ShowTutorialNotification("Excellent!", 2.0f));
      if (gameType) gameType->AdvanceTutorial();
      co_return;
    }
    if (step == TutorialStep::StepFailed) {
      step = TutorialStep::ReturnShotStep;
      co_await WaitFor(ShowTutorialNotification("Try it again! Aim for the center of the court!", 1.0f));
      ServeWithNewPrompt();
    } else if (gameType && gameType->numShotsInPoint > 3 && tutorialPlayer) {
      // The coach gives up after the fourth hit so that the rally ends and AwardPointTo can judge
      // it.
      tutorialPlayer->canHitNow = false;
    }
    co_await engine::NextFrame{};
  }
}

void ReturnBallTutorial::AwardPointTo(TableTennisPlayerBase& player, bool /*isTimeOut*/) {
  // Points awarded after a result are ignored until the loop starts another attempt.
  if (step != TutorialStep::ReturnShotStep) return;
  if (player.teamTag == 0) {
    step = TutorialStep::StepSuccess;
  } else {
    // The condition groups as (gameType and fewer than 3 hits), so a missing gameType also gives a
    // success.
    step = gameType && gameType->numShotsInPoint < 3 ? TutorialStep::StepFailed : TutorialStep::StepSuccess;
  }
}

engine::Routine ReturnBallTutorial::ShowReturnShot() {
  PromptVariant variant;
  variant.title = "Topspin Shot";
  variant.text = "[00FF00]Swipe Up[-] in the direction you want the ball to go";
  co_await ReturnPrompt(std::move(variant));
}

void ReturnBallTutorial::HandPath(Vector3 b, Vector3& from, Vector3& to) const {
  if (TrainingDisplay* shown = display()) shown->SetSwipeHandColour(engine::Color(0, 1, 0, 1));
  from = b;
  // The sweep goes forward to the far end line at the ball's height, shifted sideways by half a
  // table width. Since it ends ahead of the ball, the base class gives the autopilot a forward
  // swipe as well.
  to = {b.x + Table::halfwidth, b.y, Table::halfLength};
}
