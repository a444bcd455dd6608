/*
 * Teaches the backspin return by repeating one attempt until it succeeds: a coach serve paired
 * with a fresh prompt coroutine. The base class's prompt records a backward swipe in
 * hitDefensiveShot, AwardPointTo combines that flag with the outcome of the point, and
 * DoRunTutorial polls the resulting step every frame to praise or retry.
 */
#include "matchscene/rules/DefenseShotReturnTutorial.h"

#include "match/player/TutorialPlayer.h"
#include "match/table/Table.h"
#include "matchscene/rules/TutorialGameType.h"

using engine::Vector3;

void DefenseShotReturnTutorial::StartServe(TableTennisPlayerBase& player) {
  if (gameType) gameType->StartServe(player);
}

void DefenseShotReturnTutorial::ServeWithNewPrompt() {
  SetServeToAPoint(kServeAim);
  if (const engine::Ref<TableTennisPlayerBase> coach = PlayerOf(1)) StartServe(*coach);
  // A prompt from the previous attempt may still be waiting. Left running, it would set the time
  // scale, the hand and the hit flags alongside the new one.
  if (currentReturnShot.IsRunning()) StopCoroutine(currentReturnShot);
  currentReturnShot = StartCoroutine(ShowDefensiveReturnShot());
}

engine::Routine DefenseShotReturnTutorial::DoRunTutorial() {
  co_await WaitFor(ShowTutorialNotification("Next, I'll show you how you can put backspin on the ball", 2.0f));
  co_await WaitFor(ShowTutorialNotification("Backspin shots are great for defense", 2.0f));
  step = TutorialStep::ReturnDefensiveShotStep;
  ServeWithNewPrompt();
  while (true) {
    if (step == TutorialStep::StepSuccess) {
      co_await WaitFor(ShowTutorialNotification("Excellent!", 2.0f));
      if (gameType) gameType->AdvanceTutorial();
      co_return;
    }
    if (step == TutorialStep::StepFailed) {
      step = TutorialStep::ReturnDefensiveShotStep;
      co_await WaitFor(ShowTutorialNotification("That was a topspin shot :)", 1.5f));
      co_await WaitFor(ShowTutorialNotification("Swipe down for a backspin shot", 2.0f));
      co_await WaitFor(ShowTutorialNotification("Let's try again", 1.0f));
      ServeWithNewPrompt();
    } else if (gameType && gameType->numShotsInPoint > 3 && tutorialPlayer) {
      // From the fourth hit the coach stops returning, so the point can end and be judged.
      tutorialPlayer->canHitNow = false;
    }
    co_await engine::NextFrame{};
  }
}

void DefenseShotReturnTutorial::AwardPointTo(TableTennisPlayerBase& player, bool /*isTimeOut*/) {
  if (step != TutorialStep::ReturnDefensiveShotStep) return;
  // A point lost after 3 hits still passes, while one lost after 2 does not. Neither counts
  // without a recorded backward swipe.
  const bool passed = player.teamTag == 0 || (gameType && gameType->numShotsInPoint > 2);
  step = hitDefensiveShot && passed ? TutorialStep::StepSuccess : TutorialStep::StepFailed;
}

void DefenseShotReturnTutorial::ShouldRepeatServe(TableTennisPlayerBase& /*player*/) {
  // Only a running attempt can fail here; a result already set stays.
  if (step == TutorialStep::ReturnDefensiveShotStep) step = TutorialStep::StepFailed;
}

engine::Routine DefenseShotReturnTutorial::ShowDefensiveReturnShot() {
  PromptVariant variant;
  variant.title = "Backspin Shot";
  variant.text = "[00FF00]Swipe Down Now[-] in the direction you want the ball to go with [00FF00]Backspin[-]";
  variant.defence = true;
  co_await ReturnPrompt(std::move(variant));
}

void DefenseShotReturnTutorial::HandPath(Vector3 b, Vector3& from, Vector3& to) const {
  // The zero factor puts the target on the table's centre line, so the hand is drawn straight back
  // from the middle of the far end.
  AwayFrom(b, {Table::halfwidth * 0.0f, b.y, Table::halfLength}, from, to);
}
