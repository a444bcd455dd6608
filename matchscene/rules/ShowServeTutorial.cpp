/*
 * Teaches the serve with two prompts, one for the toss and one for the hit. RestartServe runs
 * ServeTutorial as a coroutine beside DoRunTutorial: the first guides the swipes, while the second
 * polls step, which AwardPointTo sets when the point ends. ServeTutorial opens and closes the
 * human's canHitNow so that a swipe counts only while its prompt is up, and it stops time for the
 * second swipe only.
 */
#include "matchscene/rules/ShowServeTutorial.h"

#include "core/ZbGameTime.h"
#include "engine/Time.h"
#include "match/ball/MatchBall.h"
#include "match/controller/TrainingDisplay.h"
#include "match/kinetic/KineticPlan.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/TutorialPlayer.h"
#include "match/table/Table.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/TutorialGameType.h"

using engine::Vector3;

void ShowServeTutorial::Init(engine::Ref<TutorialGameType> newGameType) {
  Tutorial::Init(newGameType);
  tutorialPlayer = FindTutorialPlayer();
  humanPlayer = FindHumanPlayer();
}

void ShowServeTutorial::StartServe(TableTennisPlayerBase& player) {
  if (tutorialPlayer) {
    tutorialPlayer->canAlwaysHit = true;
    tutorialPlayer->canHitNow = true;
  }
  if (gameType) gameType->StartServe(player);
  // The count that AwardPointTo and OnPlayerHitBall use starts afresh with each serve.
  hitsInPoint = 0;
}

void ShowServeTutorial::RestartServe() {
  // An unfinished prompt has to go first, or two coroutines would switch canHitNow and the time
  // scale against each other.
  if (currentServeShot.IsRunning()) StopCoroutine(currentServeShot);
  currentServeShot = StartCoroutine(ServeTutorial());
  if (const engine::Ref<TableTennisPlayerBase> human = PlayerOf(0)) StartServe(*human);
}

engine::Routine ShowServeTutorial::DoRunTutorial() {
  co_await WaitFor(ShowTutorialNotification("Next, let's try the serve!", 2.0f));
  step = TutorialStep::ServeStep;
  RestartServe();
  if (tutorialPlayer) tutorialPlayer->canHitNow = true;
  while (true) {
    if (step == TutorialStep::StepSuccess) {
      co_await WaitFor(ShowTutorialNotification("Excellent!", 2.0f));
      if (gameType) gameType->AdvanceTutorial();
      co_return;
    }
    if (step == TutorialStep::StepFailed) {
      // Not awaited, unlike the other messages, so the next serve starts while the text is still
      // showing.
      ShowTutorialNotification("Try to hit my side of the court!", 2.0f);
      step = TutorialStep::ServeStep;
      RestartServe();
    }
    co_await engine::NextFrame{};
  }
}

void ShowServeTutorial::OnPlayerHitBall(TableTennisPlayerBase& /*player*/) {
  ++hitsInPoint;
  // The coach stops after maxHits is exceeded: with a limit of 4, the fifth hit locks it, and the
  // rally can end.
  if (hitsInPoint > maxHits && tutorialPlayer) {
    tutorialPlayer->canAlwaysHit = false;
    tutorialPlayer->canHitNow = false;
  }
}

void ShowServeTutorial::AwardPointTo(TableTennisPlayerBase& player, bool /*isTimeOut*/) {
  if (step != TutorialStep::ServeStep) return;
  if (player.teamTag == 0) {
    step = TutorialStep::StepSuccess;
  } else {
    // One hit means that nobody returned the serve, so losing the point is a failure. With 2 or
    // more the serve was played back, and even a lost point passes.
    step = hitsInPoint < 2 ? TutorialStep::StepFailed : TutorialStep::StepSuccess;
  }
}

engine::Routine ShowServeTutorial::ServeTutorial() {
  serveSwiped_ = false;
  const engine::Ref<TableTennisHumanPlayer> human = humanPlayer;
  if (!human) co_return;
  human->canHitNow = false;
  // The toss prompt waits until the human is serving and has no planned movement left; a missing
  // plan counts as an empty one.
  while (!(human && human->serveHelper.isInServe && (!human->kineticPlan() || human->kineticPlan()->Count() == 0))) {
    co_await engine::NextFrame{};
  }
  human->ignoreServeTiming = true;
  const Vector3 b = gameType && gameType->match && gameType->match->ball
                        ? gameType->match->ball->transform()->position()
                        : Vector3::zero();
  serveBallPos = b;
  // The hand moves straight up by 0.5 from the ball to show the toss. No callback is passed, so
  // this sweep neither counts nor starts another.
  if (TrainingDisplay* shown = display()) shown->PointSwipeHand(b, b + Vector3(0.0f, 0.5f, 0.0f), nullptr);
  ShowInstructionBubble("Serve Throw", "[00FF00]Swipe to throw[-] the ball in the air!");
  human->canHitNow = true;
  while (!(human && human->serveHelper.isInServe && human->serveHelper.hasStartedServeToss)) {
    co_await engine::NextFrame{};
  }
  if (TrainingDisplay* shown = display()) {
    shown->HideInstruction();
    shown->HideSwipeHand();
  }
  // Locked again during the toss, so that an early swipe is not taken as the hit.
  human->canHitNow = false;
  timeToHit = 0.0f;
  // Adds up game time until 0.1 s before the hit: with timeOfHit at 0.6, the loop ends on the
  // first frame where timeToHit reaches about 0.5.
  while (human && timeToHit < human->serveHelper.timeOfHit - 0.1f) {
    timeToHit += ZbGameTime::deltaTime();
    co_await engine::NextFrame{};
  }
  if (!human) co_return;
  DoShowSwipePrompt();
  ShowInstructionBubble("Serve Hit", "[00FF00]Swipe in a direction[-] you want to shoot!");
  // The ball hangs just before the hitting moment until the player swipes, however long that
  // takes.
  engine::Time::SetTimeScale(0.0f);
  human->canHitNow = true;
  // Reset before the handler is installed, so only a swipe made from here on releases the wait.
  serveSwiped_ = false;
  const engine::Ref<ShowServeTutorial> me(this);
  human->onSwipeToHit = [me](GestureTracker& /*tracker*/) {
    if (me) me->serveSwiped_ = true;
  };
  while (!serveSwiped_) co_await engine::NextFrame{};
  if (TrainingDisplay* shown = display()) {
    shown->HideSwipeHand();
    shown->HideInstruction();
  }
  if (gameType) gameType->SetTimeScaleToNormal();
  if (human) {
    // The handler served this one swipe; later swipes in the rally go without it.
    human->onSwipeToHit = nullptr;
    human->ignoreServeTiming = true;
  }
}

void ShowServeTutorial::DoShowSwipePrompt() {
  TrainingDisplay* shown = display();
  if (shown == nullptr || !shown->hasSwipeHand()) return;
  const Vector3 b = gameType && gameType->match && gameType->match->ball
                        ? gameType->match->ball->transform()->position()
                        : Vector3::zero();
  shown->SetSwipeHandColour(engine::Color(0, 1, 0, 1));
  const float height = Table::tabletopy + 0.1f;
  // The height is fixed just above the table rather than taken from the ball, which is in the air
  // after the toss, so the hand sweeps level from the near end line.
  const Vector3 from(b.x, height, -Table::halfLength);
  // The remainder steps the target across the far end: counts 0, 1 and 2 give -halfwidth, 0 and
  // +halfwidth, and 3 starts again at -halfwidth.
  const Vector3 to(Table::halfwidth * static_cast<float>((swipePromptCount % 3) - 1), height, Table::halfLength);
  const engine::Ref<ShowServeTutorial> me(this);
  // Each finished sweep raises the count and calls this method again, which moves the hand on to
  // the next direction.
  shown->PointSwipeHand(from, to, [me]() {
    if (!me) return;
    ++me->swipePromptCount;
    me->DoShowSwipePrompt();
  });
}
