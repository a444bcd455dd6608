/*
 * Applies the peer's network messages to the local match. Deserialize picks a case by kind, reads
 * the body, drops it if the network marks it bad and passes the rest to a handler. The position,
 * shot, swing and toss handlers then check the values with PeerValues::Take, convert shots and
 * planned swings into local space and drive the remote player through RemotePlayerMessageHandlers.
 * Shots, swings and tosses also set the game timescale, so that lag is taken up by pace, and a
 * score sync puts the pace back and ends the point.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "core/ZbGameTime.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/ball/PhysicsBall.h"
#include "match/flight/HitBallParams.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/table/Table.h"
#include "matchscene/online/OnlineControllerHelpers.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"
#include "multiplayer/match/ConnectionSpeedIndicatorConfig.h"
#include "multiplayer/match/ConnectionSpeedIndicatorController.h"
#include "multiplayer/match/DisconnectHandler.h"
#include "multiplayer/match/MultiplayerMatchController.h"
#include "multiplayer/match/OnlineLagRules.h"
#include "multiplayer/match/PeerValues.h"
#include "multiplayer/match/RemotePlayerMessageHandlers.h"
#include "multiplayer/network/ZbNetwork.h"
#include "multiplayer/network/ZbNetworkMessageType.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/screens/IntroLayer.h"

// The online controller: the peer's messages and the remote player's sync.

using online_controller::FlightTime;
using online_controller::Kind;
using online_controller::KindIndex;
using online_controller::TimeToSide;

// ---- The peer's messages

void TableTennisMultiplayerMatchController::Deserialize(int32_t kind, ZbNetwork& n) {
  // The kind comes from the network, so the bounds check keeps an unknown number from writing
  // outside the counters. The count includes messages that are dropped further down.
  if (kind >= 0 && kind < static_cast<int>(receivedKinds.size())) ++receivedKinds[kind];
  traffic_.Raise(kind, false);
  // Asked after a body has been read and before its handler runs: a damaged read may leave the
  // scratch member half filled, and returning here keeps those values out of the match.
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
      // The range check comes before the disconnect handler and the timeout count, so a refused
      // score changes neither. Without a game type there is nothing to check against and the
      // problem stays empty.
      if (const std::string problem = gameType ? gameType->ScoreSyncProblem(scoreSync_) : std::string();
          !problem.empty()) {
        ++droppedMessages;
        engine::Log::Warning("Score sync refused: " + problem);
        return;
      }
      // After an absence the disconnect handler decides whose score stands.
      if (disconnectHandler && !disconnectHandler->TakeScoreSync(scoreSync_)) return;
      // Index 1 counts the peer's timeouts, the human's own are at index 0. It rises just for a
      // sync that passed both checks above.
      if (scoreSync_.isTimeOut) ++timeoutCount[1];
      OnRemoteSync(scoreSync_);
      return;
    case Kind::StartServe: OnRemoteStartServe(); return;
    case Kind::StartServeRecived: OnRemoteStartServeReceived(); return;
    case Kind::InitGameSync:
      engine::Log::Info("Received ZbNetworkMessageType.InitGameSync");
      if (ui && ui->intro && ui->intro->gameObject()->activeInHierarchy()) ui->intro->OnPlayer2Entered();
      // The first start sync is answered and later ones are not, which stops two sides from
      // answering each other for ever. While canSendInitGameSync is false the message is not
      // recorded, so the peer has to send it again.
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
  // The check runs on a copy, and a refusal returns before the last kept position or its times are
  // touched.
  if (!PeerValues::Take(msg)) {
    ++droppedMessages;
    return;
  }
  // Unreliable: one older than the last kept is late and dropped.
  if (hasReceivedRemotePosInfo && msg.realTime < lastPositionRealTime_) {
    // The test is strict: with 2.0 kept, a message of 1.5 is dropped but a second one of 2.0 is
    // taken. The first position is taken whatever its time.
    ++droppedMessages;
    return;
  }
  hasReceivedRemotePosInfo = true;
  // Two clocks are kept apart here: realTime is the peer's and is compared with the peer's other
  // messages, while the arrival time is local. The two must not be subtracted from each other.
  lastPositionRealTime_ = msg.realTime;
  lastPositionReceivedAt_ = engine::Time::realtimeSinceStartup();
  lastReceivedRemotePosInfo = msg;
  silenceShown_ = false;
  if (RemotePlayerMessageHandlers* r = remote()) r->SetPosition(msg);
  ConnectionSpeedIndicatorController* indicator = connectionIndicator();
  if (indicator == nullptr) return;
  const auto config = ConnectionSpeedIndicatorConfig::instance();
  if (!config) return;
  // The delay of both sides counts: 40 measured here and 60 reported by the peer are rated as 100.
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
  // Follows the value check and precedes every use of a position, as the replay below works in
  // local space.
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
  // Must precede r->HitBall: TableTennisRemotePlayer ignores a shot that is no serve when the ball
  // has no active flight and is not in the game.
  if (ball) ball->SetBallInGame(msg.isBallInGame);
  RemotePlayerMessageHandlers* r = remote();
  if (r == nullptr || !ball) return;
  const HitBallParamsPhysicsFlight shot = r->HitBall(*ball, msg);
  const PlayerRef h = human();
  // In the peer's message player 1 is the shooter and player 2 the opponent, so player 2 is the
  // local human here. The player 1 positions are used by the remote player's own walk.
  if (h) h->SetPlayerPosition(msg.player2CurrentPosition);
  engine::Log::Info({"PING TIME: ", std::to_string(network().ping())});
  engine::Log::Info({"Remote PING TIME ", std::to_string(msg.pingTimeMs)});
  // Comes after the replay so that TimeToSide measures the new flight and not the one the shot has
  // just ended.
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
  // A swing without a ball or a plan has no flight to match, so the human's walk and the pace stay
  // as they are. Its gesture is not converted here either; TableTennisRemotePlayer::SwipeToHit
  // turns it round itself.
  if (!msg.isBallNull && !msg.isChosenHitPlanNull) {
    msg.ConvertFromRemoteToLocalSpace();
    if (const PlayerRef h = human()) {
      // A hit time of zero or less is raised to one frame: 0 with a 0.016 s frame gives a walk of
      // 0.016 s.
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
  // The offset is read before DoStartServe cancels the waiting animation and starts the toss.
  // Without a remote player the offset counts as 0 and the pace is still set.
  ZbGameTime::SetGameTimescale(OnlineLagRules::RemoteServeToss(r != nullptr ? r->ServeTimeOffsetFraction() : 0.0f,
                                                               msg.pingTimeMs, engine::Time::timeScale()));
  if (r != nullptr) r->DoStartServe(msg);
}

void TableTennisMultiplayerMatchController::OnRemoteSync(MGameScoreSync sync) {
  engine::Log::Info("OnRemoteSync");
  // The last shot, swing or toss may have left a scaled pace, which must not carry over into the
  // next point.
  if (PhysicsBall* b = physicsBall()) {
    b->ResetTimescale();
  } else {
    ZbGameTime::SetGameTimescale(1.0f);
  }
  if (ball) ball->SetBallInGame(false);
  // Tags are relative to the sender. The server's tag is turned round before SyncGameScore reads
  // it, the winner's tag is mapped separately below.
  sync.servingPlayerTag = RemoteToLocalPlayerTag(sync.servingPlayerTag);
  if (!gameType) return;
  gameType->SyncGameScore(sync);
  AwardPointParams point;
  const int count = static_cast<int>(players.size());
  // With two players the peer's tag 0 gives players[1] and its tag 1 gives players[0], since (1 +
  // 1) % 2 is 0. A negative tag leaves the point without a winner, and the count check avoids a
  // modulo by zero.
  if (sync.playerTagThatWonPoint >= 0 && count > 0)
    point.playerThatWonPoint = players[(sync.playerTagThatWonPoint + 1) % count];
  point.isSetWon = sync.isSetWon;
  point.isTimeOut = sync.isTimeOut;
  point.isDisconnect = sync.isDisconnect;
  // The point the peer judged ends as one judged here, but is not sent back.
  FinishPoint(point, PointSource::Peer);
}
