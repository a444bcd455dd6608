#include "multiplayer/match/DisconnectHandler.h"

#include <algorithm>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "multiplayer/match/DisconnectHandlerDelegate.h"
#include "multiplayer/network/ZbNetwork.h"
#include "multiplayer/network/ZbNetworkRoomService.h"
#include "platform/ZbSupportMenu.h"
#include "save/store/ZbUID.h"

namespace {
float Now() { return engine::Time::realtimeSinceStartup(); }

const char* StateName(DisconnectHandler::MultiplayerState s) {
  switch (s) {
    case DisconnectHandler::MultiplayerState::BothConnected: return "BothConnected";
    case DisconnectHandler::MultiplayerState::WaitingForOpponent: return "WaitingForOpponent";
    case DisconnectHandler::MultiplayerState::NeetToConnect: return "NeetToConnect";
    case DisconnectHandler::MultiplayerState::RoomCreator: return "RoomCreator";
    case DisconnectHandler::MultiplayerState::RoomJoin: return "RoomJoin";
  }
  return "Unknown";
}
}  // namespace

int DisconnectHandler::maxExits() { return ConfigBase::instance().maxDisconnects; }

std::string DisconnectHandler::NewSupportRoomName(const std::string& appName) {
  return appName + "-" + ZbUID::NewGuid();
}

ZbNetwork& DisconnectHandler::network() {
  if (!network_) {
    ZbNetwork::instance();
    network_ = engine::Services::Find<ZbNetwork>();
  }
  return network_ ? *network_ : ZbNetwork::instance();
}

void DisconnectHandler::Awake() {
  if (RoomServiceClient* client = network().roomClient()) {
    listenedClient_ = client;
    listenedClient_->AddListener(this);
  }
}

void DisconnectHandler::OnDestroy() {
  if (listenedClient_ != nullptr) listenedClient_->RemoveListener(this);
  listenedClient_ = nullptr;
}

void DisconnectHandler::Init(DisconnectHandlerDelegate* delegate, std::string supportRoomName) {
  myDelegate = delegate;
  supportRoomNameGUID = std::move(supportRoomName);
  hasExitedInThisChain = false;
  hasOpponentExitedInThisChain = false;
  engine::Log::Info("Support room " + supportRoomNameGUID);
}

void DisconnectHandler::Update() {
  if (myDelegate == nullptr || !myDelegate->isGameRunning()) return;
  const int others = network().ConnectedPlayers();
  const float now = Now();
  if (state == MultiplayerState::BothConnected) {
    if (others > 0) {
      hasSeenOpponent = true;
      return;
    }
    if (!hasSeenOpponent) return;
    myDelegate->OnDisconnect();
    if (!ZbSupportMenu::instance().isNetworkConnected()) return;
    realTimeWhenFirstExited = now;
    hasOpponentExitedInThisChain = true;
    ++opponentExits;
    engine::Log::Info("opponent disconnects: " + std::to_string(opponentExits));
    if (opponentExits <= maxExits()) {
      state = MultiplayerState::WaitingForOpponent;
      network().StopServer();
      // A connect right after the disconnect may be refused until the disconnect is through.
      connectPending_ = !network().Start(ConfigBase::instance().GetMatchServerAppName());
    } else {
      myDelegate->StopShowingWaitingTime();
      myDelegate->OnGameShouldFinishBecauseOfDisconnect(false, "You win! Opponent forfeited!");
    }
    return;
  }
  if (others > 0) {
    connectPending_ = false;
    myDelegate->StopShowingWaitingTime();
    myDelegate->OnReconnect(!hasExitedInThisChain);
    exitedCurrently = false;
    state = MultiplayerState::BothConnected;
    hasExitedInThisChain = false;
    hasOpponentExitedInThisChain = false;
    return;
  }
  if (connectPending_) connectPending_ = !network().Start(ConfigBase::instance().GetMatchServerAppName());
  if (exitedCurrently) return;
  const float away = now - realTimeWhenFirstExited;
  myDelegate->UpdateWaitingTime(std::max(waitingTime + 1.5f - away, 0.0f));
  if (away > waitingTime + 1.5f) {
    myDelegate->StopShowingWaitingTime();
    myDelegate->OnGameShouldFinishBecauseOfDisconnect(false, "Opponent timed out!");
  }
}

void DisconnectHandler::StopServer() {
  engine::Log::Info("STOP SERVER");
  if (state == MultiplayerState::BothConnected) realTimeWhenFirstExited = Now();
  network().StopServer();
  state = MultiplayerState::NeetToConnect;
  if (myDelegate != nullptr) myDelegate->OnDisconnect();
  exitedCurrently = true;
  if (!hasExitedInThisChain) ++exits;
  hasExitedInThisChain = true;
}

void DisconnectHandler::ReconnectToServer() {
  realTimeWhenReturned = Now();
  if (realTimeWhenReturned - realTimeWhenFirstExited <= waitingTime && exits <= maxExits()) {
    connectPending_ = !network().Start(ConfigBase::instance().GetMatchServerAppName());
    return;
  }
  if (myDelegate != nullptr) {
    myDelegate->StopShowingWaitingTime();
    myDelegate->OnGameShouldFinishBecauseOfDisconnect(true, exits > maxExits()
                                                                ? "Too many disconnects! You forfeited the match."
                                                                : "Disconnected! You forfeit the match!");
  }
  network().StopServer();
}

void DisconnectHandler::OnApplicationPause(bool paused) {
  if (myDelegate == nullptr || !myDelegate->isGameRunning()) return;
  if (paused) {
    StopServer();
  } else {
    ReconnectToServer();
  }
}

void DisconnectHandler::OnJoinedLobby() {
  if (state == MultiplayerState::BothConnected) return;
  engine::Log::Info(std::string("Joined Lobby ") + StateName(state) + " " + supportRoomNameGUID);
  StartCoroutine(DoCreateRoom());
}

engine::Routine DisconnectHandler::DoCreateRoom() {
  while (!network().CreateRoom(supportRoomNameGUID, "", 2, false)) {
    float waited = 0;
    while (waited < 0.5f) {
      co_await engine::NextFrame{};
      waited += engine::Time::unscaledDeltaTime();
    }
  }
}

void DisconnectHandler::OnCreatedRoom() {
  if (state == MultiplayerState::BothConnected) return;
  engine::Log::Info("Created Room");
  exitedCurrently = false;
  state = MultiplayerState::RoomCreator;
  hasOpponentExitedInThisChain = true;
}

void DisconnectHandler::OnCreateRoomFailed(RoomError /*cause*/) {
  if (state == MultiplayerState::BothConnected) return;
  engine::Log::Info("Create Room Failed " + supportRoomNameGUID);
  state = MultiplayerState::RoomJoin;
  network().JoinRoom(supportRoomNameGUID);
}

void DisconnectHandler::OnJoinRoomFailed(RoomError /*cause*/) {
  if (state == MultiplayerState::BothConnected) return;
  engine::Log::Info("Join Room Failed ");
  OnJoinedLobby();
}
