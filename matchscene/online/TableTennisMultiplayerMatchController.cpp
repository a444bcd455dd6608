#include "matchscene/online/TableTennisMultiplayerMatchController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/Seam.h"
#include "core/ZbGameTime.h"
#include "core/config/ConfigBase.h"
#include "core/config/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/ball/PhysicsBall.h"
#include "match/flight/HitBallParams.h"
#include "match/player/SwipeToHitParams.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/rules/WinnableGameType.h"
#include "match/setup/MatchParameters.h"
#include "match/table/Table.h"
#include "matchscene/MatchEndServices.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"
#include "multiplayer/lobby/IntroExchange.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "multiplayer/lobby/RankedMatchmaker.h"
#include "multiplayer/match/ConnectionSpeedIndicatorConfig.h"
#include "multiplayer/match/ConnectionSpeedIndicatorController.h"
#include "multiplayer/match/DisconnectHandler.h"
#include "multiplayer/match/MultiplayerMatchController.h"
#include "multiplayer/match/OnlineLagRules.h"
#include "multiplayer/match/PeerValues.h"
#include "multiplayer/match/RemotePlayerMessageHandlers.h"
#include "multiplayer/network/ZbNetwork.h"
#include "multiplayer/network/ZbNetworkMessageType.h"
#include "platform/Analytics.h"
#include "platform/ZbSupportMenu.h"
#include "presentation/hud/DisconnectLabel.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/MatchUIDisplay.h"
#include "presentation/hud/TextMessagesDisplay.h"
#include "presentation/screens/IntroLayer.h"
#include "presentation/screens/MultiplayerGameDone.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/navigation/NavigationManager.h"
#include "services/backend/CompetitionRequests.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "social/friends/FriendProfilesManager.h"
#include "social/leaderboards/LeaderboardPositionDisplay.h"
#include "social/leaderboards/LeaderboardPositionInfoManager.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Sprite.h"

using Kind = ZbNetworkMessageType;

namespace {

constexpr int KindIndex(Kind kind) { return static_cast<int>(kind); }

// The time from the start of the ball's flight to its first stage that starts on that side.
std::optional<float> TimeToSide(const PhysicsBall* ball, int tableSide) {
  if (ball == nullptr) return std::nullopt;
  const FlightSequence& seq = ball->flightSequence;
  const auto* stage = seq.GetStageThatStartsFromTableSide(static_cast<float>(tableSide));
  if (stage == nullptr) return std::nullopt;
  return seq.GetTimeToStage(stage);
}

float FlightTime(const PhysicsBall* ball) { return ball != nullptr ? ball->flightSequence.flightTime : 0.0f; }

// The room type's name of the current match, as the analytics name rooms.
std::string RoomTypeName() {
  return RankedMatchmaker::RoomTypeName(MatchParameters::InitParameters()->multiplayerParams.roomType);
}

void ReportRematch(bool accepted) {
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) {
    analytics->ReportMultiplayerRematch(RoomTypeName(), accepted);
  }
}

}  // namespace

ZbNetwork& TableTennisMultiplayerMatchController::network() const { return ZbNetwork::instance(); }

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

int TableTennisMultiplayerMatchController::RemoteToLocalPlayerTag(int tag) const {
  const int count = static_cast<int>(players.size());
  if (count == 0) return tag;
  return ((tag + 1) % count + count) % count;
}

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
  if (starter) {
    disconnectHandler = starter->CreateSceneObject<DisconnectHandler>();
    disconnectHandler->Init(this, params->multiplayerParams.supportRoomNameGUID);
    if (ui) {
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
  lastReceivedRemotePosInfo.playerThatHitBall = -1;
  realTimeWhenMatchStarted = engine::Time::realtimeSinceStartup();
  if (gameType) StartGame();
}

TableTennisMultiplayerMatchController::PlayerRef TableTennisMultiplayerMatchController::CreateOpponentPlayer(
    int tableSide, bool canAlwaysHit) {
  return AddCreatedPlayer(starter ? starter->CreateRemotePlayer() : PlayerRef(), tableSide, canAlwaysHit);
}

void TableTennisMultiplayerMatchController::StartGame() {
  const int activeTag = MatchParameters::InitParameters()->multiplayerParams.activeTag == 1 ? 1 : 0;
  engine::Log::Info(std::string("Start game ") + (isMatchReady() ? "True" : "False"));
  engine::Log::Info("Active Tag " + std::to_string(activeTag));
  timeoutCount.fill(0);
  if (!gameType) return;
  gameType->SetServingPlayer(GetPlayer(activeTag));
  gameType->StartMatch(activeTag);
}

void TableTennisMultiplayerMatchController::OnEnable() {
  const engine::Ref<TableTennisMultiplayerMatchController> me(this);
  networkEvent_ = network().onMessageReceived().Connect([me](ZbNetwork& n) {
    if (!me) return;
    while (n.HasData()) n.PollMessage(*me);
  });
}

void TableTennisMultiplayerMatchController::OnDisable() { networkEvent_ = {}; }

// ---- Each frame

void TableTennisMultiplayerMatchController::Update() {
  ZbNetwork& n = network();
  if (n.HasData()) n.PollMessage(*this);
  if (gameDone) {
    if (n.ConnectedPlayers() <= 0 && opponentRematchStatus == RematchStatus::Unknown) {
      opponentRematchStatus = RematchStatus::Declined;
      if (ui) ui->UpdateRematchButton(opponentRematchStatus);
    }
    return;
  }
  if (disconnectHandler && !disconnectHandler->isConnectionOk()) return;
  if (startedGame) {
    timeTillRacketUpdate -= engine::Time::deltaTime();
    if (timeTillRacketUpdate < 0.0f) {
      // The remainder is carried, so the rate is 15 a second at any frame rate.
      timeTillRacketUpdate += racketUpdateDelay;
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
  serveDuration += ZbGameTime::deltaTime();
  if (MatchUI* shown = ui.get()) {
    shown->SetServeTime(*server, std::max(kServeTimeoutSeconds - serveDuration, 0.0f), kServeTimeoutSeconds);
    serveTimeShown_ = true;
  }
  if (server == human() && serveDuration >= kServeTimeoutSeconds) {
    ++timeoutCount[0];
    serveDuration = 0;
    TakeBallOutOfGame();
    if (gameType) {
      gameType->OnTimeOut();
      CarryDecidedPoint();
    }
  }
}

void TableTennisMultiplayerMatchController::UpdateStartSync() {
  if (!canSendInitGameSync) return;
  timeBeforeSendSync -= engine::Time::deltaTime();
  if (timeBeforeSendSync <= 0.0f) {
    timeBeforeSendSync = 1.0f;
    engine::Log::Info("Sending Init Game Sync");
    SendHeaderOnly(KindIndex(Kind::InitGameSync));
  }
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
  if (indicator == nullptr || !config) return;
  indicator->SetSpeedDisplay(config->GetWorstRange());
  silenceShown_ = true;
}

ConnectionSpeedIndicatorController* TableTennisMultiplayerMatchController::connectionIndicator() {
  if (ConnectionSpeedIndicatorController* found = indicator_.get()) return found;
  MatchUI* shown = ui.get();
  engine::GameObject* display = shown != nullptr ? shown->connectionSpeedDisplay.get() : nullptr;
  if (display == nullptr) return nullptr;
  indicator_ = display->GetComponent<ConnectionSpeedIndicatorController>();
  return indicator_.get();
}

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
  if (kind >= 0 && kind < static_cast<int>(sentKinds.size())) ++sentKinds[kind];
  traffic_.Raise(kind, true);
}

// ---- Serves

void TableTennisMultiplayerMatchController::StartServe(TableTennisPlayerBase& player) {
  if (ball) ball->SetBallInGame(false);
  if (&player == human().get()) {
    SendHeaderOnly(KindIndex(Kind::StartServe));
    return;
  }
  if (canStartServeRemote) {
    OnRemoteStartServe();
  } else {
    canStartServeRemote = true;
  }
}

void TableTennisMultiplayerMatchController::OnRemoteStartServe() {
  if (!canStartServeRemote) {
    canStartServeRemote = true;
    return;
  }
  canStartServeRemote = false;
  if (const PlayerRef r = remotePlayer()) TableTennisMatchController::StartServe(*r);
  SendHeaderOnly(KindIndex(Kind::StartServeRecived));
  serveDuration = 0;
}

void TableTennisMultiplayerMatchController::OnRemoteStartServeReceived() {
  if (const PlayerRef h = human()) TableTennisMatchController::StartServe(*h);
  serveDuration = 0;
}

void TableTennisMultiplayerMatchController::OnMissedServe() {
  const PlayerRef server = servingPlayer();
  if (server && server == human() && gameType) gameType->OnMissedServe();
}

void TableTennisMultiplayerMatchController::OnStartServeToss() {
  serveToss_.pingTimeMs = network().ping();
  serveToss_.framerateScale = localFrameRateScale();
  serveToss_.Send(network());
  CountSent(KindIndex(Kind::StartServeToss));
}

// ---- Local shots

void TableTennisMultiplayerMatchController::OnPlayerHitBall(TableTennisPlayerBase& player,
                                                            const HitBallParams& hitBallParams) {
  const HitBallParamsPhysicsFlight none;
  strokePlayed_.Raise(player, none);
  if (gameType) gameType->OnPlayerHitBall(player, none);
  if (&player == human().get()) {
    hitBall_.SetFromHitBallParams(hitBallParams);
    hitBall_.isBallInGame = ball && ball->isBallInGame();
    hitBall_.Send(network());
    CountSent(KindIndex(Kind::HitBallMessage));
    ApplyLocalShotLagRule();
  }
  PlayerRef other = players.size() >= 2 ? Other(player) : PlayerRef();
  if (other && ball) other->ReceiveBall(*ball);
}

void TableTennisMultiplayerMatchController::OnPlayerHitBall(TableTennisPlayerBase& player,
                                                            const HitBallParamsPhysicsFlight& hitBallParams) {
  const HitBallParamsPhysicsFlight copy = hitBallParams;
  strokePlayed_.Raise(player, copy);
  if (gameType) gameType->OnPlayerHitBall(player, copy);
  PlayerRef other = players.size() >= 2 ? Other(player) : PlayerRef();
  if (&player == human().get()) {
    engine::Log::Info("OnPlayerHitBall HUMAN");
    hitBallAvatar_.SetFromHitBallParamsPhysicsFlight(copy);
    hitBallAvatar_.isBallInGame = ball && ball->isBallInGame();
    if (other) {
      engine::Vector3 p = other->movePlan.isActive ? other->movePlan.desiredPosition : other->playerPosition();
      if (std::fabs(p.z) < Table::halfLength) p.z = Table::halfLength * static_cast<float>(other->tableSide);
      hitBallAvatar_.player2CurrentPosition = p;
    }
    hitBallAvatar_.Send(network());
    CountSent(KindIndex(Kind::HitBallPhysicsMessage));
    ApplyLocalShotLagRule();
  }
  if (other && ball) other->ReceiveBall(*ball);
}

void TableTennisMultiplayerMatchController::ApplyLocalShotLagRule() {
  const PlayerRef r = remotePlayer();
  const std::optional<float> t = TimeToSide(physicsBall(), r ? r->tableSide : 1);
  const std::optional<float> scale =
      OnlineLagRules::LocalShot(t, lastReceivedRemotePosInfo.framerateScale, localFrameRateScale(), network().ping(),
                                lastReceivedRemotePosInfo.pingTime, engine::Time::timeScale());
  if (scale) ZbGameTime::SetGameTimescale(*scale);
}

void TableTennisMultiplayerMatchController::OnHitPlanAdded(const SwipeToHitParams& swipeParams) {
  engine::Log::Info("OnHitPlanAdded");
  const PlayerRef r = remotePlayer();
  if (!swipeParams.isBallNull && !swipeParams.isChosenHitPlanNull) {
    const float realDurationTillHit = (swipeParams.timeOfHit - FlightTime(physicsBall())) / ZbGameTime::gameTimescale();
    const float minTime = remote() != nullptr ? remote()->minTimeToHitSeconds() : 0.0f;
    if (const std::optional<float> scale = OnlineLagRules::LocalHitPlan(realDurationTillHit, minTime)) {
      engine::Log::Info({"Changing real duration from ZbGameTime ", std::to_string(ZbGameTime::gameTimescale()), " ",
                         std::to_string(realDurationTillHit), " ", std::to_string(minTime)});
      ZbGameTime::SetGameTimescale(*scale);
    }
  }
  MStartSwipe& m = startSwipe_;
  m.player1Position = swipeParams.playerMoveEndPos;
  m.player2Position =
      r ? (r->movePlan.isActive ? r->movePlan.desiredPosition : r->playerPosition()) : engine::Vector3{};
  m.hitName = swipeParams.hitName;
  m.timeOfhit = swipeParams.timeOfHit;
  m.useDesiredEndPosition = swipeParams.useDesiredEndPosition;
  m.desiredEndPosition = swipeParams.desiredEndPosition;
  m.hitType = swipeParams.hitType;
  m.hitPoint = swipeParams.hitPoint;
  m.isBallNull = swipeParams.isBallNull;
  m.ballNullSwipeGesture = swipeParams.ballNullSwipeGesture;
  m.isChosenHitPlanNull = swipeParams.isChosenHitPlanNull;
  m.currentBallFlightTime = FlightTime(physicsBall());
  m.gameTimescale = ZbGameTime::gameTimescale();
  m.pingTimeMs = network().ping();
  m.framerateScale = localFrameRateScale();
  m.Send(network());
  CountSent(KindIndex(Kind::StartSwipe));
}

// ---- Referee

void TableTennisMultiplayerMatchController::OnBallHitObject(MatchBall& hitBall, const engine::Vector3& pos,
                                                            const engine::Vector3& vel, HitObjectTag hitObjectTag) {
  engine::Log::Info({"OnBallHitObject ", std::to_string(static_cast<int>(hitObjectTag)), " ",
                     std::to_string(FlightTime(physicsBall()))});
  if (hitObjectTag == HitObjectTag::None) return;
  ballContact_.Raise(hitObjectTag, pos);
  const PlayerRef hitter = hitBall.playerThatHitBall();
  if (!hitter || hitter != remotePlayer()) return;
  engine::Log::Info("OnBallHitObject REMOTE");
  if (!gameType) return;
  gameType->OnBallHitObject(hitBall, pos, vel, hitObjectTag);
  CarryDecidedPoint();
}

void TableTennisMultiplayerMatchController::SharePoint(const AwardPointParams& params) {
  if (!gameType) return;
  scoreSync_ = gameType->ToGameScoreSync(params);
  engine::Log::Info({"AwardPoint ", std::to_string(scoreSync_.servingPlayerTag), " ",
                     std::to_string(scoreSync_.p1TotalPoints), " ", std::to_string(scoreSync_.p2TotalPoints)});
  if (PhysicsBall* b = physicsBall()) {
    b->ResetTimescale();
  } else {
    ZbGameTime::SetGameTimescale(1.0f);
  }
  scoreSync_.Send(network());
  CountSent(KindIndex(Kind::GameScoreSync));
}

// ---- The peer's messages

void TableTennisMultiplayerMatchController::Deserialize(int32_t kind, ZbNetwork& n) {
  if (kind >= 0 && kind < static_cast<int>(receivedKinds.size())) ++receivedKinds[kind];
  traffic_.Raise(kind, false);
  const auto bad = [&] {
    if (!n.isMessageBad()) return false;
    ++droppedMessages;
    engine::Log::Warning("Dropped a damaged message of kind " + std::to_string(kind));
    return true;
  };
  switch (static_cast<Kind>(kind)) {
    case Kind::AcceptRematch:
      rematch_.Deserialize(n);
      if (bad()) return;
      OnOpponentAcceptRematch(rematch_);
      return;
    case Kind::DeclineRematch: OnOpponentDeclineRematch(); return;
    case Kind::MultiplayerMessage:
      preset_.Deserialize(n);
      if (bad()) return;
      engine::Log::Info("Remote player has sent a message");
      OnRemotePresetMessage(preset_);
      return;
    case Kind::HitBallMessage:
      hitBall_.Deserialize(n);
      if (bad()) return;
      OnRemoteHitBall(hitBall_);
      return;
    case Kind::MRacketPos: {
      MRemotePosInfo pos;
      pos.Deserialize(n);
      if (bad()) return;
      OnRemotePosInfoUpdate(pos);
      return;
    }
    case Kind::GameScoreSync:
      scoreSync_.Deserialize(n);
      if (bad()) return;
      if (const std::string problem = gameType ? gameType->ScoreSyncProblem(scoreSync_) : std::string();
          !problem.empty()) {
        ++droppedMessages;
        engine::Log::Warning("Score sync refused: " + problem);
        return;
      }
      // After an absence the disconnect handler decides whose score stands.
      if (disconnectHandler && !disconnectHandler->TakeScoreSync(scoreSync_)) return;
      if (scoreSync_.isTimeOut) ++timeoutCount[1];
      OnRemoteSync(scoreSync_);
      return;
    case Kind::StartServe: OnRemoteStartServe(); return;
    case Kind::StartServeRecived: OnRemoteStartServeReceived(); return;
    case Kind::InitGameSync:
      engine::Log::Info("Received ZbNetworkMessageType.InitGameSync");
      if (ui && ui->intro && ui->intro->gameObject()->activeInHierarchy()) ui->intro->OnPlayer2Entered();
      if (canSendInitGameSync) {
        if (!receivedInitialGameSync) SendHeaderOnly(KindIndex(Kind::InitGameSync));
        receivedInitialGameSync = true;
      }
      return;
    case Kind::HitBallPhysicsMessage:
      hitBallAvatar_.Deserialize(n);
      if (bad()) return;
      OnRemoteHitBallPhysics(hitBallAvatar_);
      return;
    case Kind::StartSwipe:
      startSwipe_.Deserialize(n);
      if (bad()) return;
      engine::Log::Info("Remote player start swipe");
      OnOpponentStartSwipe(startSwipe_);
      return;
    case Kind::StartServeToss:
      serveToss_.Deserialize(n);
      if (bad()) return;
      engine::Log::Info("Remote start serve toss");
      OnOpponentStartServeToss(serveToss_);
      return;
    default: return;
  }
}

void TableTennisMultiplayerMatchController::OnRemotePosInfoUpdate(const MRemotePosInfo& received) {
  MRemotePosInfo msg = received;
  if (!PeerValues::Take(msg)) {
    ++droppedMessages;
    return;
  }
  // Unreliable: one older than the last kept is late and dropped.
  if (hasReceivedRemotePosInfo && msg.realTime < lastPositionRealTime_) {
    ++droppedMessages;
    return;
  }
  hasReceivedRemotePosInfo = true;
  lastPositionRealTime_ = msg.realTime;
  lastPositionReceivedAt_ = engine::Time::realtimeSinceStartup();
  lastReceivedRemotePosInfo = msg;
  silenceShown_ = false;
  if (RemotePlayerMessageHandlers* r = remote()) r->SetPosition(msg);
  ConnectionSpeedIndicatorController* indicator = connectionIndicator();
  if (indicator == nullptr) return;
  const auto config = ConnectionSpeedIndicatorConfig::instance();
  if (!config) return;
  const float ping = static_cast<float>(network().ping() + msg.pingTime);
  const ConnectionSpeedIndicatorConfig::ConnectionSpeedRange* band =
      config->GetRangeForScale(ping, OnlineLagRules::FrameRateRatio(msg.framerateScale, localFrameRateScale()));
  // The band shown stays as it is drawn.
  if (band != indicator->shown || band == nullptr) indicator->SetSpeedDisplay(band);
}

void TableTennisMultiplayerMatchController::OnRemoteHitBall(MHitBall msg) {
  engine::Log::Info("OnRemoteHitBall");
  if (!PeerValues::Take(msg)) {
    ++droppedMessages;
    return;
  }
  msg.ConvertFromRemoteToLocalSpace();
  if (ball) ball->SetBallInGame(msg.isBallInGame);
  if (RemotePlayerMessageHandlers* r = remote(); r && ball) r->HitBall(*ball, msg);
  engine::Log::Info({"PING TIME: ", std::to_string(network().ping())});
  engine::Log::Info({"Remote PING TIME ", std::to_string(msg.pingTimeMs)});
  const PlayerRef h = human();
  ZbGameTime::SetGameTimescale(OnlineLagRules::RemoteShot(network().ping(), engine::Time::timeScale(),
                                                          TimeToSide(physicsBall(), h ? h->tableSide : -1)));
}

void TableTennisMultiplayerMatchController::OnRemoteHitBallPhysics(MHitBallAvatar msg) {
  engine::Log::Info({"OnRemoteHitBallPhysics: ", std::to_string(FlightTime(physicsBall()))});
  if (!PeerValues::Take(msg)) {
    ++droppedMessages;
    return;
  }
  msg.ConvertFromRemoteToLocalSpace();
  if (ball) ball->SetBallInGame(msg.isBallInGame);
  RemotePlayerMessageHandlers* r = remote();
  if (r == nullptr || !ball) return;
  const HitBallParamsPhysicsFlight shot = r->HitBall(*ball, msg);
  const PlayerRef h = human();
  if (h) h->SetPlayerPosition(msg.player2CurrentPosition);
  engine::Log::Info({"PING TIME: ", std::to_string(network().ping())});
  engine::Log::Info({"Remote PING TIME ", std::to_string(msg.pingTimeMs)});
  ZbGameTime::SetGameTimescale(OnlineLagRules::RemoteShot(network().ping(), engine::Time::timeScale(),
                                                          TimeToSide(physicsBall(), h ? h->tableSide : -1)));
  if (const PlayerRef rp = remotePlayer()) OnPlayerHitBall(*rp, shot);
}

void TableTennisMultiplayerMatchController::OnOpponentStartSwipe(const MStartSwipe& received) {
  // A copy that keeps its name's buffer from swing to swing.
  peerSwipe_ = received;
  MStartSwipe& msg = peerSwipe_;
  if (!PeerValues::Take(msg)) {
    ++droppedMessages;
    return;
  }
  if (!msg.isBallNull && !msg.isChosenHitPlanNull) {
    msg.ConvertFromRemoteToLocalSpace();
    if (const PlayerRef h = human()) {
      const float time = std::max(msg.timeOfhit, engine::Time::deltaTime());
      h->movePlan.MoveToPosition(h->playerPosition(), msg.player2Position, nullptr, time, 0.0f, nullptr);
    }
    const float scale =
        OnlineLagRules::RemoteSwing(msg.timeOfhit, msg.currentBallFlightTime, msg.gameTimescale,
                                    FlightTime(physicsBall()), msg.framerateScale, localFrameRateScale());
    ZbGameTime::SetGameTimescale(scale);
    engine::Log::Info({"OnOpponentStartSwipe ", std::to_string(scale)});
  }
  if (RemotePlayerMessageHandlers* r = remote(); r && ball) r->SwipeToHit(msg, *ball);
}

void TableTennisMultiplayerMatchController::OnOpponentStartServeToss(const MStartServeToss& received) {
  MStartServeToss msg = received;
  if (!PeerValues::Take(msg)) {
    ++droppedMessages;
    return;
  }
  engine::Log::Info({"framerateScale: ", std::to_string(msg.framerateScale)});
  RemotePlayerMessageHandlers* r = remote();
  ZbGameTime::SetGameTimescale(OnlineLagRules::RemoteServeToss(r != nullptr ? r->ServeTimeOffsetFraction() : 0.0f,
                                                               msg.pingTimeMs, engine::Time::timeScale()));
  if (r != nullptr) r->DoStartServe(msg);
}

void TableTennisMultiplayerMatchController::OnRemoteSync(MGameScoreSync sync) {
  engine::Log::Info("OnRemoteSync");
  if (PhysicsBall* b = physicsBall()) {
    b->ResetTimescale();
  } else {
    ZbGameTime::SetGameTimescale(1.0f);
  }
  if (ball) ball->SetBallInGame(false);
  sync.servingPlayerTag = RemoteToLocalPlayerTag(sync.servingPlayerTag);
  if (!gameType) return;
  gameType->SyncGameScore(sync);
  AwardPointParams point;
  const int count = static_cast<int>(players.size());
  if (sync.playerTagThatWonPoint >= 0 && count > 0)
    point.playerThatWonPoint = players[(sync.playerTagThatWonPoint + 1) % count];
  point.isSetWon = sync.isSetWon;
  point.isTimeOut = sync.isTimeOut;
  point.isDisconnect = sync.isDisconnect;
  // The point the peer judged ends as one judged here, but is not sent back.
  FinishPoint(point, PointSource::Peer);
}

// ---- Chat and pause

void TableTennisMultiplayerMatchController::OnSendMessage(const std::string& message) { SendPresetMessage(message); }

void TableTennisMultiplayerMatchController::SendPresetMessage(const std::string& message) {
  engine::Log::Info("SendingMessage");
  preset_.msg = message;
  preset_.Send(network(), 1);
  CountSent(KindIndex(Kind::MultiplayerMessage));
  if (!ui) return;
  if (gameDone) {
    ui->RematchMessageToOpponent(message);
  } else {
    ui->MessageToOpponent(message);
  }
}

void TableTennisMultiplayerMatchController::OnRemotePresetMessage(const MPresetMessage& msg) {
  engine::Log::Info("Remote sent a message");
  if (ui) {
    if (gameDone) {
      ui->RematchMessageFromOpponent(msg.msg);
    } else {
      ui->MessageFromOpponent(msg.msg);
    }
  }
  chatReceived_.Raise(msg.msg);
}

void TableTennisMultiplayerMatchController::OnGameWon(bool isPlayerWinner) {
  OnMultiplayerGameWon(isPlayerWinner, true);
}

void TableTennisMultiplayerMatchController::MarkGameDone() {
  gameDone = true;
  if (ui && ui->pauseButton) ui->pauseButton->SetActive(false);
}

void TableTennisMultiplayerMatchController::OnMultiplayerGameWon(bool isPlayerWinner, bool shouldUpdateLeaderboards) {
  gameDone = true;
  if (ended_) return;
  ended_ = true;
  endedWithWin_ = isPlayerWinner;
  endedWithLeaderboardUpdate_ = shouldUpdateLeaderboards;
  engine::Log::Info(std::string("Should update leaderboards ") + (shouldUpdateLeaderboards ? "True" : "False"));
  const std::string room = RoomTypeName();
  const float duration = engine::Time::realtimeSinceStartup() - realTimeWhenMatchStarted;
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) analytics->ReportMultiplayerMatchEnd(room);
  const engine::Ref<TableTennisMultiplayerMatchController> me(this);
  if (shouldUpdateLeaderboards) {
    UpdateLeaderboards(ResultWinnings(isPlayerWinner), [me] {
      if (me) me->RefreshLeads();
    });
  } else {
    RefreshLeads();
  }
  TableTennisMatchController::OnGameWon(isPlayerWinner);
  SetUpRematchButtons();
  if (const engine::Ref<Analytics> analytics = Analytics::instance()) {
    analytics->ReportMultiplayerDuration(room, duration);
  }
}

int TableTennisMultiplayerMatchController::ResultWinnings(bool isPlayerWinner) const {
  const auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  if (!isPlayerWinner || !mp.useRoomParams) return 0;
  const auto rooms = MultiplayerRooms::instance();
  const MultiplayerRooms::RoomInfo* room = rooms ? rooms->FindRoomByType(mp.roomType) : nullptr;
  return room != nullptr ? std::max(0, room->prize) : 0;
}

void TableTennisMultiplayerMatchController::UpdateLeaderboards(int coins, std::function<void()> onComplete) {
  const auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  engine::Log::Info("Multiplayer report: " + mp.player1Pid + " " + mp.player2Pid);
  const auto rooms = MultiplayerRooms::instance();
  const MultiplayerRooms::RoomInfo* room = rooms ? rooms->FindRoomByType(mp.roomType) : nullptr;
  const engine::Ref<ZbServerRequestsBackend> backend = ZbServerRequestsBackend::instance();
  const bool report = mp.useRoomParams && room != nullptr && room->shouldReportToServer && !mp.isRematch &&
                      !MultiplayerRooms::IsSameAccount(mp.multiplayerVersion, mp.player1Pid, mp.player2Pid);
  if (!report || !backend) {
    if (onComplete) onComplete();
    return;
  }
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  std::string country = GameConstants::Instance().CountryForFlag(settings.Model().flag).countryName;
  std::transform(country.begin(), country.end(), country.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto request = std::make_shared<ZbServerRequestsBackend::UpdateRequest>(settings.GetDisplayEloRatingInt(),
                                                                          FriendProfilesManager::PlayerName(), country);
  request->SetScore(std::max(0, coins));
  const auto profiles = FriendProfilesManager::keptInstance();
  if (settings.useProfilePictureInMultiplayer() && profiles && profiles->myProfile)
    request->SetImageUrl(profiles->myProfile->pictureUrl);
  ++leaderboardReports_;
  backend->UpdateUser(request, [onComplete](ZbServerRequestsBackend::ServerRequest&) {
    if (onComplete) onComplete();
  });
}

void TableTennisMultiplayerMatchController::RefreshLeads() {
  const auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  const engine::Ref<LeaderboardPositionInfoManager> manager = LeaderboardPositionInfoManager::instance();
  std::optional<PlayerPositions::PlayerPosition> old1, old2;
  if (manager) {
    old1 = manager->TryGetPlayerFromCachedList(mp.player1Pid);
    old2 = manager->TryGetPlayerFromCachedList(mp.player2Pid);
    manager->ClearPlayerCache();
  }
  MultiplayerGameDone* screen = ui && ui->gameDone ? ui->gameDone.get() : nullptr;
  if (screen == nullptr) return;
  const bool shown = MIntro::HasPidInIntro(mp.multiplayerVersion);
  for (const engine::Ref<LeaderboardPositionDisplay>& display : {screen->display1, screen->display2}) {
    if (display) display->gameObject()->SetActive(shown);
  }
  if (!shown) return;
  using Old = LeaderboardPositionDisplay::OldPositionInfo;
  if (screen->display1) screen->display1->FetchPlayerInfo(mp.player1Pid, Old{old1.has_value(), old1});
  if (screen->display2) screen->display2->FetchPlayerInfo(mp.player2Pid, Old{old2.has_value(), old2});
}

void TableTennisMultiplayerMatchController::SetUpRematchButtons() {
  // The result screen's rematch button answers a tap.
  if (ui && ui->gameDone && ui->gameDone->rematchButton && !ui->gameDone->rematchButton->GetComponent<ui::Button>()) {
    const engine::Ref<engine::GameObject> button = ui->gameDone->rematchButton->gameObject();
    button->AddComponent<ui::Collider>();
    const engine::Ref<TableTennisMultiplayerMatchController> me(this);
    button->AddComponent<ui::Button>()->onClick.push_back([me] {
      if (me) me->OnRematch();
    });
  }
  if (network().ConnectedPlayers() <= 0) {
    if (ui) ui->DisableRematchButtons();
    return;
  }
  const auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  const auto rooms = MultiplayerRooms::instance();
  const MultiplayerRooms::RoomInfo* room = rooms ? rooms->FindRoomByType(mp.roomType) : nullptr;
  if (mp.useRoomParams && room != nullptr && Seam<MultiplayerRooms::Account>::Find() != nullptr &&
      Seam<MultiplayerRooms::Account>::Find()->Balance(rooms->multiplayerCurrencyType) < room->fee) {
    if (ui) ui->DisableRematchOnly();
    myRematchStatus = RematchStatus::Declined;
    SendHeaderOnly(KindIndex(Kind::DeclineRematch));
    return;
  }
  if (ui) ui->UpdateRematchButton(opponentRematchStatus);
}

void TableTennisMultiplayerMatchController::OnRematch() {
  if (opponentRematchStatus == RematchStatus::Declined) {
    OnGameWonComplete();
  } else {
    SendRematchRequest();
  }
}

void TableTennisMultiplayerMatchController::SendRematchRequest() {
  if (myRematchStatus == RematchStatus::Accepted) return;
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  const auto rooms = MultiplayerRooms::instance();
  MRematchAccept accept;
  accept.opponentLevel = settings.Level();
  accept.coins = rooms && Seam<MultiplayerRooms::Account>::Find()
                     ? Seam<MultiplayerRooms::Account>::Find()->Balance(rooms->multiplayerCurrencyType)
                     : 0;
  accept.eloRank = settings.GetEloRating();
  accept.Send(network());
  CountSent(KindIndex(Kind::AcceptRematch));
  myRematchStatus = RematchStatus::Accepted;
  engine::Log::Info("Rematch asked");
  if (opponentRematchStatus == RematchStatus::Accepted) {
    ReportRematch(true);
    LoadRematch();
  } else if (opponentRematchStatus == RematchStatus::Unknown) {
    ReportRematch(false);
    if (ui) ui->RematchSent();
  }
}

void TableTennisMultiplayerMatchController::OnOpponentAcceptRematch(const MRematchAccept& msg) {
  engine::Log::Info("Remote player wants a rematch");
  auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  mp.opponentLevel = std::clamp(msg.opponentLevel, 0, IntroExchange::kMaxPeerLevel);
  mp.opponentCoins = std::clamp(msg.coins, 0, IntroExchange::kMaxPeerCoins);
  mp.eloRank = MultiplayerRooms::ClampOpponentRating(msg.eloRank, static_cast<float>(ConfigBase::instance().eloCap));
  opponentRematchStatus = RematchStatus::Accepted;
  if (myRematchStatus == RematchStatus::Accepted) {
    ReportRematch(true);
    LoadRematch();
  } else {
    if (myRematchStatus == RematchStatus::Unknown) ReportRematch(false);
    if (ui) ui->UpdateRematchButton(opponentRematchStatus);
  }
}

void TableTennisMultiplayerMatchController::OnOpponentDeclineRematch() {
  engine::Log::Info("Remote player declined a rematch");
  opponentRematchStatus = RematchStatus::Declined;
  if (ui) ui->UpdateRematchButton(opponentRematchStatus);
}

void TableTennisMultiplayerMatchController::LoadRematch() {
  if (rematchLoading_) return;
  rematchLoading_ = true;
  const std::shared_ptr<MatchParameters::MatchParams>& params = MatchParameters::InitParameters();
  auto& mp = params->multiplayerParams;
  const MIntro* own = IntroRecord::Of(mp);
  if (MIntro::ShouldSwitchStartingPlayerOnRematch(own != nullptr ? own->version : MIntro::currentVersion)) {
    mp.activeTag = mp.activeTag == 0 ? 1 : 0;
    params->initPlayerTag = mp.activeTag;
  }
  mp.isRematch = true;
  engine::Log::Info("Loading the rematch");
  engine::Time::SetTimeScale(1.0f);
  Seam<MatchEndServices>::Value().ReloadMatch();
}

void TableTennisMultiplayerMatchController::OnGameWonComplete() {
  engine::Log::Info("OnGameWonComplete - multiplayer");
  if (rematchLoading_) return;
  myRematchStatus = RematchStatus::Declined;
  SendHeaderOnly(KindIndex(Kind::DeclineRematch));
  network().StopServer();
  engine::Time::SetTimeScale(1.0f);
  Seam<MatchEndServices>::Value().LoadMultiplayerMenu();
}

void TableTennisMultiplayerMatchController::OnPause() {
  if (ui) ui->ShowPauseDialog("Paused", "Resume Game?", "Resume", "Menu\n(Forfeit Game)");
}

// ---- Disconnects

void TableTennisMultiplayerMatchController::OnDisconnect() {
  engine::Log::Info("OnDisconnect");
  if (ui && ui->intro && ui->intro->gameObject()->activeInHierarchy()) {
    ui->intro->StopAllCoroutines();
    ui->intro->OnShowComplete(ui->intro->myParams);
  }
  startedGame = true;
  receivedInitialGameSync = true;
  if (gameType) gameType->isMatchReady = true;
  if (ZbSupportMenu::instance().isNetworkConnected()) {
    TakeBallOutOfGame();
    return;
  }
  gameDone = true;
  if (const auto nav = NavigationManager::instance()) nav->Pop(true, true);
  if (auto* winnable = dynamic_cast<WinnableGameType*>(gameType.get())) {
    winnable->OnGameWon(false);
  } else {
    engine::Log::Error("multiplayer game type should implement the winnable gametype interface");
  }
}

void TableTennisMultiplayerMatchController::OnReconnect(bool currentPlayerWasWaiting) {
  engine::Log::Info("OnReconnect");
  if (!currentPlayerWasWaiting || !gameType) return;
  engine::Log::Info("Returning to Both Connected");
  FinishPoint(gameType->AwardPointAfterDisconnect(human()), PointSource::Settled);
}

void TableTennisMultiplayerMatchController::ShareSettledPoint(const AwardPointParams& point) {
  if (!gameType) return;
  scoreSync_ = gameType->ToGameScoreSync(point);
  scoreSync_.Send(network());
  CountSent(KindIndex(Kind::GameScoreSync));
}

void TableTennisMultiplayerMatchController::SendResumeOffer() {
  if (!gameType) return;
  AwardPointParams none;
  none.isDisconnect = true;
  // Its own record: the sync being read may be the one that asked for the offer.
  resumeOffer_ = gameType->ToGameScoreSync(none);
  resumeOffer_.Send(network());
  CountSent(KindIndex(Kind::GameScoreSync));
}

void TableTennisMultiplayerMatchController::ContinueWithoutPoint() {
  if (!gameType) return;
  engine::Log::Info("The interrupted point is played again");
  if (PhysicsBall* b = physicsBall()) {
    b->ResetTimescale();
  } else {
    ZbGameTime::SetGameTimescale(1.0f);
  }
  if (ball) ball->SetBallInGame(false);
  AwardPointParams none;
  none.isDisconnect = true;
  FinishPoint(none, PointSource::Replayed);
}

void TableTennisMultiplayerMatchController::OnGameShouldFinishBecauseOfDisconnect(bool currentPlayerForfeited,
                                                                                  const std::string& msg) {
  engine::Log::Info("OnGameShouldFinishBecauseOfDisconnect");
  auto* winnable = dynamic_cast<WinnableGameType*>(gameType.get());
  if (winnable == nullptr) {
    engine::Log::Error("multiplayer game type should implement the winnable gametype interface");
    return;
  }
  gameDone = true;
  const engine::Ref<TableTennisGameTypeBase> type = gameType;
  auto end = [type, currentPlayerForfeited] {
    if (auto* w = type ? dynamic_cast<WinnableGameType*>(type.get()) : nullptr) w->OnGameWon(!currentPlayerForfeited);
  };
  if (ui && ui->textMessagesDisplay) {
    ui->textMessagesDisplay->ShowText(msg, end, 2.0f);
  } else {
    end();
  }
}

void TableTennisMultiplayerMatchController::UpdateWaitingTime(float timeRemaining) {
  if (ui && ui->disconnectLabel) ui->disconnectLabel->Show(std::max(timeRemaining, 0.0f));
}

void TableTennisMultiplayerMatchController::StopShowingWaitingTime() {
  if (ui && ui->disconnectLabel) ui->disconnectLabel->Hide();
}
