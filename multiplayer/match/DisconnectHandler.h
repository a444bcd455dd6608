#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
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
// every frame until it is accepted.
//
// The watch begins once the opponent has been seen in the room: a match scene opened without a
// peer waits in its start sync instead of counting a disconnect.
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

  // The room service's reports of the support room.
  void OnJoinedLobby() override;
  void OnCreatedRoom() override;
  void OnCreateRoomFailed(RoomError cause) override;
  void OnJoinRoomFailed(RoomError cause) override;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  ZbNetwork& network();
  engine::Routine DoCreateRoom();

  std::shared_ptr<ZbNetwork> network_;
  // The connect was refused (the disconnect before it not through yet): asked again each frame.
  bool connectPending_ = false;
  RoomServiceClient* listenedClient_ = nullptr;
};
