#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Signal.h"
#include "matchscene/TableTennisMatchController.h"
#include "multiplayer/match/DisconnectHandlerDelegate.h"
#include "multiplayer/match/RematchStatus.h"
#include "multiplayer/network/MStartSwipe.h"
#include "multiplayer/network/MatchMessages.h"
#include "multiplayer/network/StandardDeserializer.h"
#include "multiplayer/network/ZbNetworkDeserializer.h"

class ConnectionSpeedIndicatorController;
class DisconnectHandler;
class PhysicsBall;
class RemotePlayerMessageHandlers;
class ZbNetwork;

// The match controller of an online match. Both phones play the whole match: entry 0 of the
// players is the local human, entry 1 the remote player that does what the peer's messages say.
// It keeps the two copies in step: a start sync (the first serve waits for both versus intros), a
// serve handshake (a serve starts only when both phones agree whose it is), the human's position
// 15 times a second and one message per shot, swing and serve toss, the lag rules on the game time
// scale (OnlineLagRules), a split referee (each phone judges the balls the remote player hit and
// sends the score; the last score received replaces the local one), serve time-outs and the chat.
//
// Everything the peer sends is checked before use (PeerValues; score syncs by the game type's
// ScoreSyncProblem); a position message older than the last kept one is dropped.
//
// At the end the result screen offers a rematch that both players must accept; the player who
// answers second starts it, the first server swapped. Closing the result screen declines and
// goes back to the multiplayer menu.
//
// The leaderboard report and both players' places on the result screen are built; the back key
// is not (the display opens the pause dialog on it).
class TableTennisMultiplayerMatchController : public TableTennisMatchController,
                                              public ZbNetworkDeserializer,
                                              public DisconnectHandlerDelegate {
 public:
  static constexpr float kServeTimeoutSeconds = 15.0f;

  StandardDeserializer standardDeserializer;  // made with the controller; not used by it
  engine::Ref<DisconnectHandler> disconnectHandler;
  float timeTillRacketUpdate = 0;
  float racketUpdateDelay = 0.06666667f;  // 1/15 s between position messages
  MRemotePosInfo lastReceivedRemotePosInfo;
  bool hasReceivedRemotePosInfo = false;
  float serveDuration = 0;  // game seconds since the current serve started
  RematchStatus myRematchStatus = RematchStatus::Unknown;
  RematchStatus opponentRematchStatus = RematchStatus::Unknown;
  float realTimeWhenMatchStarted = 0;
  bool receivedInitialGameSync = false;
  bool hasFinishedGameInit = false;  // the local versus intro is over
  bool startedGame = false;          // both phones are in the match
  bool canSendInitGameSync = false;  // the local side may send its start sync
  bool canStartServeRemote = false;  // one of the two conditions of the remote serve is met
  float timeBeforeSendSync = 0;
  // Counts of what went out and came in, by message kind (tests and the benchmark read them).
  std::array<int, 17> sentKinds{};
  std::array<int, 17> receivedKinds{};
  int droppedMessages = 0;
  // Raised with each message's kind as it is sent (true) or read (false).
  engine::Sink<int32_t, bool> traffic() { return traffic_.sink(); }
  // Raised with every chat line received (after the display has shown it).
  engine::Sink<const std::string&> chatReceived() { return chatReceived_.sink(); }

  void AllowInitGameSync() override { canSendInitGameSync = true; }

  ZbNetwork& network() const;
  PlayerRef human() { return GetPlayer(0); }
  PlayerRef remotePlayer() { return GetPlayer(1); }
  // The remote player's message interface; null when player 1 is not a remote player.
  RemotePlayerMessageHandlers* remote();
  // The first player in its serve, or none.
  PlayerRef servingPlayer();

  // (tag + 1) mod the number of players.
  int RemoteToLocalPlayerTag(int tag) const;
  PlayerRef PlayerFromRemoteTag(int tag);
  // The player's team tag; -1 for none.
  static int TagForPlayer(const TableTennisPlayerBase* player);

  void Init(engine::Ref<TableTennisGameStartScript> starter, engine::Ref<MatchUI> ui,
            engine::Ref<TableTennisGameTypeBase> gameType) override;
  void OnMissedServe() override;
  PlayerRef CreateOpponentPlayer(int tableSide, bool canAlwaysHit) override;
  void StartGame() override;
  void StartServe(TableTennisPlayerBase& player) override;
  void OnPlayerHitBall(TableTennisPlayerBase& player, const HitBallParams& hitBallParams) override;
  void OnPlayerHitBall(TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight& hitBallParams) override;
  void OnBallHitObject(MatchBall& ball, const engine::Vector3& pos, const engine::Vector3& vel,
                       HitObjectTag hitObjectTag) override;
  // A point judged here: the score goes to the peer.
  void SharePoint(const AwardPointParams& point) override;
  // The settled score goes to the peer.
  void ShareSettledPoint(const AwardPointParams& point) override;
  void OnHitPlanAdded(const SwipeToHitParams& swipeParams) override;
  void OnStartServeToss() override;
  void OnPause() override;
  void OnSendMessage(const std::string& message) override;

  // One message of the peer.
  void Deserialize(int32_t kind, ZbNetwork& network) override;

  bool isGameRunning() override { return !gameDone; }
  // The same as OnMultiplayerGameWon(isPlayerWinner, true).
  void OnGameWon(bool isPlayerWinner) override;
  void MarkGameDone() override;
  void OnMultiplayerGameWon(bool isPlayerWinner, bool shouldUpdateLeaderboards) override;
  // What the last OnMultiplayerGameWon was told; unset before the match ends.
  bool hasEnded() const { return ended_; }
  bool endedWithWin() const { return endedWithWin_; }
  bool endedWithLeaderboardUpdate() const { return endedWithLeaderboardUpdate_; }

  // Reports the rating and the coins won to the leaderboard, or skips it (a rematch, a room that
  // does not report, one account on both sides); onComplete runs in both cases.
  void UpdateLeaderboards(int coins, std::function<void()> onComplete);
  // The result screen's two leaderboard places, with the places gained since the cached ones.
  void RefreshLeads();
  // Reports sent to the leaderboard by this match (tests read it).
  int leaderboardReports() const { return leaderboardReports_; }

  // The result screen's rematch button.
  void OnRematch() override;
  // Shows the rematch button for the opponent's answer; a player who cannot pay the next fee
  // declines at once.
  void SetUpRematchButtons();
  void SendRematchRequest();
  void OnOpponentAcceptRematch(const MRematchAccept& msg);
  void OnOpponentDeclineRematch();
  bool HasOpponentDeclinedRematch() const { return opponentRematchStatus == RematchStatus::Declined; }
  // The same opponent and room again, the first server swapped.
  void LoadRematch();
  // Declines, leaves the room and goes back to the multiplayer menu.
  void OnGameWonComplete() override;
  void OnGameShouldFinishBecauseOfDisconnect(bool currentPlayerForfeited, const std::string& msg) override;
  void OnDisconnect() override;
  void OnReconnect(bool currentPlayerWasWaiting) override;
  void UpdateWaitingTime(float timeRemaining) override;
  void StopShowingWaitingTime() override;
  void SendResumeOffer() override;
  void ContinueWithoutPoint() override;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The handlers of the peer's messages.
  void OnRemotePosInfoUpdate(const MRemotePosInfo& msg);
  void OnRemoteStartServe();
  void OnRemoteStartServeReceived();
  void OnRemoteHitBall(MHitBall msg);
  void OnRemoteHitBallPhysics(MHitBallAvatar msg);
  void OnOpponentStartSwipe(const MStartSwipe& msg);
  void OnOpponentStartServeToss(const MStartServeToss& msg);
  void OnRemoteSync(MGameScoreSync sync);
  void OnRemotePresetMessage(const MPresetMessage& msg);
  void SendPresetMessage(const std::string& message);

  // The physics ball of the match, or null (a test's scripted ball).
  PhysicsBall* physicsBall() const;
  // The local ball's frame-rate scale (1 without a physics ball).
  float localFrameRateScale() const;

 protected:
  int ResultWinnings(bool isPlayerWinner) const override;

 private:
  engine::Signal<int32_t, bool> traffic_;
  engine::Signal<const std::string&> chatReceived_;
  void SendHeaderOnly(int32_t kind);
  void CountSent(int32_t kind);
  void SendPosition();
  void UpdateServeTimer();
  void UpdateStartSync();
  // Every player lets go of the ball; the ball is out of play at the origin.
  void TakeBallOutOfGame();
  // BallRemovedFromGame on every player.
  void ApplyLocalShotLagRule();
  void UpdateConnectionIndicator();
  // The HUD's connection indicator, looked up once; null without one.
  ConnectionSpeedIndicatorController* connectionIndicator();

  engine::ScopedConnection networkEvent_;
  bool ended_ = false;
  int leaderboardReports_ = 0;
  bool rematchLoading_ = false;
  bool endedWithWin_ = false;
  bool endedWithLeaderboardUpdate_ = false;
  float lastPositionRealTime_ = -1.0f;
  float lastPositionReceivedAt_ = -1.0f;
  bool silenceShown_ = false;   // the worst band shows for a silent peer
  bool serveTimeShown_ = true;  // a serve timer may be drawn
  engine::Ref<ConnectionSpeedIndicatorController> indicator_;
  PlayerRef remoteOf_;  // the player remoteHandlers_ was cast from
  RemotePlayerMessageHandlers* remoteHandlers_ = nullptr;
  // Scratch records, kept so that no message allocates once warm.
  MHitBall hitBall_;
  MHitBallAvatar hitBallAvatar_;
  MStartSwipe startSwipe_;
  MStartSwipe peerSwipe_;
  MStartServeToss serveToss_;
  MGameScoreSync scoreSync_;
  MGameScoreSync resumeOffer_;
  MPresetMessage preset_;
  MRematchAccept rematch_;
};
