/*
 * Rates the timing of each shot the player makes in free rallies and keeps serving new points
 * until enough has been shown. DoRunTutorial polls once per frame, while the event methods change
 * the state it reads: OnPlayerHitBall adds to goodShots and allShots, and AwardPointTo sets step
 * when a point ends. Init has to run first, as it finds the players and the thresholds that Rate
 * compares with.
 */
#include "matchscene/rules/ShowTimingTutorial.h"

#include "engine/Log.h"
#include "match/controller/TrainingDisplay.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/TutorialPlayer.h"
#include "match/shot/HitParamsDB.h"
#include "matchscene/rules/TutorialGameType.h"

void ShowTimingTutorial::Init(engine::Ref<TutorialGameType> newGameType) {
  Tutorial::Init(newGameType);
  tutorialPlayer = FindTutorialPlayer();
  humanPlayer = FindHumanPlayer();
  if (humanPlayer) humanPlayer->canHitNow = true;
  if (tutorialPlayer) tutorialPlayer->canHitNow = true;
  if (const std::shared_ptr<HitParamsDB> db = HitParamsDB::instance()) {
    // A threshold whose band is not in the database stays 0, and then any quality above 0 passes
    // it.
    for (const HitParamsDB::TimingRange& band : db->timing.ranges) {
      if (band.minModifierType == HitParamsDB::TimingRangeModifierType::Green) minForGreat = band.quality.min;
      if (band.minModifierType == HitParamsDB::TimingRangeModifierType::Yellow) minForGood = band.quality.min;
    }
  }
}

void ShowTimingTutorial::StartServe(TableTennisPlayerBase& player) {
  if (gameType) gameType->StartServe(player);
}

ShowTimingTutorial::Rating ShowTimingTutorial::Rate(float quality, const std::string& timingMessage) const {
  // The better rating is tested first, and a quality exactly on a threshold falls to the next
  // lower rating. The message only matters for shots below both.
  if (quality > minForGreat) return {"Great Timing", engine::Color(0, 1, 0, 1), 2};
  if (quality > minForGood) return {"Good Timing", engine::Color(1, 0.92156863f, 0.015686275f, 1), 1};
  if (timingMessage == "Too Soon") return {"Early, Swipe Later", engine::Color(1, 0, 0, 1), 0};
  return {"Late, Swipe Earlier", engine::Color(1, 0, 0, 1), 0};
}

void ShowTimingTutorial::OnPlayerHitBall(TableTennisPlayerBase& player) {
  // Only shots by team 0 are rated; the coach's returns change no counter.
  if (player.teamTag != 0 || !humanPlayer) return;
  const Rating rating = Rate(humanPlayer->lastHitQuality, humanPlayer->lastTimingMessage);
  engine::Log::Info(std::string("Tutorial timing: ") + rating.text);
  goodShots += rating.points;
  ShowTimingHighlight(rating.text, rating.colour, 3.0f);
  ++allShots;
}

void ShowTimingTutorial::ShowTimingHighlight(const std::string& text, engine::Color colour, float time) {
  TrainingDisplay* shown = display();
  if (shown == nullptr || !gameType) return;
  shown->ShowTimingWord(text, colour, gameType->timingBubbleOffset, time);
}

void ShowTimingTutorial::AwardPointTo(TableTennisPlayerBase& player, bool /*isTimeOut*/) {
  if (step != TutorialStep::TimingLearnStep) return;
  if (player.teamTag == 0) {
    step = TutorialStep::StepSuccess;
  } else {
    // A lost point with 2 shots is a failure, with 3 a success. DoRunTutorial treats both simply
    // as the end of the point.
    step = gameType && gameType->numShotsInPoint < 3 ? TutorialStep::StepFailed : TutorialStep::StepSuccess;
  }
}

engine::Routine ShowTimingTutorial::DoRunTutorial() {
  step = TutorialStep::TimingLearnStep;
  co_await WaitFor(ShowTutorialNotification("Next, let's learn timing!", 2.0f));
  co_await WaitFor(ShowTutorialNotification("Timing your swipe is critical for a fast and accurate shot!", 2.0f));
  co_await WaitFor(ShowTutorialNotification("Try to return a couple of well timed shots!", 2.0f));
  if (const engine::Ref<TableTennisPlayerBase> coach = PlayerOf(1)) StartServe(*coach);
  while (true) {
    const bool pointOver = step == TutorialStep::StepSuccess || step == TutorialStep::StepFailed;
    // Four great shots give 8 and pass, as do three great and one good with exactly 7. The coach
    // then stops hitting, so the rally runs out, and the step advances only once the point is
    // over.
    if (goodShots >= numGoodShotsToPass || allShots >= numAllShotsToPass) {
      if (tutorialPlayer) tutorialPlayer->canHitNow = false;
      if (pointOver) {
        co_await WaitFor(ShowTutorialNotification("Doing Great!", 2.0f));
        if (gameType) gameType->AdvanceTutorial();
        co_return;
      }
    } else if (pointOver) {
      co_await WaitFor(ShowTutorialNotification(
          allShots == 0 ? "Swipe to Shoot the Ball!" : "Doing good, return some more good shots!", 1.0f));
      if (const engine::Ref<TableTennisPlayerBase> coach = PlayerOf(1)) StartServe(*coach);
      // Back to the learning step, because AwardPointTo ignores points in any other step and the
      // loop would otherwise take the point as still over.
      step = TutorialStep::TimingLearnStep;
    }
    co_await engine::NextFrame{};
  }
}
