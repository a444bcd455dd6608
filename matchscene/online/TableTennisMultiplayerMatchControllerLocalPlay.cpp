/*
 * Runs this player's serves and shots, sends them to the peer, and judges the balls the peer has
 * hit. A serve starts through a message handshake, so neither side begins alone. Each local stroke
 * passes through the listeners and the game type, goes to the peer, and may then change the
 * timescale to make up for lag. Decided points are sent as a full score sync.
 */
#include <cmath>
#include <optional>

#include "core/ZbGameTime.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "match/ball/PhysicsBall.h"
#include "match/flight/HitBallParams.h"
#include "match/player/SwipeToHitParams.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/table/Table.h"
#include "matchscene/online/OnlineControllerHelpers.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"
#include "multiplayer/match/MultiplayerMatchController.h"
#include "multiplayer/match/OnlineLagRules.h"
#include "multiplayer/match/RemotePlayerMessageHandlers.h"
#include "multiplayer/network/ZbNetwork.h"

// The online controller: local serves and shots, shared with the peer, and the points judged here.

using online_controller::FlightTime;
using online_controller::Kind;
using online_controller::KindIndex;
using online_controller::TimeToSide;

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

// canStartServeRemote records that one of the two events has come. If the request is first, the
// flag goes from false to true and nothing starts; StartServe then finds it true and calls back
// in, which clears it, starts the serve and confirms to the peer.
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
  // Only the human's own missed serve is judged here. The null test on server matters because two
  // empty references could compare equal.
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
  // The game type and listeners get an empty physics flight for this kind of stroke; the real
  // parameters travel only in the message to the peer.
  const HitBallParamsPhysicsFlight none;
  strokePlayed_.Raise(player, none);
  if (gameType) gameType->OnPlayerHitBall(player, none);
  if (&player == human().get()) {
    hitBall_.SetFromHitBallParams(hitBallParams);
    // Read after the game type has handled the stroke, so the peer gets the ball state that
    // results from it.
    hitBall_.isBallInGame = ball && ball->isBallInGame();
    hitBall_.Send(network());
    CountSent(KindIndex(Kind::HitBallMessage));
    ApplyLocalShotLagRule();
  }
  // Other is called only with two players present; otherwise the reference stays empty and nobody
  // receives the ball.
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
      // A player on the move is placed at the planned destination, since that is where the stroke
      // will find them.
      engine::Vector3 p = other->movePlan.isActive ? other->movePlan.desiredPosition : other->playerPosition();
      // Keeps the receiver from being placed over the table. With a halfLength of 1.4, a z of 0.9
      // on side -1 becomes -1.4, while a z of -2 stays as it is.
      if (std::fabs(p.z) < Table::halfLength) p.z = Table::halfLength * static_cast<float>(other->tableSide);
      hitBallAvatar_.player2CurrentPosition = p;
    }
    hitBallAvatar_.Send(network());
    CountSent(KindIndex(Kind::HitBallPhysicsMessage));
    ApplyLocalShotLagRule();
  }
  if (other && ball) other->ReceiveBall(*ball);
}

// Works from the time the ball needs to reach the remote player's side, along with both frame
// rates and pings. An empty result leaves the timescale untouched. Side 1 is assumed when there is
// no remote player.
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
    // Game time left until the hit, turned into real seconds. With a hit at 1.2, a flight time of
    // 0.8 and a timescale of 0.5, that is 0.4 / 0.5 = 0.8 seconds, which the rule weighs against
    // the minimum the remote side reports.
    const float realDurationTillHit = (swipeParams.timeOfHit - FlightTime(physicsBall())) / ZbGameTime::gameTimescale();
    const float minTime = remote() != nullptr ? remote()->minTimeToHitSeconds() : 0.0f;
    if (const std::optional<float> scale = OnlineLagRules::LocalHitPlan(realDurationTillHit, minTime)) {
      engine::Log::Info({"Changing real duration from ZbGameTime ", std::to_string(ZbGameTime::gameTimescale()), " ",
                         std::to_string(realDurationTillHit), " ", std::to_string(minTime)});
      ZbGameTime::SetGameTimescale(*scale);
    }
  }
  // Filled after the timescale may have changed, so gameTimescale below carries the new value. The
  // message goes out even without a ball or a chosen plan, and the two null flags tell the peer
  // so.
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
  // Raised for both players' shots, ahead of the filter below, so listeners hear every tagged
  // contact.
  ballContact_.Raise(hitObjectTag, pos);
  const PlayerRef hitter = hitBall.playerThatHitBall();
  // Only balls hit by the remote player are judged here. With the peer applying the same rule,
  // each shot has one judge, the receiving side, and the two devices don't award the same point
  // separately.
  if (!hitter || hitter != remotePlayer()) return;
  engine::Log::Info("OnBallHitObject REMOTE");
  if (!gameType) return;
  gameType->OnBallHitObject(hitBall, pos, vel, hitObjectTag);
  // Must follow the game type's handling, which is what may have decided the point.
  CarryDecidedPoint();
}

void TableTennisMultiplayerMatchController::SharePoint(const AwardPointParams& params) {
  if (!gameType) return;
  scoreSync_ = gameType->ToGameScoreSync(params);
  engine::Log::Info({"AwardPoint ", std::to_string(scoreSync_.servingPlayerTag), " ",
                     std::to_string(scoreSync_.p1TotalPoints), " ", std::to_string(scoreSync_.p2TotalPoints)});
  // A lag rule may have left the rally slowed or sped up; the timescale is reset so that it
  // doesn't carry over into the next point.
  if (PhysicsBall* b = physicsBall()) {
    b->ResetTimescale();
  } else {
    ZbGameTime::SetGameTimescale(1.0f);
  }
  scoreSync_.Send(network());
  CountSent(KindIndex(Kind::GameScoreSync));
}
