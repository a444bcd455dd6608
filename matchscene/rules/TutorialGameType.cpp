/*
 * Runs the tutorial as a chain of steps held in tutorials, with one active at a time. After the
 * greeting, Begin starts the first step; each step calls AdvanceTutorial when it is done, and an
 * empty next step ends the match. Strokes and contacts come in here, are passed to the active step
 * and are judged by simple table tennis rules kept in currentShot. No score is kept: a point or a
 * let is only handed to the step, which decides what follows.
 */
#include "matchscene/rules/TutorialGameType.h"

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/ball/MatchBall.h"
#include "match/controller/PointDisplay.h"
#include "match/controller/TrainingDisplay.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/MatchEventsDelegate.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/Tutorial.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "ui/ColorMarkup.h"

void TutorialGameType::OnPause() {
  if (PointDisplay* display = pointDisplay()) display->ShowPauseDialog("Pause", "Skip Tutorial?", "Resume", "Skip");
}

void TutorialGameType::OnResume(bool exit) {
  if (!exit) return;
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) analytics->ReportTutorialSkip();
  // The tutorial plays at a changed time scale, so it is put back to 1 before the menu takes over.
  engine::Time::SetTimeScale(1.0f);
  TableTennisMatchController::LeaveToMenu();
}

void TutorialGameType::Init(engine::Ref<TableTennisMatchController> newMatch,
                            std::shared_ptr<MatchParameters::MatchParams> newParams) {
  matchParams = std::move(newParams);
  match = newMatch;
  msgBubbleOffset = {0.0f, 1.0f, 0.0f};
  instructionBubbleOffset = {-1.0f, -1.0f, 0.0f};
  timingBubbleOffset = {0.0f, -1.0f, 0.0f};
  if (!match) return;
  match->CreateHumanPlayer(-1, false);
  match->CreateTutorialPlayer(1, false);
  if (PointDisplay* display = pointDisplay()) display->SetSinglePlayerPanelShown(false);
  canPause = true;
  if (matchParams && matchParams->eventsDelegate) matchParams->eventsDelegate->StartMatch(*match);
  isMatchReady = true;
}

void TutorialGameType::StartMatch(int /*activePlayer*/) {
  if (tutorials.empty()) {
    engine::Log::Error("The tutorial has no steps: back to the menu");
    engine::Time::SetTimeScale(1.0f);
    TableTennisMatchController::LeaveToMenu();
    return;
  }
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) analytics->TutorialStarted();
  StartCoroutine(Greet());
}

engine::Routine TutorialGameType::Greet() {
  const engine::Ref<TableTennisPlayerBase> coach = match ? match->GetPlayer(1) : engine::Ref<TableTennisPlayerBase>();
  const std::string name = ui::ColorMarkup::Escape(ZbPlayerSettings::instance().GetName());
  const std::array<std::string, 2> texts = {"Hi " + name + "! Welcome to the Club!",
                                            "I'll show you how to play this game in a short tutorial"};
  // Each line is awaited before the next is shown. Without a display, a bubble or a coach the
  // lines are skipped and the first step begins at once.
  for (const std::string& text : texts) {
    TrainingDisplay* display = trainingDisplay();
    if (display != nullptr && display->hasCoachBubble() && coach) {
      const engine::RoutineHandle bubble = display->ReadCoachBubble(text, coach->transform(), msgBubbleOffset, 2.0f);
      if (bubble.IsRunning()) co_await bubble;
    }
  }
  SetTimeScaleToNormal();
  Begin(GetNextTutorial({}));
}

void TutorialGameType::Begin(const engine::Ref<Tutorial>& step) {
  activeTutorial = step;
  if (!step) {
    OnTutorialDone();
    return;
  }
  engine::Log::Info("Tutorial step: " + step->gameObject()->name());
  stepTries = 0;
  // The step gets its game type before it is activated and its routine starts, because its helpers
  // find the players and the display through it. stepTries is zeroed first, so serves made by the
  // routine count for this step.
  step->Init(engine::Ref<TutorialGameType>(this));
  step->gameObject()->SetActive(true);
  step->RunTutorial();
}

engine::Ref<Tutorial> TutorialGameType::GetNextTutorial(const engine::Ref<Tutorial>& current) const {
  // An empty current step asks for the first one. With three steps, the first leads to the second
  // and the third to an empty reference, which Begin takes as the end; a step not in the list
  // gives an empty reference too.
  if (!current) return tutorials.empty() ? engine::Ref<Tutorial>() : tutorials.front();
  for (size_t i = 0; i < tutorials.size(); ++i) {
    if (tutorials[i] == current) return i + 1 < tutorials.size() ? tutorials[i + 1] : engine::Ref<Tutorial>();
  }
  return {};
}

void TutorialGameType::AdvanceTutorial() {
  const engine::Ref<Tutorial> finished = activeTutorial;
  if (finished) {
    // The report has to come before Begin, which sets stepTries back to 0 for the next step.
    if (const engine::Ref<Analytics> analytics = Analytics::instance()) {
      analytics->ReportTutorialStepComplete(finished->gameObject()->name(), stepTries);
    }
    finished->gameObject()->SetActive(false);
  }
  Begin(GetNextTutorial(finished));
}

void TutorialGameType::OnTutorialDone() {
  engine::Log::Info("Tutorial done");
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) analytics->ReportTutorialComplete();
  if (match && matchParams && matchParams->eventsDelegate) match->CompleteWith(*matchParams->eventsDelegate);
}

MatchOutcome TutorialGameType::Outcome() {
  MatchOutcome outcome;
  outcome.kind = MatchOutcome::Kind::Tutorial;
  return outcome;
}

void TutorialGameType::SetTimeScaleToNormal() {
  const float scale = match && match->starter ? match->starter->timeScale : 1.0f;
  // Normal speed here is nine tenths of the starter's time scale, so a scale of 1 gives 0.9.
  engine::Time::SetTimeScale(0.9f * scale);
}

void TutorialGameType::StartServe(TableTennisPlayerBase& player) {
  numShotsInPoint = 0;
  ++stepTries;
  if (match) match->StartServe(player);
}

void TutorialGameType::OnPlayerHitBall(TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight& /*params*/) {
  if (!match || !match->ball) return;
  MatchBall& ball = *match->ball;
  if (!ball.isBallInGame() && !ball.isServeBall()) return;
  ++numShotsInPoint;
  ball.SetBallInGame(true);
  currentShot = ShotParams{};
  currentShot.isServeShot = ball.isServeBall();
  if (activeTutorial) activeTutorial->OnPlayerHitBall(player);
}

void TutorialGameType::OnBallHitObject(MatchBall& /*ball*/, const engine::Vector3& pos, const engine::Vector3& vel,
                                       HitObjectTag hitObjectTag) {
  if (!match || !match->ball) return;
  MatchBall& ball = *match->ball;
  if (!ball.isBallInGame()) return;
  // The step sees the contact before the referee acts on it.
  if (activeTutorial) activeTutorial->OnBallHitObject(pos, vel, hitObjectTag);
  const engine::Ref<TableTennisPlayerBase> hitter = ball.playerThatHitBall();
  if (!hitter) return;
  const engine::Ref<TableTennisPlayerBase> receiver = match->Other(*hitter);
  if (hitObjectTag == HitObjectTag::Net && ball.isServeBall()) {
    currentShot.hitNet = true;
    return;
  }
  if (hitObjectTag == HitObjectTag::Table) {
    const int side = pos.z >= 0.0f ? 1 : -1;
    const bool ownHalf = side == hitter->tableSide;
    const bool firstServeBounce = currentShot.isServeShot && currentShot.touchesInTable == 0;
    // Only the first bounce of a serve belongs on the striker's own half. For a striker on side
    // -1, a serve at z < 0 and then z > 0 passes both times, while a return that lands at z < 0
    // gives the receiver the point. A bounce at exactly z = 0 counts as side 1.
    if (ownHalf != firstServeBounce) {
      if (receiver) AwardPointTo(*receiver, false);
      return;
    }
    ++currentShot.touchesInTable;
  }
  const int allowed = currentShot.isServeShot ? 2 : 1;
  // The net contact was only noted above, and the let is called once the serve has also made both
  // bounces. A serve that clips the net and then fails never reaches two touches and is lost as
  // usual.
  if (currentShot.isServeShot && currentShot.hitNet && currentShot.touchesInTable == allowed) {
    ball.SetBallInGame(false);
    engine::Log::Info("Tutorial let");
    if (activeTutorial) activeTutorial->ShouldRepeatServe(*hitter);
    return;
  }
  if (currentShot.touchesInTable > allowed) {
    AwardPointTo(*hitter, false);
    return;
  }
  // A serve that touched only its own half has one touch of the two it needs, so the floor gives
  // the point to the receiver; with both made, the receiver has missed the ball and the hitter
  // wins.
  if (hitObjectTag == HitObjectTag::Floor) {
    if (currentShot.touchesInTable == allowed) {
      AwardPointTo(*hitter, false);
    } else if (receiver) {
      AwardPointTo(*receiver, false);
    }
  }
}

void TutorialGameType::AwardPointTo(TableTennisPlayerBase& player, bool isTimeOut) {
  engine::Log::Info({"Tutorial point to ", player.teamTag == 0 ? "the player" : "the coach", " after ",
                     std::to_string(numShotsInPoint), numShotsInPoint == 1 ? " hit" : " hits"});
  // The ball leaves play before the step hears of the point, so later contacts are dropped and a
  // step that serves again at once is not overruled.
  if (match && match->ball) match->ball->SetBallInGame(false);
  if (activeTutorial) activeTutorial->AwardPointTo(player, isTimeOut);
}
