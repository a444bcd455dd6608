/*
 * Runs one phone's half of a two-phone table tennis match, from the opening sync through serves,
 * strokes and points to the result screen and a rematch. Messages are polled by the network event
 * and by Update, and pass through Deserialize, which reads them into scratch records, checks them
 * and hands them to the OnRemote and OnOpponent handlers. The same scratch records are filled
 * again for sending, so senders write their values just before each Send. Init must run first,
 * since it fixes the parameters and network and adds the players in the order that the tags rely
 * on. Play then waits in Update until the peer's InitGameSync has arrived, and gameDone later
 * stops positions and the serve clock while messages are still read.
 */
#include "tools/firstgen/MultiplayerMatchController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Seam.h"
#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "match/table/Table.h"
#include "matchscene/MatchEndServices.h"
#include "multiplayer/lobby/IntroExchange.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "multiplayer/lobby/RankedMatchmaker.h"
#include "multiplayer/match/DisconnectHandler.h"
#include "multiplayer/match/OnlineLagRules.h"
#include "multiplayer/match/PeerValues.h"
#include "multiplayer/network/ZbNetwork.h"
#include "multiplayer/network/ZbNetworkMessageType.h"
#include "platform/Analytics.h"
#include "platform/ZbSupportMenu.h"
#include "presentation/hud/DisconnectLabel.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/screens/MultiplayerGameDone.h"
#include "progression/ZbPlayerSettings.h"
#include "screens/navigation/NavigationManager.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/FirstGenerationScene.h"
#include "tools/firstgen/GameStartScript.h"
#include "tools/firstgen/HumanPlayer.h"
#include "tools/firstgen/RemotePlayer.h"
#include "tools/firstgen/SingleTableTennis.h"

using engine::Vector3;

namespace firstgen {

namespace {

using Kind = ZbNetworkMessageType;
constexpr int32_t K(Kind kind) { return static_cast<int32_t>(kind); }

// The time the plan runs until its bounce on the receiver's half; none without one.
std::optional<float> TimeToRebound(const BallFlightPlan& plan) {
  // Callers have to handle the empty result: OnRemoteHitBall then plays the flight at normal
  // speed, and OnPlayerHitBall passes it on to LocalShot.
  if (plan.reboundStage == nullptr) return std::nullopt;
  return plan.GetDurationTillStage(plan.reboundStage);
}

}  // namespace

ZbNetwork& MultiplayerMatchController::network() const { return network_ ? *network_ : ZbNetwork::instance(); }

// The reference is mutable on purpose of use: the rematch code writes the opponent's level, coins
// and rating and the next initPlayerTag through it, so those values outlast this controller's own
// fields.
MatchParameters::MatchParams& MultiplayerMatchController::params() const {
  return params_ ? *params_ : *MatchParameters::InitParameters();
}

// Tag 0 is the human because Init adds it first. The reference is empty before that, so callers
// check it.
engine::Ref<HumanPlayer> MultiplayerMatchController::human() const {
  const engine::Ref<PlayerBase> p = GetPlayer(0);
  return p ? p.As<HumanPlayer>() : engine::Ref<HumanPlayer>();
}

engine::Ref<RemotePlayer> MultiplayerMatchController::remote() const {
  const engine::Ref<PlayerBase> p = GetPlayer(1);
  return p ? p.As<RemotePlayer>() : engine::Ref<RemotePlayer>();
}

// Returns the first player whose isInServe is set. An empty result means that no serve is under
// way, and Update then hides the serve time and leaves the clock alone.
engine::Ref<PlayerBase> MultiplayerMatchController::servingPlayer() const {
  for (const engine::Ref<PlayerBase>& p : players) {
    if (p && p->isInServe) return p;
  }
  return {};
}

int MultiplayerMatchController::TagForPlayer(const PlayerBase* player) {
  return player != nullptr ? player->teamTag : -1;
}

// Each phone calls its own human 0, so with two players the tags swap: 0 gives (0+1)%2 = 1 and 1
// gives (1+1)%2 = 0. Adding count before the second modulo keeps a negative input from giving a
// negative index. A tag of -1 comes out as 0, a real player, so callers must sort out "nobody"
// first.
int MultiplayerMatchController::RemoteToLocalPlayerTag(int tag) const {
  const int count = static_cast<int>(players.size());
  // Without players the modulo below would divide by zero.
  if (count == 0) return tag;
  return ((tag + 1) % count + count) % count;
}

engine::Ref<PlayerBase> MultiplayerMatchController::PlayerFromRemoteTag(int tag) const {
  if (tag < 0) return {};
  const engine::Ref<PlayerBase> p = GetPlayer(tag);
  return p ? Other(*p) : engine::Ref<PlayerBase>();
}

void MultiplayerMatchController::RemoveBallFromGame() {
  // The players are told even when there is no ball, so one who is holding or awaiting it is
  // released in either case.
  for (const engine::Ref<PlayerBase>& p : players) {
    if (p) p->BallRemovedFromGame();
  }
  if (!ball) return;
  ball->isBallInGame = false;
  ball->flightPlan.Stop();
  ball->MakeKinematic();
  ball->SetPosition(Vector3::zero());
}

// ---- Start

void MultiplayerMatchController::Init(engine::Ref<GameStartScript> start, engine::Ref<MatchUI> matchUi,
                                      engine::Ref<SingleTableTennis> rules) {
  starter = start;
  params_ = MatchParameters::InitParameters();
  ZbNetwork::instance();
  network_ = engine::Services::Find<ZbNetwork>();
  // -1 stands for nobody, the same value TagForPlayer gives for a null player.
  lastReceivedRacketPos.playerThatHitBall = -1;
  // A loader assigned before Init is kept, which lets a caller replace the scene load.
  if (!reloadMatch) {
    reloadMatch = [] { engine::SceneManager::LoadScene(FirstGenerationScene::kScene); };
  }
  if (starter) {
    disconnectHandler = starter->CreateSceneObject<DisconnectHandler>("DisconnectHandler");
    disconnectHandler->Init(this, params().multiplayerParams.supportRoomNameGUID);
  }
  if (matchUi && disconnectHandler) {
    // The callbacks hold their own reference to the handler instead of going through this
    // controller, and check it on each call.
    const engine::Ref<DisconnectHandler> handler = disconnectHandler;
    matchUi->onStartServer = [handler] {
      if (handler) handler->ReconnectToServer();
    };
    matchUi->onStopServer = [handler] {
      if (handler) handler->StopServer();
    };
  }
  CreateBall();
  if (ball) ball->TakeBall();
  ui = matchUi;
  if (ui) ui->Init(*this, {});
  gameType = rules;
  // The rules receive ui here, so ui has to be assigned before this call.
  if (gameType)
    gameType->Init(engine::Ref<MatchController>(this), ui, params().pointsToWinGame, params().gamesToWinMatch);
  if (starter) {
    // This order sets the tags: the human becomes player 0 and the remote player 1. Code
    // throughout the class looks them up as GetPlayer(0) and GetPlayer(1), so swapping the two
    // lines would swap the sides' roles.
    AddPlayer(starter->CreateHumanPlayer(), -1);
    AddPlayer(starter->CreateRemotePlayer(), +1);
  }
  // A started match counts as a loss until it is won.
  if (MultiplayerRooms::Account* account = Seam<MultiplayerRooms::Account>::Find()) account->CountStartedMatch();
  realTimeWhenMatchStarted = engine::Time::realtimeSinceStartup();
}

// activeTag is already in this phone's terms and is used without conversion, so the two phones
// must hold opposite values: 0 where the local human serves, 1 on the other. With 0 on both, each
// would start the match as server.
void MultiplayerMatchController::StartGame() {
  const int activeTag = params().multiplayerParams.activeTag;
  engine::Log::Info("Active Tag " + std::to_string(activeTag));
  if (!gameType) return;
  gameType->SetServingPlayer(GetPlayer(activeTag));
  // The phone of tag 0 serves first; the other waits for its StartServe.
  if (activeTag == 0) gameType->StartMatch(0);
}

// Sends the request for a serve but does not begin the toss; the base class's StartServe is called
// from the two OnRemoteStartServe handlers. When the remote player serves, this just takes the
// ball out of play and waits for the peer's request.
void MultiplayerMatchController::StartServe(engine::Ref<PlayerBase> server) {
  const bool own = server && server == GetPlayer(0);
  engine::Log::Info(std::string("StartServe ") + (own ? "True" : "False"));
  if (ball) ball->isBallInGame = false;
  if (own) SendHeaderOnly(K(Kind::StartServe));
}

void MultiplayerMatchController::OnRemoteStartServe() {
  engine::Log::Info("OnRemoteStartServe");
  MatchController::StartServe(GetPlayer(1));
  SendHeaderOnly(K(Kind::StartServeRecived));
  // The serve clock restarts on both sides of the handshake, so time spent waiting for the peer's
  // message does not count towards the serve.
  serveDuration = 0.0f;
}

void MultiplayerMatchController::OnRemoteStartServeReceived() {
  engine::Log::Info("OnRemoteStartServeReceived");
  MatchController::StartServe(GetPlayer(0));
  serveDuration = 0.0f;
}

// ---- Each frame

void MultiplayerMatchController::OnEnable() {
  const engine::Ref<MultiplayerMatchController> self(this);
  networkEvent_ = network().onMessageReceived().Connect([self](ZbNetwork& n) {
    // The event passes the network that raised it. With two matches in one process, this keeps a
    // match from reading messages meant for the other.
    if (!self || &n != &self->network()) return;
    while (n.HasData()) n.PollMessage(*self);
  });
}

void MultiplayerMatchController::OnDisable() { networkEvent_ = {}; }

void MultiplayerMatchController::Update() {
  if (const auto navigation = NavigationManager::instance(); navigation && navigation->TakeGoBack()) {
    network().StopServer();
    Seam<MatchEndServices>::Value().LoadMultiplayerMenu();
    return;
  }
  ZbNetwork& n = network();
  // Polling comes before the gameDone check below because rematch answers and chat still arrive
  // after the match has ended.
  if (n.HasData()) n.PollMessage(*this);
  if (gameDone || (disconnectHandler && !disconnectHandler->isConnectionOk())) return;
  const float dt = engine::Time::deltaTime();
  // The sync is repeated once a second until the peer's own arrives. timeBeforeSendSync starts at
  // 0, so the first frame to get here sends one before the received flag is looked at; the peer is
  // therefore sent a sync even if its own came in earlier.
  if (!startedGame) {
    timeBeforeSendSync -= dt;
    if (timeBeforeSendSync <= 0.0f) {
      timeBeforeSendSync = 1.0f;
      SendHeaderOnly(K(Kind::InitGameSync));
      engine::Log::Info("Sending Init Game Sync");
    }
    if (receivedInitialGameSync) {
      startedGame = true;
      StartGame();
    }
    return;
  }
  timeTillRacketUpdate -= dt;
  if (timeTillRacketUpdate < 0.0f) {
    // The remainder is carried, so the rate is 15 a second at any frame rate.
    timeTillRacketUpdate += racketUpdateDelay;
    // A frame longer than the delay would leave the timer negative and cause a burst. With 0.01 s
    // left and a frame of 0.2 s, the timer goes to -0.19, then to about -0.12 after the addition,
    // and is set to a full delay. Below 15 frames a second this means one position per frame.
    if (timeTillRacketUpdate < 0.0f) timeTillRacketUpdate = racketUpdateDelay;
    SendPosition();
  }
  const engine::Ref<PlayerBase> server = servingPlayer();
  if (!server) {
    if (ui) ui->HideServeTime();
    return;
  }
  serveDuration += dt;
  // Each phone times out its own human's serve; a slow remote server is left to the peer, so that
  // both phones do not call the same time-out. The clock is cleared at once, or the next frame
  // would call it again.
  if (server == GetPlayer(0) && serveDuration >= kServeTimeoutSeconds) {
    serveDuration = 0.0f;
    RemoveBallFromGame();
    if (gameType) gameType->OnTimeOut();
  }
}

// Positions are sent in this phone's own space and mirrored by the receiver. position_ also takes
// incoming positions, so the fields are written afresh here instead of keeping the peer's last
// values.
void MultiplayerMatchController::SendPosition() {
  position_.playerPosition = human() ? human()->racketPos() : Vector3::zero();
  position_.ballPos = ball ? ball->position() : Vector3::zero();
  position_.ballFlightTime = ball ? ball->flightPlan.flightTime : 0.0f;
  position_.playerThatHitBall = ball ? TagForPlayer(ball->flightPlan.playerThatHitBall.get()) : -1;
  position_.realTime = engine::Time::realtimeSinceStartup();
  // The peer stores this ping with the position and uses it in OnPlayerHitBall when it sets the
  // speed of its own shots.
  position_.pingTime = network().ping();
  position_.receivedTimestamp = 0.0f;
  position_.framerateScale = 0.0f;
  position_.Send(network());
  Count(sentKinds, K(Kind::MRacketPos));
}

// For kinds that carry no fields: Deserialize acts on their arrival alone and reads nothing
// further.
void MultiplayerMatchController::SendHeaderOnly(int32_t kind) {
  network().Send(kind, true, 0);
  Count(sentKinds, kind);
}

void MultiplayerMatchController::Count(std::array<int, 17>& counts, int32_t kind) {
  // For received messages the kind is whatever the peer sent, so it is checked before it is used
  // as an index. The arrays hold kinds 0 to 16; a kind of -1 or 17 is not counted.
  if (kind >= 0 && kind < static_cast<int32_t>(counts.size())) ++counts[static_cast<size_t>(kind)];
}

// ---- Strokes, contacts and points

void MultiplayerMatchController::OnPlayerHitBall(PlayerBase& hitter, const HitBallParams& shot) {
  engine::Log::Info("OnPlayerHitBall");
  if (gameType) gameType->OnPlayerHitBall(hitter);
  onStroke_.Raise(hitter, shot);
  // Only the local human's stroke is sent. One reported for the remote player came from the peer
  // in the first place and must not be sent back.
  if (&hitter == GetPlayer(0).get() && ball) {
    engine::Log::Info("OnPlayerHitBall HUMAN");
    hitBall_.SetFromHitBallParams(shot);
    hitBall_.pingTimeMs = network().ping();
    hitBall_.isBallInGame = ball->isBallInGame;
    hitBall_.Send(network());
    Count(sentKinds, K(Kind::HitBallMessage));
    // The local flight is slowed by the time the shot takes to reach the peer.
    const std::optional<float> scale =
        OnlineLagRules::LocalShot(TimeToRebound(ball->flightPlan), 1.0f, 1.0f, network().ping(),
                                  PeerValues::Ping(lastReceivedRacketPos.pingTime), engine::Time::timeScale());
    // Without a scale, or while engine time stands still, the flight keeps the speed it has.
    if (scale && engine::Time::timeScale() > 0.0f) ball->flightPlan.timeScale = *scale;
  }
  if (const engine::Ref<PlayerBase> other = Other(hitter)) other->ReceiveBall(ball);
}

// Takes the message by value, so mirroring it leaves the scratch record unchanged. The time to the
// rebound is read after HitBall, because it has to be measured on the plan of this stroke and not
// on the flight before it.
void MultiplayerMatchController::OnRemoteHitBall(MHitBall message) {
  engine::Log::Info("OnRemoteHitBall");
  const engine::Ref<RemotePlayer> peer = remote();
  if (!peer || !ball) return;
  message.ConvertFromRemoteToLocalSpace();
  ball->isBallInGame = message.isBallInGame;
  peer->HitBall(ball, message);
  const int ownPing = network().ping();
  engine::Log::Info("PING TIME: " + std::to_string(ownPing));
  engine::Log::Info("Remote PING TIME " + std::to_string(message.pingTimeMs));
  const float engineScale = engine::Time::timeScale();
  const std::optional<float> until = TimeToRebound(ball->flightPlan);
  if (until && engineScale > 0.0f) {
    const float scale = OnlineLagRules::RemoteShot(ownPing, engineScale, until);
    engine::Log::Info("Desired Scale: " + std::to_string(scale));
    ball->flightPlan.timeScale = scale;
  } else if (engineScale > 0.0f) {
    // With no bounce planned on the receiver's half there is no time to stretch or shorten, so the
    // flight runs at normal speed.
    ball->flightPlan.timeScale = 1.0f;
  }
}

// Listeners hear of contacts by either player's ball, but the rules see only those of the remote
// player's. That way one phone awards the point and the other learns of it through GameScoreSync.
// A ball that nobody has struck is not refereed.
void MultiplayerMatchController::OnBallHitObject(Vector3 position, HitObjectTag tag) {
  engine::Log::Info("OnBallHitObject");
  onContact_.Raise(position, tag);
  // The human's shots are refereed by the peer.
  if (ball && ball->flightPlan.playerThatHitBall && ball->flightPlan.playerThatHitBall == GetPlayer(1)) {
    engine::Log::Info("OnBallHitObject REMOTE");
    if (gameType) gameType->OnBallHitObject(position, tag);
  }
}

void MultiplayerMatchController::AwardPoint(const AwardPointParams& point) {
  if (!gameType) return;
  scoreSync_ = gameType->ToGameScoreSync(point);
  engine::Log::Info("AwardPoint " + std::to_string(scoreSync_.servingPlayerTag));
  // The score is sent before ContinueFromLastPoint moves the match on, so it goes out ahead of
  // anything that call sends.
  scoreSync_.Send(network());
  Count(sentKinds, K(Kind::GameScoreSync));
  onPoint_.Raise(point);
  gameType->ContinueFromLastPoint(point);
}

std::string MultiplayerMatchController::ScoreSyncProblem(const MGameScoreSync& r) const {
  const auto tagOk = [](int tag, int lo) { return tag >= lo && tag <= 1; };
  // A winner tag of -1 is accepted and means that no point was won, as in a score sent just to
  // bring the two phones level. The serving tag has no such value.
  if (!tagOk(r.playerTagThatWonPoint, -1)) return "a point winner tag of " + std::to_string(r.playerTagThatWonPoint);
  if (!tagOk(r.servingPlayerTag, 0)) return "a serving tag of " + std::to_string(r.servingPlayerTag);
  const int pointsToWin = gameType ? gameType->pointsToWin : params().pointsToWinGame;
  const int gamesToWin = gameType ? gameType->gamesToWin : params().gamesToWinMatch;
  // With a target of 11, 10:3 and 11:10 pass, while 11:9 and 12:10 are refused, because either
  // would already have ended the game.
  const int hi = std::max(r.p1Points, r.p2Points);
  const int lo = std::min(r.p1Points, r.p2Points);
  // Inside a game the leader is below the target, or both are past it at most one apart.
  if (lo < 0 || (hi >= pointsToWin && (lo < pointsToWin - 1 || hi - lo > 1))) {
    return "points " + std::to_string(r.p1Points) + ":" + std::to_string(r.p2Points);
  }
  // One side may stand at the target, since the last point of a match is reported too. With 2
  // games to win, 2:1 passes and 2:2 or 3:0 does not.
  if (std::min(r.p1Games, r.p2Games) < 0 || std::max(r.p1Games, r.p2Games) > gamesToWin ||
      (r.p1Games == gamesToWin && r.p2Games == gamesToWin)) {
    return "games " + std::to_string(r.p1Games) + ":" + std::to_string(r.p2Games);
  }
  return {};
}

void MultiplayerMatchController::OnRemoteSync(MGameScoreSync record) {
  engine::Log::Info("OnRemoteSync");
  if (!gameType) return;
  RemoveBallFromGame();
  // Only the serving tag is converted in the record. The points, games and winner tag reach
  // SyncGameScore as the sender wrote them.
  record.servingPlayerTag = RemoteToLocalPlayerTag(record.servingPlayerTag);
  gameType->SyncGameScore(record);
  AwardPointParams point;
  // The check must come before the conversion, which would turn -1 into 0 and credit the point to
  // the local human.
  if (record.playerTagThatWonPoint >= 0) {
    point.playerThatWonPoint = GetPlayer(RemoteToLocalPlayerTag(record.playerTagThatWonPoint));
  }
  point.isSetWon = record.isSetWon;
  point.isTimeOut = record.isTimeOut;
  onPoint_.Raise(point);
  // From here the steps match AwardPoint without the Send, so both phones go on from the same
  // point and the score is not echoed.
  gameType->ContinueFromLastPoint(point);
}

void MultiplayerMatchController::OnRemoteRacketPos(MRemotePosInfo message) {
  message.playerPosition = RemoteToLocalPos(message.playerPosition);
  message.ballPos = RemoteToLocalPos(message.ballPos);
  // Stamped with this phone's clock, because the message's realTime counts from the start of the
  // peer's program and cannot be compared with local times.
  message.receivedTimestamp = engine::Time::realtimeSinceStartup();
  lastReceivedRacketPos = message;
  if (const engine::Ref<RemotePlayer> peer = remote()) peer->SetPosition(message);
}

bool MultiplayerMatchController::TakeShot(MHitBall& m) {
  // Values that are not finite have to be refused before the clamps, since std::clamp hands a NaN
  // straight back. The limits below apply in the sender's space; OnRemoteHitBall mirrors the shot
  // afterwards.
  if (!PeerValues::Take(m)) return false;
  m.ballPosition = PeerValues::InArena(m.ballPosition);
  m.landingPosition = PeerValues::InArena(m.landingPosition);
  m.heightAboveNet = std::clamp(m.heightAboveNet, 0.0f, PeerValues::kArenaTop);
  // The lower limit is above zero, so a peer's time of 0 or less becomes 0.05 and the flight keeps
  // a positive duration.
  m.timeToLand = std::clamp(m.timeToLand, 0.05f, 5.0f);
  m.spinx = std::clamp(m.spinx, -50.0f, 50.0f);
  m.spiny = std::clamp(m.spiny, -50.0f, 50.0f);
  m.airResistance = std::clamp(m.airResistance, 0.0f, 5.0f);
  m.rebound = std::clamp(m.rebound, 0.0f, 2.0f);
  m.racketTimeScale = std::clamp(m.racketTimeScale, 0.1f, PeerValues::kMaxGameTimescale);
  return true;
}

// ---- The peer's messages

void MultiplayerMatchController::Deserialize(int32_t kind, ZbNetwork& n) {
  Count(receivedKinds, kind);
  // Returns true when the message must be dropped, and then counts and logs it. It joins two
  // tests: taken is the caller's verdict on the values, and isMessageBad tells whether reading
  // them failed. Kinds without fields pass true and rely on the second test.
  const auto refused = [&](bool taken, const std::string& why = "a damaged message") {
    if (taken && !n.isMessageBad()) return false;
    ++droppedMessages;
    engine::Log::Warning("Dropped " + why + " of kind " + std::to_string(kind));
    return true;
  };
  switch (static_cast<Kind>(kind)) {
    case Kind::AcceptRematch:
      rematch_.Deserialize(n);
      if (refused(std::isfinite(rematch_.eloRank))) return;
      engine::Log::Info("Remote player wants a rematch");
      OnOpponentAcceptRematch(rematch_);
      return;
    case Kind::DeclineRematch:
      engine::Log::Info("Remote player declined a rematch");
      OnOpponentDeclineRematch();
      return;
    case Kind::MultiplayerMessage:
      preset_.Deserialize(n);
      if (refused(true)) return;
      engine::Log::Info("Remote player has sent a message");
      OnRemotePresetMessage(preset_);
      return;
    case Kind::HitBallMessage:
      hitBall_.Deserialize(n);
      if (refused(TakeShot(hitBall_))) return;
      OnRemoteHitBall(hitBall_);
      return;
    case Kind::MRacketPos:
      position_.Deserialize(n);
      if (refused(PeerValues::Take(position_) && std::isfinite(position_.ballFlightTime))) return;
      position_.ballFlightTime = std::max(position_.ballFlightTime, 0.0f);
      OnRemoteRacketPos(position_);
      return;
    case Kind::GameScoreSync: {
      scoreSync_.Deserialize(n);
      // A failed read is dropped before the score is judged, as ScoreSyncProblem would otherwise
      // give a misleading reason based on half-read numbers.
      if (n.isMessageBad()) {
        refused(false);
        return;
      }
      const std::string problem = ScoreSyncProblem(scoreSync_);
      if (refused(problem.empty(), "a score with " + problem)) return;
      // After an absence the disconnect handler decides whose score stands.
      if (disconnectHandler && !disconnectHandler->TakeScoreSync(scoreSync_)) return;
      OnRemoteSync(scoreSync_);
      return;
    }
    case Kind::StartServe:
      if (refused(true)) return;
      OnRemoteStartServe();
      return;
    case Kind::StartServeRecived:
      if (refused(true)) return;
      OnRemoteStartServeReceived();
      return;
    case Kind::InitGameSync:
      engine::Log::Info("Received ZbNetworkMessageType.InitGameSync");
      // Only the flag is set; Update starts the game on its own turn, so a repeated sync does no
      // harm.
      receivedInitialGameSync = true;
      return;
    default: return;
  }
}

// ---- End of the match

std::string MultiplayerMatchController::RoomName() const {
  return RankedMatchmaker::RoomTypeName(params().multiplayerParams.roomType);
}

void MultiplayerMatchController::OnGameWon(bool isPlayerWinner) {
  gameDone = true;
  // The rules, a forfeit and a disconnect can each end the match. This guard lets the first result
  // stand and keeps the win and prize from being counted twice.
  if (ended_) return;
  ended_ = true;
  const auto rooms = MultiplayerRooms::instance();
  const MatchParameters::MatchParams::MultiplayerParams& mp = params().multiplayerParams;
  const MultiplayerRooms::RoomInfo* room = rooms ? rooms->FindRoomByType(mp.roomType) : nullptr;
  const int prize = isPlayerWinner && room != nullptr ? std::max(0, room->prize) : 0;
  MultiplayerRooms::Account* account = Seam<MultiplayerRooms::Account>::Find();
  if (isPlayerWinner && account != nullptr) account->CountWin();
  MatchEndServices& services = Seam<MatchEndServices>::Value();
  // Level and name are read before the prize is paid and again after it, so the result screen can
  // show the change.
  const float levelBefore = services.levelProgress();
  const std::string nameBefore = services.levelName();
  // The prize is paid in the rooms' currency.
  if (prize > 0 && account != nullptr && rooms) account->PayPrize(prize, rooms->multiplayerCurrencyType);
  ZbPlayerSettings::instance().Save();
  const float levelAfter = services.levelProgress();
  // Only a whole step counts as a new level: going from 3.8 to 4.1 is reported, from 3.2 to 3.9 is
  // not.
  if (std::floor(levelBefore) < std::floor(levelAfter)) services.ReportNewLevel(services.levelIndex());
  const std::string nameAfter = services.levelName();
  const std::string roomName = RoomName();
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) analytics->ReportMultiplayerMatchEnd(roomName);
  if (const auto& listener = params().gameDoneListener) listener->OnGameDone(*this);

  MultiplayerGameDone::GameParams result = MultiplayerGameDone::GameParams::FromMatchParameters();
  const engine::Ref<MultiplayerMatchController> self(this);
  result.SetWinnerIndex(isPlayerWinner ? 0 : 1)
      .SetWinnings(prize)
      .SetLevels(levelBefore, levelAfter)
      .SetLevelNames(nameBefore, nameAfter)
      .SetPlayerLevels(std::to_string(services.levelIndex()), std::to_string(mp.opponentLevel))
      .HidePlayerStars()
      .SetDelegate([self] {
        engine::Log::Info("Done");
        if (self) self->OnGameWonComplete();
      });
  SetUpRematchButtons(isPlayerWinner);
  engine::Log::Info("BEFORE ACHIVEMENT");
  engine::Log::Info("SHOW ANIM");
  if (ui && ui->gameDone) ui->gameDone->ShowAnim(result);
  onGameWon_.Raise(isPlayerWinner);
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) {
    // The time runs from the end of Init, so it includes the wait for the opening sync.
    analytics->ReportMultiplayerDuration(roomName, engine::Time::realtimeSinceStartup() - realTimeWhenMatchStarted);
  }
}

void MultiplayerMatchController::SetUpRematchButtons(bool isPlayerWinner) {
  if (network().ConnectedPlayers() <= 0) {
    if (ui) ui->DisableRematchButtons();
    return;
  }
  const auto rooms = MultiplayerRooms::instance();
  const MatchParameters::MatchParams::MultiplayerParams& mp = params().multiplayerParams;
  const MultiplayerRooms::RoomInfo* room = rooms ? rooms->FindRoomByType(mp.roomType) : nullptr;
  if (room != nullptr) {
    // Works out what the opponent has left from the coins known at the start. With a fee of 100,
    // an opponent who had 150 and lost is put at 50 and cannot pay again, so the rematch is
    // disabled; one who had 250 still can. The own balance is read as it stands, after OnGameWon
    // has paid any prize.
    const int opponentCoins = isPlayerWinner ? mp.opponentCoins - room->fee : mp.opponentCoins + room->prize;
    MultiplayerRooms::Account* account = Seam<MultiplayerRooms::Account>::Find();
    const int own = account != nullptr ? account->Balance(rooms->multiplayerCurrencyType) : 0;
    if (opponentCoins < room->fee || own < room->fee) {
      if (ui) ui->DisableRematchOnly();
      return;
    }
  }
  if (ui) ui->UpdateRematchButton(opponentRematchStatus);
}

void MultiplayerMatchController::OnGameWonComplete() {
  myRematchStatus = RematchStatus::Declined;
  // The refusal must go out before StopServer ends the connection, or the peer would be left
  // waiting for an answer. It is sent even if this phone had accepted earlier.
  SendHeaderOnly(K(Kind::DeclineRematch));
  network().StopServer();
  engine::Time::SetTimeScale(1.0f);
  Seam<MatchEndServices>::Value().LoadMultiplayerMenu();
}

// ---- Rematch and chat

void MultiplayerMatchController::SendRematchRequest() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  const auto rooms = MultiplayerRooms::instance();
  MultiplayerRooms::Account* account = Seam<MultiplayerRooms::Account>::Find();
  rematch_.opponentLevel = settings.Level();
  rematch_.coins = account != nullptr && rooms ? account->Balance(rooms->multiplayerCurrencyType) : 0;
  rematch_.eloRank = settings.GetEloRating();
  rematch_.Send(network());
  Count(sentKinds, K(Kind::AcceptRematch));
  // The status is set before the opponent's is examined. Whichever phone accepts second starts the
  // rematch here, and the other starts it in OnOpponentAcceptRematch. If the two requests cross,
  // both start from that handler.
  myRematchStatus = RematchStatus::Accepted;
  const engine::Ref<Analytics> analytics = Analytics::instance();
  if (opponentRematchStatus == RematchStatus::Unknown) {
    if (analytics) analytics->ReportMultiplayerRematch(RoomName(), false);
    if (ui) ui->RematchSent();
  } else if (opponentRematchStatus == RematchStatus::Accepted) {
    if (analytics) analytics->ReportMultiplayerRematch(RoomName(), true);
    StartRematch();
  }
}

void MultiplayerMatchController::OnOpponentAcceptRematch(const MRematchAccept& message) {
  MatchParameters::MatchParams::MultiplayerParams& mp = params().multiplayerParams;
  // The peer's figures are held to limits and written into the match parameters, replacing those
  // of the match just played. A status of Declined on this side leads to no further step below.
  mp.opponentLevel = std::clamp(message.opponentLevel, 0, IntroExchange::kMaxPeerLevel);
  mp.opponentCoins = std::clamp(message.coins, 0, IntroExchange::kMaxPeerCoins);
  mp.eloRank =
      MultiplayerRooms::ClampOpponentRating(message.eloRank, static_cast<float>(ConfigBase::instance().eloCap));
  opponentRematchStatus = RematchStatus::Accepted;
  const engine::Ref<Analytics> analytics = Analytics::instance();
  if (myRematchStatus == RematchStatus::Unknown) {
    if (analytics) analytics->ReportMultiplayerRematch(RoomName(), false);
    if (ui) ui->UpdateRematchButton(opponentRematchStatus);
  } else if (myRematchStatus == RematchStatus::Accepted) {
    if (analytics) analytics->ReportMultiplayerRematch(RoomName(), true);
    StartRematch();
  }
}

void MultiplayerMatchController::OnOpponentDeclineRematch() {
  opponentRematchStatus = RematchStatus::Declined;
  if (ui) ui->UpdateRematchButton(opponentRematchStatus);
}

void MultiplayerMatchController::StartRematch() {
  // Both rematch paths lead here and a request can be repeated, so the load is limited to one per
  // controller.
  if (rematchLoads > 0) return;
  ++rematchLoads;
  MatchParameters::MatchParams& p = params();
  const MIntro* intro = IntroRecord::Of(p.multiplayerParams);
  // The starting tag changes sides, 0 to 1 and anything else to 0, only when the peer's intro gave
  // version 7 or higher. With an older version or no intro it stays as it was.
  if (intro != nullptr && intro->version > 6) p.initPlayerTag = p.initPlayerTag == 0 ? 1 : 0;
  engine::Time::SetTimeScale(1.0f);
  if (reloadMatch) reloadMatch();
}

void MultiplayerMatchController::MatchInterfaceOnRematch() {
  if (HasOpponentDeclinedRematch()) {
    OnGameWonComplete();
  } else {
    SendRematchRequest();
  }
}

void MultiplayerMatchController::onRematch(bool success) {
  if (success) {
    SendRematchRequest();
  } else {
    OnGameWonComplete();
  }
}

void MultiplayerMatchController::SendPresetMessage(const std::string& message) {
  engine::Log::Info("SendingMessage");
  preset_.msg = message;
  preset_.Send(network(), 1);
  Count(sentKinds, K(Kind::MultiplayerMessage));
  if (!ui) return;
  // After the match the chat belongs on the result screen, so gameDone chooses which part of the
  // UI shows it. The message has been sent by now even if there is no UI.
  if (gameDone) {
    ui->RematchMessageToOpponent(message);
  } else {
    ui->MessageToOpponent(message);
  }
}

void MultiplayerMatchController::OnRemotePresetMessage(const MPresetMessage& message) {
  engine::Log::Info("Remote sent a message");
  if (!ui) return;
  if (gameDone) {
    ui->RematchMessageFromOpponent(message.msg);
  } else {
    ui->MessageFromOpponent(message.msg);
  }
}

// ---- Disconnects

void MultiplayerMatchController::OnDisconnect() {
  // While this phone still has a network, the ball is just taken out of play and the match stays
  // open for the peer's return. Otherwise the match ends here as a loss for the local player.
  if (ZbSupportMenu::instance().isNetworkConnected()) {
    RemoveBallFromGame();
    return;
  }
  // Set before the pop, so that isGameRunning already answers false while the screen is being
  // closed.
  gameDone = true;
  if (const auto navigation = NavigationManager::instance()) navigation->Pop(true, true);
  OnGameWon(false);
}

void MultiplayerMatchController::OnReconnect(bool currentPlayerWasWaiting) {
  // Only the phone that stayed sends its score; if both did, each would overwrite the other's. The
  // score goes out before the serve request, so the peer has the right score and server when the
  // serve begins.
  if (!currentPlayerWasWaiting || !gameType) return;
  engine::Log::Info("Returning to Both Connected");
  scoreSync_ = gameType->ToGameScoreSync(AwardPointParams{});
  scoreSync_.Send(network());
  Count(sentKinds, K(Kind::GameScoreSync));
  StartServe(gameType->servingPlayer);
}

void MultiplayerMatchController::SendResumeOffer() {
  if (!gameType) return;
  // Uses a record of its own because Deserialize may still be holding a received score in
  // scoreSync_ while the disconnect handler decides about it. isDisconnect marks the message as an
  // offer to resume.
  resumeOffer_ = gameType->ToGameScoreSync(AwardPointParams{});
  resumeOffer_.isDisconnect = true;
  resumeOffer_.Send(network());
  Count(sentKinds, K(Kind::GameScoreSync));
}

// Replays the interrupted rally: the score is untouched and the same player serves again, through
// the usual handshake.
void MultiplayerMatchController::ContinueWithoutPoint() {
  if (!gameType) return;
  RemoveBallFromGame();
  StartServe(gameType->servingPlayer);
}

void MultiplayerMatchController::OnGameShouldFinishBecauseOfDisconnect(bool currentPlayerForfeited,
                                                                       const std::string& /*message*/) {
  OnGameWon(!currentPlayerForfeited);
}

void MultiplayerMatchController::UpdateWaitingTime(float seconds) {
  // A countdown that has run past its end is shown as 0.
  if (ui && ui->disconnectLabel) ui->disconnectLabel->Show(std::max(seconds, 0.0f));
}

void MultiplayerMatchController::StopShowingWaitingTime() {
  if (ui && ui->disconnectLabel) ui->disconnectLabel->Hide();
}

}  // namespace firstgen
