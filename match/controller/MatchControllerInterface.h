#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/controller/MatchOutcome.h"
#include "match/kinetic/HitPlan.h"

class RallyContext;
class TableTennisPlayerBase;
struct HitBallParams;
struct HitBallParamsPhysicsFlight;
struct SwipeToHitParams;

// The operations through which players, ball and game types drive a match: the match
// controller's component as the modules below it see it. Players are passed by reference (never
// null); players handed back are weak handles. Each match owns its rally context.
class MatchControllerInterface : public engine::Component {
 public:
  // Makes the match's rally context.
  MatchControllerInterface();
  ~MatchControllerInterface() override;

  // The match's own rally algorithms (launch search, simulator, flight pool, collision handlers),
  // made with the match and handed to its ball, players and game type; another match never sees
  // them.
  RallyContext& rally() const { return *rally_; }
  const std::shared_ptr<RallyContext>& rallyShare() const { return rally_; }

  virtual void StartGame() = 0;
  // The ball leaves play, the server tosses, the receiver waits.
  virtual void StartServe(TableTennisPlayerBase& player) = 0;
  // A racket-only or tutorial player's stroke.
  virtual void OnPlayerHitBall(TableTennisPlayerBase& player, const HitBallParams& hitBallParams) = 0;
  virtual void OnPlayerHitBall(TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight& hitBallParams) = 0;
  virtual void OnSwipe(TableTennisPlayerBase& player) = 0;
  virtual void OnGameWon(bool isPlayerWinner) = 0;
  virtual engine::Ref<TableTennisPlayerBase> CreateHumanPlayer(int tableSide, bool canAlwaysHit) = 0;
  virtual engine::Ref<TableTennisPlayerBase> CreateOpponentPlayer(int tableSide, bool canAlwaysHit) = 0;
  // The player cannot reach the ball or plans a miss.
  virtual void PlayerWillMissShot(TableTennisPlayerBase& player) = 0;
  // The other player; empty with fewer than two players.
  virtual engine::Ref<TableTennisPlayerBase> Other(const TableTennisPlayerBase& player) = 0;
  // The player with that team tag; empty when there is none.
  virtual engine::Ref<TableTennisPlayerBase> GetPlayer(int teamTag) = 0;
  // How many team tags there are (0 .. playerCount() - 1).
  virtual int playerCount() { return 0; }
  virtual void OnHitPlanAdded(const SwipeToHitParams& swipeParams) = 0;
  virtual void OnStartServeToss() = 0;
  // The serve toss fell too low before the server struck it.
  virtual void OnMissedServe() = 0;
  // The players' controls work only while the match is ready.
  virtual bool isMatchReady() const { return true; }
  // Strokes counted in the current rally.
  virtual int shotsInPoint() { return 0; }
  // The player's points minus its opponent's in the current game; 0 outside the classic match.
  virtual float GetScoreDifference(int /*teamTag*/) { return 0; }
  // Index into AiPlayerDefinitions of the racket computer's definition (the display's AI test
  // button holds it).
  virtual int aiDefinitionIndex() { return 0; }
  // The receiver has chosen how it will hit: the hitter hears of it.
  virtual void OnPlayerChosenHitPlan(TableTennisPlayerBase& /*player*/, const HitPlan& /*hitPlan*/) {}
  // The game type's result as the events delegate reads it; kind Other outside a match scene.
  virtual MatchOutcome Outcome() { return {}; }
  // What the online rooms' settlement calls at the end of a match: play stops and the pause
  // button hides; then the result flow (statistics, the leaderboard report when asked, the result
  // screen and the rematch), which outside an online match is OnGameWon's.
  virtual void MarkGameDone() {}
  virtual void OnMultiplayerGameWon(bool isPlayerWinner, bool /*shouldUpdateLeaderboards*/) {
    OnGameWon(isPlayerWinner);
  }

 private:
  std::shared_ptr<RallyContext> rally_;
};
