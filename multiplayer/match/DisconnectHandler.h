#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "match/rules/MGameScoreSync.h"
#include "multiplayer/network/RoomServiceClient.h"

class DisconnectHandlerDelegate;
class ZbNetwork;
class ZbNetworkRoomService;

// Watches the room of an online match. When the opponent is gone it waits waitingTime + 1.5 s
// real time for it to come back, showing the countdown; when the local app is paused it leaves
// the room and on resume tries to come back within waitingTime. Both phones meet again in the
// support room named in the intro (a fresh random GUID, at most two players, in no lobby, so
// only the peer that got the name can meet there). Each side's exits are counted once per
// absence; more than maxExits(), or staying away too long, forfeits. The match controller, its
// delegate, carries the decisions out.
//
// A connect that the room service refuses (its disconnect is not through yet) is asked again
// every frame until it is accepted; one that fails is tried again a second later.
//
// The watch begins once the opponent has been seen in the room: a match scene opened without a
// peer waits in its start sync instead of counting a disconnect.
//
// The two sides settle one result. This side's own connection lost (the room service reports it,
// or the room empties while the client is no longer connected) counts as this side leaving, not
// as the opponent leaving. A side that left never wins by the other's absence: back in the support
// room it offers to go on (SendResumeOffer) and goes on only when the peer answers: the waiting
// side's score with its point, or, when both were away, the offer of the support room's creator;
// without an answer within waitingTime + 1.5 s of leaving it forfeits. A waiting side drops what
// the peer sends before it has seen the peer back (it gives the point then), and a side that has
// gone on drops a late offer. A finished match takes no score.
class DisconnectHandler : public engine::Component, private RoomServiceListener {
 public:
  enum class MultiplayerState {
    BothConnected = 0,
    WaitingForOpponent = 1,
    NeetToConnect = 2,
    RoomCreator = 3,
    RoomJoin = 4
  };

  float waitingTime = 15.0f;
  MultiplayerState state = MultiplayerState::BothConnected;
  float timeWaitingForForOpponent = 0;  // declared; nothing uses it
  bool exitedCurrently = false;
  float realTimeWhenReturned = 0;
  float realTimeWhenFirstExited = 0;
  int exits = 0;
  int opponentExits = 0;
  bool hasExitedInThisChain = false;
  bool hasOpponentExitedInThisChain = false;
  bool hasSeenOpponent = false;
  DisconnectHandlerDelegate* myDelegate = nullptr;  // the match controller, a component of the same scene
  std::string supportRoomNameGUID;

  // Exits of one match after which a reconnect is still tried (the configuration's maxDisconnects).
  static int maxExits();
  // A new support room name: the application name and a fresh random GUID.
  static std::string NewSupportRoomName(const std::string& appName);
  bool isConnectionOk() const { return state == MultiplayerState::BothConnected; }

  void Init(DisconnectHandlerDelegate* delegate, std::string supportRoomName);
  // The local app leaves (paused, or the display's stop control).
  void StopServer();
  // The local app comes back (resumed, or the display's start control).
  void ReconnectToServer();

  // A score sync of the peer (already checked for sense): whether the match takes it.
  bool TakeScoreSync(const MGameScoreSync& sync);
  // The offer of a side that was away: no point winner, the disconnect flag.
  static bool IsResumeOffer(const MGameScoreSync& sync) { return sync.isDisconnect && sync.playerTagThatWonPoint < 0; }

  // The room service's reports of the support room and of this side's connection.
  void OnJoinedLobby() override;
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(RoomError cause) override;
  void OnJoinRoomFailed(RoomError cause) override;
  void OnConnectionFail() override;
  void OnFailedToConnect(RoomError cause) override;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  ZbNetwork& network();
  engine::Routine DoCreateRoom();
  // This side's connection is gone: it has left, unless it is the one waiting.
  void LoseOwnConnection();
  // Both sides are in the match again.
  void Resume(bool waited);
  void Forfeit(const std::string& msg);
  // Connects when due; a refused connect is asked again at the next frame.
  void Reconnect();

  std::shared_ptr<ZbNetwork> network_;
  // When the next connect is due (real time); below 0 none is.
  float reconnectAt_ = -1;
  // The local app is paused: its return is decided when it resumes.
  bool paused_ = false;
  // This side, away, has offered to go on since it met the peer.
  bool offerSent_ = false;
  RoomServiceClient* listenedClient_ = nullptr;
};
