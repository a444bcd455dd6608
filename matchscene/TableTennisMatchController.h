#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/math/Vector3.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/controller/MatchControllerUiInteface.h"
#include "match/controller/VersusIntroHost.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "match/player/PlayerAnimationsController.h"
#include "match/rules/AwardPointParams.h"
#include "match/setup/MatchEventsDelegate.h"
#include "match/table/HitObjectTag.h"

class MatchBall;
class MatchUI;
class TTCameraController;
class TableTennisGameStartScript;
class TableTennisGameTypeBase;
class TableTennisPlayerBase;

// The hub of a match: owns the players (team tag = index, 0 the local player), the ball, the
// game type and the display, and routes every event of a rally between them.
class TableTennisMatchController : public MatchControllerInterface,
                                   public MatchControllerUiInteface,
                                   public VersusIntroHost {
 public:
  using PlayerRef = engine::Ref<TableTennisPlayerBase>;

  std::vector<PlayerRef> players;
  engine::Ref<TableTennisGameStartScript> starter;
  engine::Ref<MatchBall> ball;
  engine::Ref<TableTennisGameTypeBase> gameType;
  engine::Ref<MatchUI> ui;
  bool gameDone = false;
  std::array<int, 2> timeoutCount{};  // serve time-outs per team tag
  // Watchers of the rally (the headless match's report) hear each stroke, each contact before
  // the rules judge it, and each point before the next rally is prepared.
  engine::Sink<TableTennisPlayerBase&, const HitBallParamsPhysicsFlight&> strokePlayed() {
    return strokePlayed_.sink();
  }
  engine::Sink<HitObjectTag, engine::Vector3> ballContact() { return ballContact_.sink(); }
  engine::Sink<const AwardPointParams&> pointAwarded() { return pointAwarded_.sink(); }

  engine::Ref<TTCameraController> cameraController() const;
  bool isMatchReady() const override;
  int shotsInPoint() override;
  float GetScoreDifference(int teamTag) override;
  MatchOutcome Outcome() override;
  // The match's end for its events delegate: the delegate reads the result (Outcome) and the
  // screen it answers is shown (MatchEndScreens).
  void CompleteWith(MatchEventsDelegate& delegate);
  // The display's AI test button's index, else the match parameters' definition's, else 0.
  int aiDefinitionIndex() override;

  engine::Ref<TableTennisGameTypeBase> GetGameType() { return gameType; }
  PlayerRef CreateHumanPlayer(int tableSide, bool canAlwaysHit) override;
  PlayerRef Other(const TableTennisPlayerBase& player) override;
  PlayerRef GetPlayer(int teamTag) override;
  int playerCount() override { return static_cast<int>(players.size()); }
  virtual void Init(engine::Ref<TableTennisGameStartScript> starter, engine::Ref<MatchUI> ui,
                    engine::Ref<TableTennisGameTypeBase> gameType);
  void OnMissedServe() override;
  PlayerRef CreateOpponentPlayer(int tableSide, bool canAlwaysHit) override;
  void PlayerWillMissShot(TableTennisPlayerBase& player) override;
  void StartGame() override;
  // The receiver has chosen how it will hit: the hitter hears of it.
  void OnPlayerChosenHitPlan(TableTennisPlayerBase& player,
                             const PlayerAnimationsController::HitPlan& hitPlan) override;
  void StartServe(TableTennisPlayerBase& player) override;
  void OnPlayerHitBall(TableTennisPlayerBase& player, const HitBallParams& hitBallParams) override;
  void OnPlayerHitBall(TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight& hitBallParams) override;
  // After the ball's flight step: each contact it queued, oldest first, goes to OnBallHitObject.
  void DrainContacts(MatchBall& ball);
  // Every contact the ball reports; contacts tagged None are dropped.
  virtual void OnBallHitObject(MatchBall& ball, const engine::Vector3& pos, const engine::Vector3& vel,
                               HitObjectTag hitObjectTag);
  // Where a point-result record comes from.
  enum class PointSource {
    Judged,    // the game type judged it here
    Peer,      // the online peer judged it
    Settled,   // the game type settled it after a disconnect
    Replayed,  // none: the interrupted point is played again
  };
  // The one way a point ends, whoever decided it, then the game type shows it and goes on
  // (ContinueFromLastPoint). Judged: heard (pointAwarded), every player lets go of the ball,
  // shared (SharePoint). Peer: heard when it has a winner, every player lets go, not sent back.
  // Settled: shared first (ShareSettledPoint), then heard. Replayed: every player lets go.
  void FinishPoint(const AwardPointParams& point, PointSource source);
  // After a hook of the game type: the point it decided, if any, ends as Judged.
  void CarryDecidedPoint();
  void OnSwipe(TableTennisPlayerBase& player) override;
  // The end-of-match sequence: result screen, progress, and the way back to the menu.
  void OnGameWon(bool isPlayerWinner) override;
  void OnHitPlanAdded(const SwipeToHitParams& /*swipeParams*/) override {}
  void OnStartServeToss() override {}
  void OnPause() override;
  void OnResume(bool exit) override;
  void OnRematch() override {}
  void OnSendMessage(const std::string& /*message*/) override {}
  bool isGameWon() override { return gameDone; }
  bool canPauseGame() override;

  // The versus intro's and the statistics screen's view of the match.
  PlayerRef IntroPlayer(int teamTag) override { return GetPlayer(teamTag); }
  engine::Ref<MatchBall> IntroBall() override { return ball; }
  // An intro controller (TableTennisMatchControllerIntro) with its own ball and intro copies of
  // this match's players; ending the rally destroys them and keeps the match's own players.
  DemoRally StartDemoRally(int firstServer) override;
  void ShowIntroCamera() override;
  float maxIntroEntrySeconds() override;

  // The starter creates the ball; its contacts and missed serves come to this controller.
  engine::Ref<MatchBall> CreateBall();
  PlayerRef CreateTutorialPlayer(int tableSide, bool canAlwaysHit);
  void SetCurrentBall(engine::Ref<MatchBall> newBall) { ball = newBall; }
  // Time scale back to 1 and back to the menu.
  virtual void OnGameWonComplete();

  // Time scale and scene change of leaving a match for the menu.
  static void LeaveToMenu();

 protected:
  // The rally's events, raised by this controller and its online kind.
  engine::Signal<TableTennisPlayerBase&, const HitBallParamsPhysicsFlight&> strokePlayed_;
  engine::Signal<HitObjectTag, engine::Vector3> ballContact_;
  engine::Signal<const AwardPointParams&> pointAwarded_;
  // Every player lets go of the ball (BallRemovedFromGame), without allocating for a few.
  void LetEveryPlayerGo();
  // A point judged here, told to whoever else keeps the score (the online peer); nothing offline.
  virtual void SharePoint(const AwardPointParams& /*point*/) {}
  // The same for the score settled after a disconnect; nothing offline.
  virtual void ShareSettledPoint(const AwardPointParams& /*point*/) {}
  // The coins the result screen shows as won (the online room's prize); 0 offline.
  virtual int ResultWinnings(bool /*isPlayerWinner*/) const { return 0; }
  engine::Ref<TableTennisMatchController> self() { return engine::Ref<TableTennisMatchController>(this); }
  // Initialises a created player with the next team tag and appends it.
  PlayerRef AddCreatedPlayer(PlayerRef player, int tableSide, bool canAlwaysHit);

 private:
  bool playerCreationFailed_ = false;
};
