#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/controller/MatchControllerInterface.h"
#include "match/controller/MatchControllerUiInteface.h"
#include "match/controller/VersusIntroHost.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "match/player/PlayerAnimationsController.h"
#include "match/rules/AwardPointParams.h"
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
  engine::Event<TableTennisPlayerBase&, const HitBallParamsPhysicsFlight&> strokePlayed;
  engine::Event<HitObjectTag, engine::Vector3> ballContact;
  engine::Event<const AwardPointParams&> pointAwarded;

  engine::Ref<TTCameraController> cameraController() const;
  bool isMatchReady() const override;
  int shotsInPoint() override;
  float GetScoreDifference(int teamTag) override;
  MatchOutcome Outcome() override;
  // The display's AI test button's index, else the match parameters' definition's, else 0.
  int aiDefinitionIndex() override;

  engine::Ref<TableTennisGameTypeBase> GetGameType() { return gameType; }
  PlayerRef CreateHumanPlayer(int tableSide, bool canAlwaysHit) override;
  PlayerRef Other(const TableTennisPlayerBase& player) override;
  PlayerRef GetPlayer(int teamTag) override;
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
  // Every contact the ball reports; contacts tagged None are dropped.
  virtual void OnBallHitObject(MatchBall& ball, const engine::Vector3& pos, const engine::Vector3& vel,
                               HitObjectTag hitObjectTag);
  void AwardPoint(const AwardPointParams& awardPointParams) override;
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
  // The coins the result screen shows as won (the online room's prize); 0 offline.
  virtual int ResultWinnings(bool /*isPlayerWinner*/) const { return 0; }
  engine::Ref<TableTennisMatchController> self() { return engine::Ref<TableTennisMatchController>(this); }
  // Initialises a created player with the next team tag and appends it.
  PlayerRef AddCreatedPlayer(PlayerRef player, int tableSide, bool canAlwaysHit);

 private:
  bool playerCreationFailed_ = false;
};
