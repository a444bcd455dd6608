/*
 * Runs one phone's side of an online match from set-up through every frame. Init builds the ball,
 * the UI links, the disconnect handler and the game type, then starts the game. Update first takes
 * in a peer message, then either repeats the start sync until both sides are ready or, once
 * startedGame is set, sends positions and runs the serve clock and the silence check. Peer
 * messages also arrive through the signal connected in OnEnable, and both routes end in
 * PollMessage with this controller as the deserializer. After gameDone, only the polling and the
 * rematch check go on.
 */
#include "matchscene/online/TableTennisMultiplayerMatchController.h"

#include <algorithm>
#include <string>

#include "core/ZbGameTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/ball/PhysicsBall.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/MatchParameters.h"
#include "match/table/Table.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/online/OnlineControllerHelpers.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"
#include "multiplayer/match/ConnectionSpeedIndicatorConfig.h"
#include "multiplayer/match/ConnectionSpeedIndicatorController.h"
#include "multiplayer/match/DisconnectHandler.h"
#include "multiplayer/match/MultiplayerMatchController.h"
#include "multiplayer/match/RemotePlayerMessageHandlers.h"
#include "multiplayer/network/ZbNetwork.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/MatchUIDisplay.h"
#include "ui/Button.h"

// The online controller: its accessors, set-up and the frame.

using online_controller::Kind;
using online_controller::KindIndex;

ZbNetwork& TableTennisMultiplayerMatchController::network() const { return ZbNetwork::instance(); }

// A failed cast is cached as well: for a player without the interface, remoteHandlers_ stays null
// and the cast is not repeated until the player changes.
RemotePlayerMessageHandlers* TableTennisMultiplayerMatchController::remote() {
  const PlayerRef p = remotePlayer();
  TableTennisPlayerBase* player = p.get();
  if (player == nullptr) return nullptr;
  // Cast once per player; the handle drops the cached one with its player.
  if (remoteOf_.get() != player) {
    remoteOf_ = p;
    remoteHandlers_ = dynamic_cast<RemotePlayerMessageHandlers*>(player);
  }
  return remoteHandlers_;
}

TableTennisMultiplayerMatchController::PlayerRef TableTennisMultiplayerMatchController::servingPlayer() {
  for (const PlayerRef& p : players) {
    TableTennisPlayerBase* player = p.get();
    if (player != nullptr && player->IsInServe()) return p;
  }
  return {};
}

int TableTennisMultiplayerMatchController::TagForPlayer(const TableTennisPlayerBase* player) {
  return player != nullptr ? player->teamTag : -1;
}

// With two players, 0 becomes 1 and 1 becomes 0. Adding count before the second modulo keeps a
// negative tag in range: for -2, (-1 + 2) % 2 gives 1. Without players the tag comes back
// unchanged, which avoids a modulo by zero.
int TableTennisMultiplayerMatchController::RemoteToLocalPlayerTag(int tag) const {
  const int count = static_cast<int>(players.size());
  if (count == 0) return tag;
  return ((tag + 1) % count + count) % count;
}

// Each phone has its own human at entry 0, so the peer's tag 0 means the player this phone holds
// at 1. A negative tag, which TagForPlayer gives for no player, yields an empty handle.
TableTennisMultiplayerMatchController::PlayerRef TableTennisMultiplayerMatchController::PlayerFromRemoteTag(int tag) {
  if (tag < 0) return {};
  const PlayerRef p = GetPlayer(tag);
  return p ? Other(*p) : PlayerRef();
}

PhysicsBall* TableTennisMultiplayerMatchController::physicsBall() const {
  return ball ? dynamic_cast<PhysicsBall*>(ball.get()) : nullptr;
}

float TableTennisMultiplayerMatchController::localFrameRateScale() const {
  const PhysicsBall* b = physicsBall();
  return b != nullptr ? b->framerateScale : 1.0f;
}

// ---- Set-up

void TableTennisMultiplayerMatchController::Init(engine::Ref<TableTennisGameStartScript> newStarter,
                                                 engine::Ref<MatchUI> newUi,
                                                 engine::Ref<TableTennisGameTypeBase> newGameType) {
  hasFinishedGameInit = false;
  canStartServeRemote = false;
  starter = newStarter;
  ball = CreateBall();
  ZbGameTime::SetGameTimescale(1.0f);
  if (newUi) newUi->Init(*this, ball);
  ui = newUi;
  const auto& params = MatchParameters::InitParameters();
  // Without a starter no disconnect handler is made, and Update then treats the connection as
  // fine.
  if (starter) {
    disconnectHandler = starter->CreateSceneObject<DisconnectHandler>();
    disconnectHandler->Init(this, params->multiplayerParams.supportRoomNameGUID);
    if (ui) {
      // The callbacks hold their own handle to the handler instead of reaching through the
      // controller, and test it each time they run.
      const engine::Ref<DisconnectHandler> handler = disconnectHandler;
      ui->onStartServer = [handler] {
        if (handler) handler->ReconnectToServer();
      };
      ui->onStopServer = [handler] {
        if (handler) handler->StopServer();
      };
    }
  }
  gameType = newGameType;
  if (gameType) {
    gameType->SetDisplay(engine::Ref<engine::Component>(MatchUIDisplay::For(ui)));
    gameType->Init(self(), params);
  }
  // -1 stands for nobody, as in TagForPlayer, so no hit is assumed before the first position
  // message.
  lastReceivedRemotePosInfo.playerThatHitBall = -1;
  realTimeWhenMatchStarted = engine::Time::realtimeSinceStartup();
  if (gameType) StartGame();
}

TableTennisMultiplayerMatchController::PlayerRef TableTennisMultiplayerMatchController::CreateOpponentPlayer(
    int tableSide, bool canAlwaysHit) {
  return AddCreatedPlayer(starter ? starter->CreateRemotePlayer() : PlayerRef(), tableSide, canAlwaysHit);
}

void TableTennisMultiplayerMatchController::StartGame() {
  // Any value but 1 falls back to 0, so the tag always names one of the two entries; 5, for
  // example, gives 0.
  const int activeTag = MatchParameters::InitParameters()->multiplayerParams.activeTag == 1 ? 1 : 0;
  engine::Log::Info(std::string("Start game ") + (isMatchReady() ? "True" : "False"));
  engine::Log::Info("Active Tag " + std::to_string(activeTag));
  timeoutCount.fill(0);
  if (!gameType) return;
  gameType->SetServingPlayer(GetPlayer(activeTag));
  gameType->StartMatch(activeTag);
}

void TableTennisMultiplayerMatchController::OnEnable() {
  // The callback holds a handle and tests it before draining the queue.
  const engine::Ref<TableTennisMultiplayerMatchController> me(this);
  networkEvent_ = network().onMessageReceived().Connect([me](ZbNetwork& n) {
    if (!me) return;
    while (n.HasData()) n.PollMessage(*me);
  });
}

// Replacing the scoped connection with an empty one ends the subscription made in OnEnable.
void TableTennisMultiplayerMatchController::OnDisable() { networkEvent_ = {}; }

// ---- Each frame

void TableTennisMultiplayerMatchController::Update() {
  ZbNetwork& n = network();
  // Polled ahead of the early returns below, so messages still come in after the match has ended
  // or while the connection is down.
  if (n.HasData()) n.PollMessage(*this);
  if (gameDone) {
    // An opponent who has left without answering counts as declining. The Unknown test keeps an
    // answer already given and lets this run only once.
    if (n.ConnectedPlayers() <= 0 && opponentRematchStatus == RematchStatus::Unknown) {
      opponentRematchStatus = RematchStatus::Declined;
      if (ui) ui->UpdateRematchButton(opponentRematchStatus);
    }
    return;
  }
  // While the connection is down, the position timer, serve clock and start sync all stand still.
  if (disconnectHandler && !disconnectHandler->isConnectionOk()) return;
  if (startedGame) {
    timeTillRacketUpdate -= engine::Time::deltaTime();
    if (timeTillRacketUpdate < 0.0f) {
      // The remainder is carried, so the rate is 15 a second at any frame rate.
      timeTillRacketUpdate += racketUpdateDelay;
      // After a long frame one interval does not cover the debt: 0.01 left minus a 0.5 s frame is
      // -0.49, and adding 0.067 still leaves about -0.42. Starting afresh sends one message
      // instead of one on each of the following frames.
      if (timeTillRacketUpdate < 0.0f) timeTillRacketUpdate = racketUpdateDelay;
      SendPosition();
    }
    UpdateServeTimer();
    UpdateConnectionIndicator();
  } else {
    UpdateStartSync();
  }
}

void TableTennisMultiplayerMatchController::SendPosition() {
  MRemotePosInfo msg;
  const PlayerRef h = human();
  if (h) msg.playerPosition = h->playerPosition();
  const PhysicsBall* b = physicsBall();
  if (b != nullptr) {
    msg.ballPos = b->position();
    msg.ballFlightTime = b->flightSequence.flightTime;
    msg.framerateScale = b->framerateScale;
  } else {
    msg.framerateScale = 1.0f;
  }
  msg.pingTime = network().ping();
  msg.playerThatHitBall = ball ? TagForPlayer(ball->playerThatHitBall().get()) : -1;
  // This is the sender's own clock, counted from its startup, so it can be ordered only against
  // other stamps from the same phone.
  msg.realTime = engine::Time::realtimeSinceStartup();
  msg.Send(network());
  CountSent(KindIndex(Kind::MRacketPos));
}

void TableTennisMultiplayerMatchController::UpdateServeTimer() {
  const PlayerRef server = servingPlayer();
  if (!server) {
    // Nothing else draws on the serve timers: hidden once, they stay hidden.
    if (serveTimeShown_) {
      if (MatchUI* shown = ui.get()) shown->HideServeTime();
      serveTimeShown_ = false;
    }
    return;
  }
  // Counted in game time, so a slowed game scale slows the serve clock too.
  serveDuration += ZbGameTime::deltaTime();
  if (MatchUI* shown = ui.get()) {
    shown->SetServeTime(*server, std::max(kServeTimeoutSeconds - serveDuration, 0.0f), kServeTimeoutSeconds);
    serveTimeShown_ = true;
  }
  // Each phone enforces the limit on its own human only. A late remote server just shows 0 here,
  // since that player is the human on the peer's phone.
  if (server == human() && serveDuration >= kServeTimeoutSeconds) {
    ++timeoutCount[0];
    // Cleared at once, so that the next frame does not count a second time-out if the player is
    // still in its serve.
    serveDuration = 0;
    // The ball is released and out of play before the game type reacts to the time-out.
    TakeBallOutOfGame();
    if (gameType) {
      gameType->OnTimeOut();
      CarryDecidedPoint();
    }
  }
}

// Runs each frame until the match starts. Sending comes before the start test, so with the timer
// at its initial 0 the peer is sent at least one sync before this side starts and stops sending.
void TableTennisMultiplayerMatchController::UpdateStartSync() {
  if (!canSendInitGameSync) return;
  timeBeforeSendSync -= engine::Time::deltaTime();
  if (timeBeforeSendSync <= 0.0f) {
    // Repeated every second while this side waits, so a peer that was not ready for an earlier
    // sync gets another.
    timeBeforeSendSync = 1.0f;
    engine::Log::Info("Sending Init Game Sync");
    SendHeaderOnly(KindIndex(Kind::InitGameSync));
  }
  // Needs both the peer's sync and the end of the local intro. Setting startedGame moves Update to
  // its other branch, so OnIntroComplete is called only once from here.
  if (receivedInitialGameSync && hasFinishedGameInit) {
    startedGame = true;
    if (gameType) gameType->OnIntroComplete();
  }
}

void TableTennisMultiplayerMatchController::UpdateConnectionIndicator() {
  // A peer silent for a while shows the worst band, once until the next position.
  if (silenceShown_ || lastPositionReceivedAt_ < 0.0f) return;
  const float silence = engine::Time::realtimeSinceStartup() - lastPositionReceivedAt_;
  if (silence < ConnectionSpeedIndicatorController::kSilenceSeconds) return;
  ConnectionSpeedIndicatorController* indicator = connectionIndicator();
  const auto config = ConnectionSpeedIndicatorConfig::instance();
  // Leaves silenceShown_ unset, so the display is tried again next frame once the indicator and
  // config exist.
  if (indicator == nullptr || !config) return;
  indicator->SetSpeedDisplay(config->GetWorstRange());
  silenceShown_ = true;
}

// Only a successful lookup is kept; while the UI, its display or the component is absent, each
// call searches again.
ConnectionSpeedIndicatorController* TableTennisMultiplayerMatchController::connectionIndicator() {
  if (ConnectionSpeedIndicatorController* found = indicator_.get()) return found;
  MatchUI* shown = ui.get();
  engine::GameObject* display = shown != nullptr ? shown->connectionSpeedDisplay.get() : nullptr;
  if (display == nullptr) return nullptr;
  indicator_ = display->GetComponent<ConnectionSpeedIndicatorController>();
  return indicator_.get();
}

// The players let go even when there is no ball. The ball is detached from its parent before being
// moved, so that a moving hand cannot carry it away from the origin.
void TableTennisMultiplayerMatchController::TakeBallOutOfGame() {
  LetEveryPlayerGo();
  if (!ball) return;
  ball->SetBallInGame(false);
  ball->transform()->SetParent({}, true);
  ball->transform()->SetPosition({});
}

void TableTennisMultiplayerMatchController::SendHeaderOnly(int32_t kind) {
  network().Send(kind, true, 0);
  CountSent(kind);
}

void TableTennisMultiplayerMatchController::CountSent(int32_t kind) {
  // A kind outside 0 to 16 has no slot in sentKinds and is not counted, but the traffic signal
  // below is still raised for it.
  if (kind >= 0 && kind < static_cast<int>(sentKinds.size())) ++sentKinds[kind];
  traffic_.Raise(kind, true);
}
