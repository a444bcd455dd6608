#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "match/setup/MatchParameters.h"
#include "multiplayer/match/DisconnectHandlerDelegate.h"
#include "multiplayer/match/RematchStatus.h"
#include "multiplayer/network/MatchMessages.h"
#include "multiplayer/network/ZbNetworkDeserializer.h"
#include "tools/firstgen/MatchController.h"

class DisconnectHandler;
class ZbNetwork;

namespace firstgen {

class HumanPlayer;
class RemotePlayer;

// A first-generation match against another phone. Both phones play the whole match; the local
// human is team 0 on side -1 and the peer's human is the RemotePlayer, team 1 on side +1 (the
// peer's positions and shots are mirrored into local space). A serve starts only through the
// handshake: the server's phone asks (StartServe), the other shows the remote toss and answers
// (StartServeRecived), and only then does the server's own toss begin. Each phone referees the
// balls its remote player struck and sends the score after each point it awards; a score
// received replaces the local one. The human's position goes out 15 times a second and each of
// its strokes once, with the flight slowed or sped up by the pings (OnlineLagRules).
//
// Everything the peer sends is checked before use: a message with a value that is not finite, a
// tag out of range or a score the rules cannot reach is dropped; positions and shot values are
// held to the arena and to bands a stroke can have.
//
// The facade and the match parameters are the ones in use when the match began, so that two
// matches can run side by side in one process (the tests).
class MultiplayerMatchController : public MatchController,
                                   public ZbNetworkDeserializer,
                                   public DisconnectHandlerDelegate {
 public:
  static constexpr const char* kTypeName = "MultiplayerMatchController";
  static constexpr float kServeTimeoutSeconds = 15.0f;

  engine::Ref<DisconnectHandler> disconnectHandler;
  float timeTillRacketUpdate = 0.0f;
  float racketUpdateDelay = 0.06666667f;  // 15 position messages a second
  MRemotePosInfo lastReceivedRacketPos;
  float serveDuration = 0.0f;
  RematchStatus myRematchStatus = RematchStatus::Unknown;
  RematchStatus opponentRematchStatus = RematchStatus::Unknown;
  float realTimeWhenMatchStarted = 0.0f;
  bool receivedInitialGameSync = false;
  bool startedGame = false;
  float timeBeforeSendSync = 0.0f;
  // What went out and came in, by message kind, and what was refused (tests read them).
  std::array<int, 17> sentKinds{};
  std::array<int, 17> receivedKinds{};
  int droppedMessages = 0;
  // Loads the same match again for a rematch; the default opens the first-generation scene.
  std::function<void()> reloadMatch;
  int rematchLoads = 0;

  ZbNetwork& network() const;
  MatchParameters::MatchParams& params() const;
  engine::Ref<HumanPlayer> human() const;
  engine::Ref<RemotePlayer> remote() const;
  engine::Ref<PlayerBase> servingPlayer() const;

  // The player's team tag; -1 for none.
  static int TagForPlayer(const PlayerBase* player);
  int RemoteToLocalPlayerTag(int tag) const;
  engine::Ref<PlayerBase> PlayerFromRemoteTag(int tag) const;
  static engine::Vector3 RemoteToLocalPos(engine::Vector3 p) { return {-p.x, p.y, -p.z}; }
  // Every player lets go; the ball is out of play, its plan stopped, held still at the origin.
  void RemoveBallFromGame();

  void Init(engine::Ref<GameStartScript> start, engine::Ref<MatchUI> matchUi,
            engine::Ref<SingleTableTennis> rules) override;
  void StartGame() override;
  void StartServe(engine::Ref<PlayerBase> server) override;
  void OnPlayerHitBall(PlayerBase& hitter, const HitBallParams& shot) override;
  void OnBallHitObject(engine::Vector3 position, HitObjectTag tag) override;
  void AwardPoint(const AwardPointParams& point) override;
  void OnGameWon(bool isPlayerWinner) override;
  void OnGameWonComplete() override;
  void MatchInterfaceOnSendMessage(const std::string& message) override { SendPresetMessage(message); }
  void MatchInterfaceOnRematch() override;
  void MatchInterfaceOnPause() override {}
  void MatchInterfaceOnResume(bool /*exit*/) override { OnGameWonComplete(); }

  void Deserialize(int32_t kind, ZbNetwork& network) override;

  bool isGameRunning() override { return !gameDone; }
  void OnGameShouldFinishBecauseOfDisconnect(bool currentPlayerForfeited, const std::string& message) override;
  void OnDisconnect() override;
  void OnReconnect(bool currentPlayerWasWaiting) override;
  void UpdateWaitingTime(float seconds) override;
  void StopShowingWaitingTime() override;
  void SendResumeOffer() override;
  void ContinueWithoutPoint() override;

  void SendPresetMessage(const std::string& message);
  void SendRematchRequest();
  void onRematch(bool success);
  bool HasOpponentDeclinedRematch() const { return opponentRematchStatus == RematchStatus::Declined; }
  void SetUpRematchButtons(bool isPlayerWinner);

  // The peer's messages, checked and mirrored.
  void OnRemoteStartServe();
  void OnRemoteStartServeReceived();
  void OnRemoteHitBall(MHitBall message);
  void OnRemoteSync(MGameScoreSync record);
  void OnRemoteRacketPos(MRemotePosInfo message);
  void OnOpponentAcceptRematch(const MRematchAccept& message);
  void OnOpponentDeclineRematch();
  void OnRemotePresetMessage(const MPresetMessage& message);

  // Why the rules could not have reached this score record (sender's tags); empty when they can.
  std::string ScoreSyncProblem(const MGameScoreSync& record) const;
  // Holds a peer's stroke to values a stroke can have; false for a value that is not finite.
  static bool TakeShot(MHitBall& message);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SendHeaderOnly(int32_t kind);
  void Count(std::array<int, 17>& counts, int32_t kind);
  void SendPosition();
  void StartRematch();
  std::string RoomName() const;

  std::shared_ptr<ZbNetwork> network_;
  std::shared_ptr<MatchParameters::MatchParams> params_;
  engine::ScopedConnection networkEvent_;
  bool ended_ = false;
  // Scratch records, kept so that no message allocates once warm.
  MHitBall hitBall_;
  MRemotePosInfo position_;
  MGameScoreSync scoreSync_;
  MGameScoreSync resumeOffer_;
  MPresetMessage preset_;
  MRematchAccept rematch_;
};

}  // namespace firstgen
