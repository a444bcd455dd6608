/*
 * Runs a training of a fixed number of serves by player 0 and keeps the longest rally as its
 * outcome. StartServe opens a rally, OnPlayerHitBall counts its strokes and starts a fresh
 * currentShot, and OnBallHitObject lets ClassicReferee judge each contact against that shot. A
 * decided point goes through AwardPointTo to DecidePoint, and ContinueFromLastPoint then serves
 * the next ball or ends the drill. Contacts count only while the ball is in play, so each ending
 * takes it out of play first.
 */
#include "matchscene/rules/TableTennisReturns.h"

#include <algorithm>

#include "core/ComponentExtensions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "match/ball/MatchBall.h"
#include "match/controller/PointDisplay.h"
#include "match/controller/TrainingDisplay.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/rules/ClassicReferee.h"
#include "match/setup/MatchEventsDelegate.h"
#include "matchscene/TableTennisMatchController.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/seasons/TournamentCareerStats.h"

void TableTennisReturns::Init(engine::Ref<TableTennisMatchController> newMatch,
                              std::shared_ptr<MatchParameters::MatchParams> newParams) {
  matchParams = std::move(newParams);
  match = newMatch;
  if (matchParams) ballsAvailable = matchParams->ballsAvailable;
  if (!match) return;
  match->CreateHumanPlayer(-1, true);
  match->CreateOpponentPlayer(1, true);
  // Only a match that belongs to a season event is reported to the career, and only when there are
  // career statistics to report to.
  if (const SeasonDefinitions::SeasonEvent* event =
          matchParams ? SeasonDefinitions::SeasonEvent::Of(*matchParams) : nullptr) {
    if (TournamentCareerStats* career = ZbPlayerSettings::instance().careerStatsManager()) {
      career->ReportGameStarted(*event);
      career->AdvanceActiveEvent(*event, TournamentCareerStats::EventScore::NotRanked, false);
    }
  }
  if (matchParams && matchParams->eventsDelegate) matchParams->eventsDelegate->StartMatch(*match);
  isMatchReady = true;
  if (PointDisplay* display = pointDisplay()) display->SetSinglePlayerPanelShown(false);
  if (TrainingDisplay* display = trainingDisplay()) {
    display->ShowHits(0, ballsAvailable, ballsAvailable);
    display->SetHitsTitle("Returns");
    display->ShowHitsCount(0);
  }
}

void TableTennisReturns::StartMatch(int /*activePlayer*/) {
  servingPlayer = match ? match->GetPlayer(0) : engine::Ref<TableTennisPlayerBase>();
  if (TrainingDisplay* display = trainingDisplay()) {
    display->ShowQualityBar();
    display->ShowCameraChangeButton();
  }
  StartServe(true);
}

// A let or a missed serve passes false and so repeats the serve with the same ball. The ball is
// counted when it is served, not when its point ends: with three available, the first serve sets
// ballsUsed to 1 and the display to 2 of 3.
void TableTennisReturns::StartServe(bool takeNewBall) {
  if (takeNewBall) {
    ++ballsUsed;
    if (TrainingDisplay* display = trainingDisplay())
      display->UpdateHitsBalls(ballsAvailable - ballsUsed, ballsAvailable);
  }
  numShotsInPoint = 0;
  if (TrainingDisplay* display = trainingDisplay()) display->UpdateHitsCount(0);
  if (match && servingPlayer) match->StartServe(*servingPlayer);
}

void TableTennisReturns::OnPlayerHitBall(TableTennisPlayerBase& /*player*/,
                                         const HitBallParamsPhysicsFlight& /*hitBallParams*/) {
  if (!match || !match->ball) return;
  MatchBall& ball = *match->ball;
  // A serve is struck while the ball is not yet in play, so isServeBall lets it through and it
  // counts as stroke 1. Other strokes after the rally has ended are dropped here.
  if (!ball.isBallInGame() && !ball.isServeBall()) return;
  ++numShotsInPoint;
  ball.SetBallInGame(true);
  // The maximum is raised with each stroke rather than at the end of the rally, so a rally counts
  // however it ends.
  maxReturnedBalls_ = std::max(maxReturnedBalls_, numShotsInPoint);
  if (TrainingDisplay* display = trainingDisplay()) {
    display->UpdateHitsCount(numShotsInPoint);
    display->UpdateHitsScore(maxReturnedBalls_);
  }
  currentShot = ShotParams{};
  currentShot->isServeShot = ball.isServeBall();
}

void TableTennisReturns::OnBallHitObject(MatchBall& /*ball*/, const engine::Vector3& pos,
                                         const engine::Vector3& /*vel*/, HitObjectTag hitObjectTag) {
  if (!match || !match->ball) return;
  MatchBall& matchBall = *match->ball;
  if (!matchBall.isBallInGame()) return;
  const engine::Ref<TableTennisPlayerBase> hitter = matchBall.playerThatHitBall();
  const engine::Ref<TableTennisPlayerBase> receiver =
      hitter ? match->Other(*hitter) : engine::Ref<TableTennisPlayerBase>();
  if (!hitter || !receiver || !currentShot) return;
  switch (ClassicReferee::Judge(*currentShot, matchBall.isServeBall(), hitObjectTag, pos.z, hitter->tableSide)) {
    case RefereeCall::Let: {
      // Out of play, the ball's further contacts are ignored during the second before the serve is
      // repeated; otherwise they could decide a point as well. The captured reference lets the
      // delayed call do nothing if this object is gone by then.
      matchBall.SetBallInGame(false);
      const engine::Ref<TableTennisReturns> me(this);
      ComponentExtensions::WaitAndExecute(*this, 1.0f, [me]() {
        if (me) me->StartServe(false);
      });
      break;
    }
    case RefereeCall::PointToHitter: AwardPointTo(*hitter, false); break;
    case RefereeCall::PointToReceiver: AwardPointTo(*receiver, false); break;
    case RefereeCall::None:
    case RefereeCall::MarkNet:
    case RefereeCall::Bounce: break;
  }
}

void TableTennisReturns::AwardPointTo(TableTennisPlayerBase& player, bool isTimeOut) {
  if (!match) return;
  if (match->ball) match->ball->SetBallInGame(false);
  AwardPointParams params;
  params.playerThatWonPoint = engine::Ref<TableTennisPlayerBase>(&player);
  params.isSetWon = false;
  params.isTimeOut = isTimeOut;
  params.isDisconnect = false;
  DecidePoint(params);
}

void TableTennisReturns::ContinueFromLastPoint(const AwardPointParams& /*lastPoint*/) {
  // ballsUsed already includes the rally just finished, so with three balls the test first holds
  // after the third point, and no fourth serve is scheduled.
  if (ballsUsed >= ballsAvailable) {
    OnGameDone();
    return;
  }
  const engine::Ref<TableTennisReturns> me(this);
  ComponentExtensions::WaitAndExecute(*this, 1.0f, [me]() {
    if (me) me->StartServe(true);
  });
}

void TableTennisReturns::OnGameDone() {
  engine::Log::Info("Returns done: longest rally " + std::to_string(maxReturnedBalls_));
  if (match && matchParams && matchParams->eventsDelegate) match->CompleteWith(*matchParams->eventsDelegate);
}

MatchOutcome TableTennisReturns::Outcome() {
  MatchOutcome outcome;
  outcome.kind = MatchOutcome::Kind::ReturnBalls;
  outcome.maxReturnedBalls = maxReturnedBalls();
  return outcome;
}
