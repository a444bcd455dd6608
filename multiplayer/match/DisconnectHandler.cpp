/*
 * Carries a running match over a lost connection, and ends it when a side stays away too long or
 * leaves too often. Update drives the states: it notices a missing peer or a lost connection of
 * its own, retries the connect and watches the time limit. The room callbacks bring both sides
 * together in the support room, where one creates it and the other joins. Resume then returns to
 * BothConnected, reached from Update on the side that waited and from TakeScoreSync on the side
 * that was away. Init has to supply the delegate first, since Update does nothing without it.
 */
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

// Both sides need the same name, because one creates the room and the other joins it by that name.
std::string DisconnectHandler::NewSupportRoomName(const std::string& appName) {
  return appName + "-" + ZbUID::NewGuid();
}

// Keeps the network found through Services and looks again while network_ is empty; if Services
// has none, it answers instance().
ZbNetwork& DisconnectHandler::network() {
  if (!network_) {
    ZbNetwork::instance();
    network_ = engine::Services::Find<ZbNetwork>();
  }
  return network_ ? *network_ : ZbNetwork::instance();
}

void DisconnectHandler::Awake() {
  if (RoomServiceClient* client = network().roomClient()) {
    // The client is remembered so that OnDestroy unregisters from the same one.
    listenedClient_ = client;
    listenedClient_->AddListener(this);
  }
}

void DisconnectHandler::OnDestroy() {
  if (listenedClient_ != nullptr) listenedClient_->RemoveListener(this);
  listenedClient_ = nullptr;
}

// Resets the flags of the current absence but leaves exits and opponentExits as they are.
void DisconnectHandler::Init(DisconnectHandlerDelegate* delegate, std::string supportRoomName) {
  myDelegate = delegate;
  supportRoomNameGUID = std::move(supportRoomName);
  hasExitedInThisChain = false;
  hasOpponentExitedInThisChain = false;
  engine::Log::Info("Support room " + supportRoomNameGUID);
}

namespace {
// The waiting side waits this much longer than the returning one has; a side that left waits as
// long for the peer's answer.
constexpr float kWaitingMargin = 1.5f;
// A connect that failed is tried again after this.
constexpr float kReconnectDelay = 1.0f;
}  // namespace

void DisconnectHandler::Update() {
  if (myDelegate == nullptr || !myDelegate->isGameRunning()) return;
  const int others = network().ConnectedPlayers();
  const float now = Now();
  if (state == MultiplayerState::BothConnected) {
    if (others > 0) {
      hasSeenOpponent = true;
      return;
    }
    // A room that is empty because the opponent has not arrived yet is not a disconnect.
    if (!hasSeenOpponent) return;
    // An empty room with this side's connection gone is this side's absence.
    if (!network().isReady()) {
      LoseOwnConnection();
      return;
    }
    myDelegate->OnDisconnect();
    // With no network on this device the absence is not counted against the opponent; the state
    // stays BothConnected and the next frame checks again.
    if (!ZbSupportMenu::instance().isNetworkConnected()) return;
    realTimeWhenFirstExited = now;
    hasOpponentExitedInThisChain = true;
    ++opponentExits;
    engine::Log::Info("opponent disconnects: " + std::to_string(opponentExits));
    // With a maximum of 3, the third disconnect still starts a wait and the fourth wins the match.
    if (opponentExits <= maxExits()) {
      state = MultiplayerState::WaitingForOpponent;
      network().StopServer();
      // A connect right after the disconnect may be refused until the disconnect is through.
      reconnectAt_ = now;
      Reconnect();
    } else {
      myDelegate->StopShowingWaitingTime();
      myDelegate->OnGameShouldFinishBecauseOfDisconnect(false, "You win! Opponent forfeited!");
    }
    return;
  }
  // Runs each frame while not BothConnected, and does nothing until an attempt is due.
  Reconnect();
  if (!hasExitedInThisChain) {
    if (others > 0) {
      Resume(true);
      return;
    }
    if (exitedCurrently) return;
    const float away = now - realTimeWhenFirstExited;
    // With a waitingTime of 10, four seconds away shows 7.5 left, and the match ends once 11.5
    // have passed.
    myDelegate->UpdateWaitingTime(std::max(waitingTime + kWaitingMargin - away, 0.0f));
    if (away > waitingTime + kWaitingMargin) {
      myDelegate->StopShowingWaitingTime();
      myDelegate->OnGameShouldFinishBecauseOfDisconnect(false, "Opponent timed out!");
    }
    return;
  }
  // This side was away: it offers to go on once the peer is there, and waits for the answer.
  if (others > 0) {
    if (!offerSent_) {
      offerSent_ = true;
      engine::Log::Info("Back with the opponent: offering to go on");
      myDelegate->SendResumeOffer();
    }
  } else {
    // The peer is gone again, so a new offer is due when it returns.
    offerSent_ = false;
  }
  // A paused side does not forfeit here; ReconnectToServer judges the absence when it comes back.
  if (paused_) return;
  if (now - realTimeWhenFirstExited > waitingTime + kWaitingMargin) Forfeit("Disconnected! You forfeit the match!");
}

void DisconnectHandler::Reconnect() {
  // A negative reconnectAt_ means that no attempt is wanted.
  if (reconnectAt_ < 0 || Now() < reconnectAt_) return;
  // A start that is refused stays due, so the next frame tries again.
  reconnectAt_ = network().Start(ConfigBase::instance().GetMatchServerAppName()) ? -1.0f : Now();
}

// Answers whether the score in the sync stands on this side. An offer is not taken while both are
// connected, and a side that only waited takes no score at all.
bool DisconnectHandler::TakeScoreSync(const MGameScoreSync& sync) {
  if (myDelegate == nullptr || !myDelegate->isGameRunning()) return false;
  const bool offer = IsResumeOffer(sync);
  if (state == MultiplayerState::BothConnected) return !offer;
  // Waiting: the point is given when the peer is seen back, and that score stands.
  if (!hasExitedInThisChain) return false;
  // The sync can arrive before Update has seen the peer, so the offer goes out here if it has not
  // yet. This has to precede Resume, which clears offerSent_.
  if (!offerSent_) {
    offerSent_ = true;
    myDelegate->SendResumeOffer();
  }
  if (!offer) {
    engine::Log::Info("The waiting opponent goes on");
    Resume(false);
    return true;
  }
  // Both were away: the support room's creator's score stands on both sides.
  const bool creator = state == MultiplayerState::RoomCreator;
  engine::Log::Info(std::string("Both were away: going on with the ") + (creator ? "own" : "opponent's") + " score");
  // Resume sets the state to BothConnected, so creator had to be read before it.
  Resume(false);
  if (!creator) return true;
  myDelegate->ContinueWithoutPoint();
  return false;
}

// waited is true on the side that stayed and false on the one that was away. The exit counts are
// not reset, so maxExits() limits the disconnects across resumes.
void DisconnectHandler::Resume(bool waited) {
  reconnectAt_ = -1;
  paused_ = false;
  offerSent_ = false;
  myDelegate->StopShowingWaitingTime();
  myDelegate->OnReconnect(waited);
  exitedCurrently = false;
  state = MultiplayerState::BothConnected;
  hasExitedInThisChain = false;
  hasOpponentExitedInThisChain = false;
}

// Ends the match as this side's loss, and clears reconnectAt_ first so that no further connect
// follows.
void DisconnectHandler::Forfeit(const std::string& msg) {
  reconnectAt_ = -1;
  myDelegate->StopShowingWaitingTime();
  myDelegate->OnGameShouldFinishBecauseOfDisconnect(true, msg);
  network().StopServer();
}

// Reached from Update and from OnConnectionFail. A side that was waiting only reconnects, while
// any other loss marks this side as the one that left.
void DisconnectHandler::LoseOwnConnection() {
  if (myDelegate == nullptr || !myDelegate->isGameRunning()) return;
  engine::Log::Info("Own room connection lost");
  const float now = Now();
  if (state != MultiplayerState::BothConnected && !hasExitedInThisChain) {
    // The waiting side stays the one waiting: it connects again and goes on counting down.
    reconnectAt_ = now;
    return;
  }
  if (state == MultiplayerState::BothConnected) {
    // The clock starts only at the first loss; losing the connection again while away does not
    // extend the time limit.
    realTimeWhenFirstExited = now;
    myDelegate->OnDisconnect();
    // The delegate may have ended the game in OnDisconnect.
    if (!myDelegate->isGameRunning()) return;
  }
  state = MultiplayerState::NeetToConnect;
  exitedCurrently = true;
  offerSent_ = false;
  // Repeated losses within one absence count as a single exit.
  if (!hasExitedInThisChain) ++exits;
  hasExitedInThisChain = true;
  if (exits > maxExits()) {
    Forfeit("Too many disconnects! You forfeited the match.");
    return;
  }
  reconnectAt_ = now;
  Reconnect();
}

void DisconnectHandler::OnConnectionFail() { LoseOwnConnection(); }

void DisconnectHandler::OnFailedToConnect(RoomError /*cause*/) {
  if (myDelegate == nullptr || !myDelegate->isGameRunning() || state == MultiplayerState::BothConnected) return;
  // Moves the next attempt back by the delay, so that failed connects are not repeated every
  // frame.
  reconnectAt_ = Now() + kReconnectDelay;
}

// Leaves on purpose when the application is paused, which counts as an exit like a lost
// connection. With reconnectAt_ cleared, no attempt runs until ReconnectToServer.
void DisconnectHandler::StopServer() {
  engine::Log::Info("STOP SERVER");
  // Has to come before the state changes; pausing during an absence keeps its original start time.
  if (state == MultiplayerState::BothConnected) realTimeWhenFirstExited = Now();
  network().StopServer();
  state = MultiplayerState::NeetToConnect;
  if (myDelegate != nullptr) myDelegate->OnDisconnect();
  exitedCurrently = true;
  paused_ = true;
  offerSent_ = false;
  reconnectAt_ = -1;
  if (!hasExitedInThisChain) ++exits;
  hasExitedInThisChain = true;
}

void DisconnectHandler::ReconnectToServer() {
  realTimeWhenReturned = Now();
  paused_ = false;
  // The returning side gets waitingTime without the margin: at a limit of 10, coming back after 10
  // seconds reconnects while the opponent still waits 1.5 more, and after 10.1 it forfeits.
  if (realTimeWhenReturned - realTimeWhenFirstExited <= waitingTime && exits <= maxExits()) {
    reconnectAt_ = realTimeWhenReturned;
    Reconnect();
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

// Each side tries to create the support room first; the outcome arrives in OnCreatedRoom or
// OnCreateRoomFailed.
void DisconnectHandler::OnJoinedLobby() {
  if (state == MultiplayerState::BothConnected) return;
  engine::Log::Info(std::string("Joined Lobby ") + StateName(state) + " " + supportRoomNameGUID);
  // One creation at a time (a connection lost again comes back to the lobby again).
  StopAllCoroutines();
  StartCoroutine(DoCreateRoom());
}

engine::Routine DisconnectHandler::DoCreateRoom() {
  // A request that is not accepted is repeated after about half a second, in unscaled time so that
  // a stopped game clock does not hold it up.
  while (!network().CreateRoom(supportRoomNameGUID, "", 2, false)) {
    float waited = 0;
    while (waited < 0.5f) {
      co_await engine::NextFrame{};
      waited += engine::Time::unscaledDeltaTime();
    }
  }
}

// hasExitedInThisChain stays as it is, so a creator that was away still has to wait for the peer's
// answer.
void DisconnectHandler::OnCreatedRoom() {
  if (state == MultiplayerState::BothConnected) return;
  engine::Log::Info("Created Room");
  exitedCurrently = false;
  state = MultiplayerState::RoomCreator;
  hasOpponentExitedInThisChain = true;
}

// A failed creation is taken to mean that the peer already made the room, so this side joins it.
void DisconnectHandler::OnCreateRoomFailed(RoomError /*cause*/) {
  if (state == MultiplayerState::BothConnected) return;
  engine::Log::Info("Create Room Failed " + supportRoomNameGUID);
  state = MultiplayerState::RoomJoin;
  network().JoinRoom(supportRoomNameGUID);
}

void DisconnectHandler::OnJoinRoomFailed(RoomError /*cause*/) {
  if (state == MultiplayerState::BothConnected) return;
  engine::Log::Info("Join Room Failed ");
  // Back to creating, so a side alternates between create and join until one of them works.
  OnJoinedLobby();
}
