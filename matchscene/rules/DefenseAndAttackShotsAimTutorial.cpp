/*
 * Runs the aiming step as a small state machine: DoRunTutorial polls step once a frame, and the
 * match callbacks change it. A table contact inside the area in play moves markerSetupIndex on,
 * and the last area sets StepSuccess; an awarded point or repeated serve sets StepFailed, which
 * makes the loop serve again. missedTargets links the two sides: once enough misses add up on a
 * short area, the next serve comes with the backspin prompt.
 */
#include "matchscene/rules/DefenseAndAttackShotsAimTutorial.h"

#include <algorithm>

#include "core/ZbDebug.h"
#include "match/ball/MatchBall.h"
#include "match/controller/TrainingDisplay.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/TutorialPlayer.h"
#include "match/table/Table.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/TutorialGameType.h"

using engine::Vector3;

namespace {
constexpr engine::Color kYellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
constexpr engine::Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);
constexpr engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
}  // namespace

void DefenseAndAttackShotsAimTutorial::Init(engine::Ref<TutorialGameType> newGameType) {
  ReturnPromptTutorial::Init(newGameType);
  if (humanPlayer) humanPlayer->canHitNow = true;
  if (tutorialPlayer) tutorialPlayer->canHitNow = true;
}

void DefenseAndAttackShotsAimTutorial::StartServe(TableTennisPlayerBase& player) {
  if (tutorialPlayer) {
    tutorialPlayer->canAlwaysHit = true;
    tutorialPlayer->canHitNow = true;
  }
  if (gameType) gameType->StartServe(player);
  // Cleared after the serve call, so the count starts from zero whatever that call reported.
  numShotsReturned = 0;
}

void DefenseAndAttackShotsAimTutorial::ServeFromCoach() {
  if (const engine::Ref<TableTennisPlayerBase> coach = PlayerOf(1)) StartServe(*coach);
}

void DefenseAndAttackShotsAimTutorial::OnPlayerHitBall(TableTennisPlayerBase& player) {
  // Each hit by the player counts as a miss in advance; OnBallHitObject sets the count back to 0
  // if the shot lands in the area. Two hits in a row that land elsewhere therefore leave 2, the
  // default limit.
  if (player.teamTag == 0) ++missedTargets;
  ++numShotsReturned;
}

bool DefenseAndAttackShotsAimTutorial::ShouldShowBackSpinTutorial() const {
  // The index equals the number of areas once the last one has been hit, so it must be checked
  // before the lookup.
  if (markerSetupIndex < 0 || markerSetupIndex >= static_cast<int>(markerSetups.size())) return false;
  const HighlightDefinition& area = markerSetups[static_cast<size_t>(markerSetupIndex)];
  // The far edge of the area decides: a centre at 0.5 with height 0.4 ends at 0.7 and is short,
  // while a centre at 0.7 ends at 0.9 and gets no lesson.
  return missedTargets >= maxMissedTargets && area.positionOnTable.y + area.height * 0.5f < 0.8f;
}

void DefenseAndAttackShotsAimTutorial::ShowAreaInPlay() {
  TrainingDisplay* shown = display();
  if (shown != nullptr && markerSetupIndex >= 0 && markerSetupIndex < static_cast<int>(markerSetups.size())) {
    shown->ShowTarget(markerSetups[static_cast<size_t>(markerSetupIndex)], kYellow);
  }
  AimAutopilotAtArea();
}

void DefenseAndAttackShotsAimTutorial::AimAutopilotAtArea() {
  // A player following the coach swipes towards the area in play.
  if (!humanPlayer || markerSetups.empty()) return;
  // After the last area is hit the index is one past the end; with three areas, 3 becomes 2 and
  // the aim stays on the last one.
  const int index = std::clamp(markerSetupIndex, 0, static_cast<int>(markerSetups.size()) - 1);
  const float x = Table::halfwidth * markerSetups[static_cast<size_t>(index)].realPositionOnTable().x;
  const Vector3 from = humanPlayer->transform()->position();
  // The swipe runs from the player to the far end line at the area's x, so only the area's
  // sideways position matters, not its depth.
  humanPlayer->autopilotSwipe = Vector3(x - from.x, 0.0f, Table::halfLength - from.z);
}

void DefenseAndAttackShotsAimTutorial::OnBallHitObject(const Vector3& pos, const Vector3& /*vel*/,
                                                       HitObjectTag hitObjectTag) {
  // A result that the loop has not handled yet must not be changed by later bounces.
  if (step == TutorialStep::StepSuccess || step == TutorialStep::StepFailed) return;
  if (!gameType || !gameType->match || !gameType->match->ball) return;
  const engine::Ref<TableTennisPlayerBase> hitter = gameType->match->ball->playerThatHitBall();
  if (!hitter || hitter->teamTag != 0 || hitObjectTag != HitObjectTag::Table) return;
  if (gameType->currentShot.touchesInTable > 1) return;
  if (markerSetupIndex < 0 || markerSetupIndex >= static_cast<int>(markerSetups.size())) return;
  TrainingDisplay* shown = display();
  // Raised slightly above the table top so that the mark does not lie in the surface.
  const Vector3 mark(pos.x, Table::tabletopy + 0.02f, pos.z);
  const HighlightDefinition& area = markerSetups[static_cast<size_t>(markerSetupIndex)];
  if (area.isPositionInside(pos)) {
    if (shown != nullptr) {
      shown->ChangeTargetColour(kGreen, true);
      shown->ShowBounceMark(mark, kGreen, 0.25f);
    }
    missedTargets = 0;
    // The index moves at once but the new marker appears 0.25 s later, which leaves the green
    // flash visible. A contact in between is already judged against the next area.
    ++markerSetupIndex;
    ZbDebug::DebugLog("Missed Targets = 0");
    if (markerSetupIndex < static_cast<int>(markerSetups.size())) {
      StartCoroutine(DoChangeHitMarker());
    } else {
      step = TutorialStep::StepSuccess;
    }
    return;
  }
  if (shown != nullptr) shown->ShowBounceMark(mark, kRed, 0.5f);
  if (ShouldShowBackSpinTutorial() && tutorialPlayer) {
    // With the coach no longer hitting, the rally can run out; the end of the point then sets
    // StepFailed, and the loop starts the backspin lesson. StartServe turns both flags on again.
    tutorialPlayer->canAlwaysHit = false;
    tutorialPlayer->canHitNow = false;
  }
}

engine::Routine DefenseAndAttackShotsAimTutorial::DoChangeHitMarker() {
  co_await engine::WaitForSeconds{0.25f};
  ShowAreaInPlay();
}

void DefenseAndAttackShotsAimTutorial::ShouldRepeatServe(TableTennisPlayerBase& /*player*/) {
  // A success that is already set is kept when the serve has to be repeated.
  if (step == TutorialStep::AccuracyLearnStep) step = TutorialStep::StepFailed;
}

engine::Routine DefenseAndAttackShotsAimTutorial::ShowDefensiveReturnShot() {
  PromptVariant variant;
  variant.title = "Backspin Aim";
  variant.text = "[00FF00]Swipe Back[-] for a backspin shot";
  variant.defence = true;
  variant.aiming = true;
  co_await ReturnPrompt(std::move(variant));
}

void DefenseAndAttackShotsAimTutorial::HandPath(Vector3 b, Vector3& from, Vector3& to) const {
  float x = 0.0f;
  if (!markerSetups.empty()) {
    const int index = std::clamp(markerSetupIndex, 0, static_cast<int>(markerSetups.size()) - 1);
    x = Table::halfwidth * 2.0f * markerSetups[static_cast<size_t>(index)].positionOnTable.x;
  }
  // The target has the ball's own height, so the sweep stays level, and AwayFrom reverses it into
  // a swipe back from the area.
  AwayFrom(b, {x, b.y, Table::halfLength}, from, to);
}

engine::Routine DefenseAndAttackShotsAimTutorial::DoRunTutorial() {
  step = TutorialStep::AccuracyLearnStep;
  co_await WaitFor(ShowTutorialNotification("Next, Try to hit the yellow markers!", 2.0f));
  markerSetupIndex = 0;
  ShowAreaInPlay();
  if (humanPlayer) humanPlayer->canHitNow = true;
  if (tutorialPlayer) tutorialPlayer->canHitNow = true;
  ServeFromCoach();
  while (true) {
    if (step == TutorialStep::StepFailed) {
      if (ShouldShowBackSpinTutorial()) {
        // Starts a new count, so the lesson returns only after maxMissedTargets further misses.
        missedTargets = 0;
        // The aim is set before the serve so that the coach's shot can use it.
        SetServeToAPoint(kBackspinAim);
        ServeFromCoach();
        co_await ShowDefensiveReturnShot();
        // The prompt's hand loop replaced the autopilot swipe with a straight one, so it has to be
        // aimed at the area again.
        AimAutopilotAtArea();
      } else {
        ServeFromCoach();
      }
      step = TutorialStep::AccuracyLearnStep;
    } else if (step == TutorialStep::StepSuccess) {
      if (tutorialPlayer) tutorialPlayer->canHitNow = false;
      if (TrainingDisplay* shown = display()) shown->HideTarget();
      // The rally in progress is played out before the praise. From the seventh hit on, the coach
      // stops returning so that a long rally comes to an end.
      while (gameType && gameType->match && gameType->match->ball && gameType->match->ball->isBallInGame()) {
        if (numShotsReturned > 6 && tutorialPlayer) {
          tutorialPlayer->canAlwaysHit = false;
          tutorialPlayer->canHitNow = false;
        }
        co_await engine::NextFrame{};
      }
      co_await WaitFor(ShowTutorialNotification("Awesome!", 2.5f));
      if (gameType) gameType->AdvanceTutorial();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}
