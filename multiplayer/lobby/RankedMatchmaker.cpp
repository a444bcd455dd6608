/*
 * Searches for an opponent as a state machine that Update advances once per frame. wait_ names the
 * answer or pause being waited for and phase_ the stage reached; the room service's callbacks
 * mostly just set flags that Update reads later. A run goes through Restart, two lobby joins, a
 * series of Attempt and AfterAttempt, then Host, and NextRun leads back to Restart. Supervise
 * follows the waits and handles an opponent's arrival, the intro messages and an opponent who
 * leaves. Begin has to come first, since it registers the listener and loads the schedule.
 */
#include "multiplayer/lobby/RankedMatchmaker.h"

#include <array>
#include <vector>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "multiplayer/network/ZbNetwork.h"
#include "multiplayer/network/ZbNetworkRoomService.h"
#include "platform/Analytics.h"
#include "save/store/ZbUID.h"
#include "screens/navigation/NavigationManager.h"

namespace {

// Indexed by the numeric value of MultiplayerRoomType, so the order has to follow the enumeration.
// The names also become part of the room and lobby names.
constexpr std::array<const char*, 10> kRoomTypeNames = {"PeeWee", "Rookie", "Pro",     "AllStar", "Legend",
                                                        "King",   "Wizard", "Warrior", "Ninja",   "Training"};
constexpr int kRestartFrames = 20;

}  // namespace

std::string RankedMatchmaker::RoomTypeName(MultiplayerRoomType type) {
  // A negative value turns into a huge size_t, fails the bounds check and comes back as its
  // number, like a value past the end.
  const auto index = static_cast<size_t>(type);
  return index < kRoomTypeNames.size() ? kRoomTypeNames[index] : std::to_string(static_cast<int>(type));
}

std::string RankedMatchmaker::RoomName(MultiplayerRoomType type) {
  return ConfigBase::instance().GetMatchServerAppName() + RoomTypeName(type);
}

ZbNetwork& RankedMatchmaker::network() {
  return networkOverride_ != nullptr ? *networkOverride_ : ZbNetwork::instance();
}

RoomServiceClient* RankedMatchmaker::client() { return network().roomClient(); }

// A sent intro counts as connected even when the player count is back at 0, so the back key stays
// blocked until Supervise notices the departure and starts over.
bool RankedMatchmaker::isConnected() { return exchange.isHandShakeSent || network().ConnectedPlayers() > 0; }

void RankedMatchmaker::Step(const std::string& line) {
  engine::Log::Info(line);
  if (onStep) onStep(line);
}

void RankedMatchmaker::Status(const std::string& line) {
  if (onStatus) onStatus(line);
}

void RankedMatchmaker::Open() {
  lobbyTimer_ = 0;
  Begin();
}

void RankedMatchmaker::MatchLoading() {
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) {
    analytics->ReportMultiplayerLobbyMatchFound(RoomTypeName(roomType), lobbyTimer_);
    analytics->ReportLobbyComplete(true, RoomTypeName(roomType));
  }
}

void RankedMatchmaker::Leave() {
  Stop();
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) {
    analytics->ReportMultiplayerLobbyQuit(RoomTypeName(roomType), lobbyTimer_);
    analytics->ReportLobbyComplete(false, RoomTypeName(roomType));
  }
  if (onLeft) onLeft();
}

void RankedMatchmaker::Begin() {
  RoomServiceClient* current = client();
  // Begin can run many times on one client; comparing first keeps this object from being
  // registered twice.
  if (listened_ != current) {
    if (listened_ != nullptr) listened_->RemoveListener(this);
    listened_ = current;
    if (listened_ != nullptr) listened_->AddListener(this);
  }
  exchange.lobby = IntroExchange::Lobby::Ranked;
  exchange.roomType = roomType;
  exchange.supportRoomNameGUID = RoomName() + ZbUID::NewGuid();
  exchange.Reset();
  // Runs inside PollMessage, called from Supervise; the facade is looked up when the intro
  // arrives, not now.
  deserializer_.onIntro = [this](const MIntro& intro) { exchange.OnIntro(intro, network()); };
  setUpAgain_ = false;
  schedule_ = RankedConnectionDescription::instance() ? RankedConnectionDescription::instance()->GetDefault()
                                                      : RankedConnectionDescription::ConnectionDescription{};
  stepIndex_ = 0;
  repeats_ = 0;
  if (onSetUp) onSetUp();
  Status("Looking for a match...");
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) analytics->ReportMultiplayerEvent("OpenLobby");
  Restart();
}

void RankedMatchmaker::Stop() {
  network().StopServer();
  phase_ = Phase::Idle;
  wait_ = Wait::None;
}

void RankedMatchmaker::OnDestroy() {
  if (listened_ != nullptr) listened_->RemoveListener(this);
  listened_ = nullptr;
}

// The connection is stopped, then made again once the service reports it is down (20 frames at
// least).
void RankedMatchmaker::Restart() {
  // Supervise skips this phase, so until StartSearchStep a failure is noticed through setUpAgain_
  // alone.
  phase_ = Phase::Connecting;
  network().StopServer();
  joinedLobby_ = false;
  joinedRoomFailed_ = false;
  joinedSqlLobby_ = false;
  roomCreated_ = false;
  restartFrames_ = 0;
  wait_ = Wait::Restart;
}

void RankedMatchmaker::StartSearchStep() {
  step_ = schedule_.StepAt(stepIndex_);
  attempt_ = 0;
  phase_ = Phase::Searching;
  Attempt();
}

void RankedMatchmaker::Attempt() {
  const RankedConnectionDescription::SkillBand band = step_.Band(static_cast<float>(skillLevel), attempt_);
  const std::string filter = band.Filter();
  // Cleared before the request, so that a refusal left from an earlier attempt cannot end this
  // one.
  joinedRoomFailed_ = false;
  ++attempts_;
  Step("Filter: " + filter);
  if (network().JoinRandomRoomWithFilter(RoomName(), filter)) {
    wait_ = Wait::JoinAnswer;
    waited_ = 0;
    waitFor_ = step_.answerTimeout;
  } else {
    AfterAttempt();
  }
}

// Tries are counted from 0 and the limit is inclusive: with numConnectionTries 10, attempts 0 to
// 10 make eleven joins before Host. The connection is checked first, so an opponent who turned up
// just as the attempt timed out is kept.
void RankedMatchmaker::AfterAttempt() {
  ++attempt_;
  if (isConnected()) {
    phase_ = Phase::Introducing;
    wait_ = Wait::None;
    return;
  }
  if (attempt_ <= step_.numConnectionTries) {
    wait_ = Wait::BeforeAttempt;
    waited_ = 0;
    waitFor_ = step_.timeBetweenConnectTries;
    return;
  }
  Host();
}

void RankedMatchmaker::Host() {
  phase_ = Phase::Hosting;
  const std::vector<RoomValue> properties = {static_cast<double>(skillLevel)};
  roomCreated_ = false;
  joinedRoomFailed_ = false;
  Step("Own room: C0 " + std::to_string(skillLevel) + " levelName " + RoomName());
  if (!network().CreateRoomForFilter(RoomName(), properties)) {
    NextRun();
    return;
  }
  wait_ = Wait::CreateAnswer;
  waited_ = 0;
  waitFor_ = step_.answerTimeout;
}

// A negative repeatTimes repeats the step without end. With 2, the first call leaves repeats_ at 1
// and keeps the step, the second moves to the next one; 0 moves on after one run. stepIndex_ may
// grow past the schedule, because StepAt answers with the last step there.
void RankedMatchmaker::NextRun() {
  ++repeats_;
  if (step_.repeatTimes >= 0 && repeats_ >= step_.repeatTimes) {
    ++stepIndex_;
    repeats_ = 0;
  }
  Restart();
}

void RankedMatchmaker::Update() {
  if (phase_ == Phase::Idle) return;
  lobbyTimer_ += engine::Time::unscaledDeltaTime();
  const engine::Ref<NavigationManager> navigation = NavigationManager::instance();
  if (navigation && navigation->shouldGoBack && !isConnected()) {
    navigation->ConsumeGoBack();
    Leave();
    return;
  }
  // Set by the failure callbacks and acted on here, before the waits, so the connection is rebuilt
  // from Update and not from within a callback.
  if (setUpAgain_) {
    setUpAgain_ = false;
    if (network().isInError()) {
      ConnectionError();
      return;
    }
    Begin();
    return;
  }
  const float dt = engine::Time::unscaledDeltaTime();
  waited_ += dt;
  switch (wait_) {
    case Wait::None: break;
    case Wait::Restart: {
      ++restartFrames_;
      const RoomServiceClient* c = client();
      const bool down = c == nullptr || (c->connectionState() == ClientState::Disconnected &&
                                         c->peerState() != PeerState::Disconnecting);
      // Both conditions must hold: a service that is still closing after 20 frames is waited for,
      // with no upper limit.
      if (restartFrames_ >= kRestartFrames && down) {
        // Must precede Start: the automatic lobby join yields the first report, which
        // OnJoinedLobby answers by asking for the filtered lobby.
        if (RoomServiceClient* live = client()) live->SetAutoJoinLobby(true);
        wait_ = Wait::Lobby;
        network().Start(ConfigBase::instance().GetMatchServerAppName());
        // Without a room service client no lobby report comes: the search starts at once.
        if (client() == nullptr) joinedLobby_ = true;
      }
      break;
    }
    case Wait::Lobby:
      if (joinedLobby_) {
        const RoomServiceClient* c = client();
        // The connection may have dropped since the lobby report; the restart keeps the current
        // step and repeat count.
        if (c != nullptr && c->connectionState() != ClientState::Connected) {
          Restart();
          break;
        }
        wait_ = Wait::None;
        StartSearchStep();
      }
      break;
    case Wait::BeforeAttempt:
      if (waited_ >= waitFor_) {
        wait_ = Wait::None;
        Attempt();
      }
      break;
    case Wait::JoinAnswer:
      // There is no callback for a successful join; it shows as a connected player, and
      // AfterAttempt tells the two cases apart.
      if (joinedRoomFailed_ || isConnected()) {
        wait_ = Wait::None;
        AfterAttempt();
      } else if (waited_ >= waitFor_) {
        Step("Join attempt timed out");
        wait_ = Wait::None;
        AfterAttempt();
      }
      break;
    case Wait::CreateAnswer:
      if (isConnected()) {
        wait_ = Wait::None;
        phase_ = Phase::Introducing;
      } else if (roomCreated_) {
        wait_ = Wait::InRoom;
        waited_ = 0;
        waitFor_ = engine::Random::Range(step_.waitInRoom.min, step_.waitInRoom.max);
      } else if (joinedRoomFailed_ || waited_ >= waitFor_) {
        Step(joinedRoomFailed_ ? "Own room refused" : "Own room timed out");
        wait_ = Wait::None;
        NextRun();
      }
      break;
    case Wait::InRoom:
      if (isConnected()) {
        wait_ = Wait::None;
        phase_ = Phase::Introducing;
      } else if (waited_ >= waitFor_) {
        wait_ = Wait::None;
        // The restart this leads to stops the connection, and with it the wait in the own room.
        NextRun();
      }
      break;
  }
  Supervise();
}

void RankedMatchmaker::Supervise() {
  if (phase_ == Phase::Idle || phase_ == Phase::Connecting) return;
  ZbNetwork& net = network();
  if (net.isInError()) {
    ConnectionError();
    return;
  }
  // Tested before the received intro, so an opponent who leaves after the match was found also
  // starts a new search.
  if (net.ConnectedPlayers() <= 0 && exchange.isHandShakeSent) {
    Step("Opponent left: searching again");
    Begin();
    return;
  }
  if (exchange.isHandShakeReceived) {
    // Matched is entered once per handshake, which keeps onMatched from firing every frame. The
    // intro is read at the end of an earlier pass, so this follows one Update later.
    if (phase_ != Phase::Matched) {
      phase_ = Phase::Matched;
      wait_ = Wait::None;
      if (const engine::Ref<Analytics> analytics = Analytics::instance()) analytics->ReportMultiplayerEvent("Matched");
      Step("Opponent found: " + IntroExchange::GetName(exchange.p.opponentName));
      Step(std::string("Roles: ") +
           (exchange.p.activeTag == 0 ? "local player serves first" : "opponent serves first"));
      if (onMatched) onMatched();
    }
    return;
  }
  if (net.ConnectedPlayers() > 0 && !exchange.isHandShakeSent) {
    Status("Found an opponent!");
    phase_ = Phase::Introducing;
    wait_ = Wait::None;
    exchange.SendIntro(net);
  }
  // Stops as soon as an intro is accepted and leaves later messages unpolled.
  while (!exchange.isHandShakeReceived && net.PollMessage(deserializer_)) {
  }
}

void RankedMatchmaker::ConnectionError() {
  const std::string text = "Error with the connection, retry later...";
  Status(text);
  Step(text);
  if (onError) onError(text);
  // The handler may have stopped the search.
  if (phase_ != Phase::Idle) Begin();
}

// Two reports are needed: the first comes from the automatic join and triggers the request for the
// filtered lobby, the second confirms that one. joinedSqlLobby_ therefore means requested, not
// joined.
void RankedMatchmaker::OnJoinedLobby() {
  if (!joinedSqlLobby_) {
    joinedSqlLobby_ = true;
    if (RoomServiceClient* c = client()) c->JoinLobby(TypedLobby{RoomName(), LobbyType::SqlLobby});
    return;
  }
  joinedLobby_ = true;
}

void RankedMatchmaker::OnCreatedRoom() { roomCreated_ = true; }

void RankedMatchmaker::OnCreateRoomFailed(RoomError) {
  joinedRoomFailed_ = true;
  // Update checks setUpAgain_ before the waits, so a refused room goes through Begin, back to the
  // first step, rather than through NextRun. When idle the report is ignored, so a stopped search
  // stays stopped.
  if (phase_ != Phase::Idle) setUpAgain_ = true;
}

void RankedMatchmaker::OnJoinRoomFailed(RoomError) { joinedRoomFailed_ = true; }

void RankedMatchmaker::OnJoinRandomFailed(RoomError) { joinedRoomFailed_ = true; }

void RankedMatchmaker::OnMaxCcuReached() {
  if (phase_ != Phase::Idle) setUpAgain_ = true;
}

void RankedMatchmaker::OnConnectionFail() {
  if (phase_ != Phase::Idle) setUpAgain_ = true;
}

void RankedMatchmaker::OnFailedToConnect(RoomError) {
  if (phase_ != Phase::Idle) setUpAgain_ = true;
}
