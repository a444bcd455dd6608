/*
 * Freezes the match at the moment the player should hit and holds it until a swipe arrives. A
 * derived step serves and runs ReturnPrompt as a coroutine, which shows the hand through
 * DoShowSwipePrompt, and that in turn asks the derived HandPath for the sweep. The swipe comes
 * back through the human's onSwipeToHit handler, whose flags release the coroutine and tell the
 * derived step which way the swipe went.
 */
#include "matchscene/rules/ReturnPromptTutorial.h"

#include "core/ZbDebug.h"
#include "engine/Time.h"
#include "match/ball/PhysicsBall.h"
#include "match/controller/TrainingDisplay.h"
#include "match/input/GestureTracker.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/TutorialPlayer.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/TutorialGameType.h"

using engine::Vector3;

void ReturnPromptTutorial::Init(engine::Ref<TutorialGameType> newGameType) {
  Tutorial::Init(newGameType);
  tutorialPlayer = FindTutorialPlayer();
  humanPlayer = FindHumanPlayer();
}

void ReturnPromptTutorial::SetServeToAPoint(Vector3 position) {
  if (!tutorialPlayer) return;
  tutorialPlayer->canHitNow = true;
  TutorialPlayer::DesiredAim aim;
  aim.desiredShootPosition = position;
  aim.spin = 0.0f;
  tutorialPlayer->myDesiredAim = aim;
}

void ReturnPromptTutorial::AwayFrom(Vector3 b, Vector3 target, Vector3& from, Vector3& to) {
  const Vector3 d = target - b;
  // A target practically at the ball has no direction, so the sweep gets zero length instead of a
  // division by almost zero. Otherwise, for b (0, 1, 0) and target (0, 1, 1), the hand ends at (0,
  // 1, -1.25).
  const Vector3 n = d.magnitude() > 0.00001f ? d / d.magnitude() : Vector3::zero();
  from = b;
  to = b - n * 1.25f;
}

void ReturnPromptTutorial::DoShowSwipePrompt() {
  TrainingDisplay* shown = display();
  if (shown == nullptr || !shown->hasSwipeHand() || !gameType || !gameType->match || !gameType->match->ball) return;
  const Vector3 b = gameType->match->ball->transform()->position();
  Vector3 from;
  Vector3 to;
  HandPath(b, from, to);
  // The sweep ends after this call has returned, so the callback holds a reference it can test
  // before touching the tutorial.
  const engine::Ref<ReturnPromptTutorial> me(this);
  shown->PointSwipeHand(from, to, [me]() {
    if (!me) return;
    ++me->swipePromptCount;
    me->DoShowSwipePrompt();
  });
  // The autopilot swipes the way the hand shows, forwards or back, towards the table's middle.
  if (humanPlayer) humanPlayer->autopilotSwipe = Vector3(0.0f, 0.0f, to.z >= from.z ? 1.0f : -1.0f);
}

engine::Routine ReturnPromptTutorial::ReturnPrompt(PromptVariant variant) {
  if (variant.aiming) ZbDebug::DebugLog("Can hit now 1 FALSE");
  if (!humanPlayer || !gameType || !gameType->match) co_return;
  // Swipes made before the prompt appears must not hit the ball.
  humanPlayer->canHitNow = false;
  const engine::Ref<PhysicsBall> ball = gameType->match->ball.As<PhysicsBall>();
  const engine::Ref<TableTennisHumanPlayer> human = humanPlayer;
  while (!(human && ball && human->ballFlyingTowardsMe && ball->flightSequence.flightTime >= human->perfectHitTime)) {
    co_await engine::NextFrame{};
  }
  if (variant.aiming) ZbDebug::DebugLog("Wait for perfect hit time");
  if (variant.defence && tutorialPlayer) tutorialPlayer->canHitNow = false;
  engine::Time::SetTimeScale(0.0f);
  DoShowSwipePrompt();
  ShowInstructionBubble(variant.title, variant.text);
  // Game time stands still here, so a wait in scaled time would not finish.
  co_await engine::WaitForSecondsRealtime{0.5f};
  // Cleared before the handler is set, so a swipe left over from an earlier prompt cannot end this
  // one.
  promptSwiped_ = false;
  const engine::Ref<ReturnPromptTutorial> me(this);
  const bool defence = variant.defence;
  if (human) {
    human->onSwipeToHit = [me, defence](GestureTracker& tracker) {
      if (!me) return;
      // Negative z is back towards the player: a swipe from z -1.0 to -1.4 gives -0.4 and is
      // recorded.
      if (defence && tracker.CalculateFirstToLastPoint().z < 0.0f) me->hitDefensiveShot = true;
      me->promptSwiped_ = true;
    };
    human->canHitNow = true;
  }
  if (variant.aiming) ZbDebug::DebugLog("Wait for player swipe");
  while (!promptSwiped_) co_await engine::NextFrame{};
  if (TrainingDisplay* shown = display()) {
    if (variant.defence) shown->SetSwipeHandColour(engine::Color(0, 1, 0, 1));
    shown->HideSwipeHand();
    shown->HideInstruction();
  }
  gameType->SetTimeScaleToNormal();
  if (variant.defence) {
    // In the plain backspin step, without a recorded backward swipe both players stay locked, so
    // the ball is missed. The aiming step lets the human hit either way.
    if (human && !variant.aiming) human->canHitNow = hitDefensiveShot;
    if (tutorialPlayer) tutorialPlayer->canHitNow = hitDefensiveShot;
  }
  if (variant.aiming && human) human->canHitNow = true;
  // Later swipes in the rally must not reach this prompt's flags.
  if (human) human->onSwipeToHit = nullptr;
  if (variant.aiming) ZbDebug::DebugLog("Player swiped");
}
