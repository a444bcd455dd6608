#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/math/Vector3.h"
#include "match/controller/MatchControllerUiInteface.h"
#include "match/flight/HitBallParams.h"
#include "match/setup/GameDoneListener.h"
#include "match/table/HitObjectTag.h"
#include "tools/firstgen/AwardPointParams.h"

class MatchUI;

namespace firstgen {

class Ball;
class CameraController;
class GameStartScript;
class PlayerBase;
class SingleTableTennis;

// The hub of a first-generation match: owns the two players and the ball, routes serves, strokes
// and contacts between the players and the rules, shows the result at the end and leaves the
// match. The in-match display drives it through MatchControllerUiInteface; the match parameters'
// game-done listener reads the finished game through GameDoneMatch.
class MatchController : public engine::Component, public MatchControllerUiInteface, public GameDoneMatch {
 public:
  static constexpr const char* kTypeName = "MatchController";

  std::vector<engine::Ref<PlayerBase>> players;
  engine::Ref<Ball> ball;
  bool gameDone = false;
  engine::Ref<GameStartScript> starter;
  engine::Ref<SingleTableTennis> gameType;
  engine::Ref<MatchUI> ui;

  // What a match report listens to: strokes, ball contacts, points and the end.
  engine::Sink<PlayerBase&, const HitBallParams&> onStroke() { return onStroke_.sink(); }
  engine::Sink<engine::Vector3, HitObjectTag> onContact() { return onContact_.sink(); }
  engine::Sink<const AwardPointParams&> onPoint() { return onPoint_.sink(); }
  engine::Sink<bool> onGameWon() { return onGameWon_.sink(); }

  engine::Ref<CameraController> cameraController() const;

  // MatchControllerUiInteface (GetGameType has no first-generation game type to give).
  void OnPause() override { MatchInterfaceOnPause(); }
  void OnResume(bool exit) override { MatchInterfaceOnResume(exit); }
  void OnSendMessage(const std::string& message) override { MatchInterfaceOnSendMessage(message); }
  bool isGameWon() override { return gameDone; }
  void OnRematch() override { MatchInterfaceOnRematch(); }
  // Pausing is the controller's own check (MatchInterfaceOnPause).
  bool canPauseGame() override { return !gameDone; }

  // GameDoneMatch, read from the rules (-1 and 0 without them).
  int WinnerTeamTag() const override;
  int GetTotalPointsDifference() const override;

  virtual void Init(engine::Ref<GameStartScript> start, engine::Ref<MatchUI> matchUi,
                    engine::Ref<SingleTableTennis> rules);
  virtual void StartGame();
  virtual void StartServe(engine::Ref<PlayerBase> server);
  virtual void OnPlayerHitBall(PlayerBase& hitter, const HitBallParams& shot);
  virtual void OnBallHitObject(engine::Vector3 position, HitObjectTag tag);
  virtual void AwardPoint(const AwardPointParams& point);
  virtual void OnGameWon(bool isPlayerWinner);
  virtual void MatchInterfaceOnSendMessage(const std::string& message);
  virtual void MatchInterfaceOnRematch();
  virtual void MatchInterfaceOnPause();
  virtual void MatchInterfaceOnResume(bool exit);

  virtual void OnGameWonComplete();
  engine::Ref<PlayerBase> GetPlayer(int teamTag) const;
  engine::Ref<PlayerBase> Other(const PlayerBase& player) const;

 protected:
  engine::Signal<PlayerBase&, const HitBallParams&> onStroke_;
  engine::Signal<engine::Vector3, HitObjectTag> onContact_;
  engine::Signal<const AwardPointParams&> onPoint_;
  engine::Signal<bool> onGameWon_;
  // Creates and binds the ball (Init's first step).
  void CreateBall();
  void AddPlayer(engine::Ref<PlayerBase> player, int tableSide);
};

}  // namespace firstgen
