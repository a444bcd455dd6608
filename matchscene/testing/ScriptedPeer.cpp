/*
 * Plays the remote side of a match by turning incoming messages into countdowns and countdowns
 * into outgoing messages. Deserialize reacts to the local side by arming a timer or taking over
 * its score, and Update runs the timers down and sends the answer, serve, return or point when one
 * expires. NextPoint resets the rally after the start sync and after a score sync in either
 * direction. Tags and score slots are the peer's own, so a sync from the local side is swapped on
 * reading.
 */
#include "matchscene/testing/ScriptedPeer.h"

#include "engine/Time.h"
#include "multiplayer/network/ZbNetworkMessageType.h"

namespace match_testing {

using Kind = ZbNetworkMessageType;

namespace {
constexpr int K(Kind k) { return static_cast<int>(k); }
}  // namespace

ScriptedPeer::ScriptedPeer(std::unique_ptr<RoomServiceClient> client) : net_(std::move(client), "app-id") {
  net_.Init();
  // Empties the queue on each notification, with this peer as the reader of each message. The
  // handler keeps a pointer to the peer, so the peer must not move while connected.
  poll_ = net_.onMessageReceived().Connect([this](ZbNetwork& n) {
    while (n.HasData()) n.PollMessage(*this);
  });
  score.pointsToWin = 11;
  score.gamesToWin = 1;
}

void ScriptedPeer::SendKind(int32_t kind) {
  net_.Send(kind, true, 0);
  ++sent[kind];
}

void ScriptedPeer::Deserialize(int32_t kind, ZbNetwork& n) {
  if (kind >= 0 && kind < 17) ++received[kind];
  switch (static_cast<Kind>(kind)) {
    case Kind::InitGameSync:
      // Only the first start sync is answered: a second answer would also restart the point and
      // reset shotsInRally_.
      if (!startSyncSent_) {
        startSyncSent_ = true;
        SendKind(K(Kind::InitGameSync));
        NextPoint();
      }
      return;
    case Kind::MRacketPos: {
      MRemotePosInfo pos;
      pos.Deserialize(n);
      positionTimes.push_back(pos.realTime);
      return;
    }
    case Kind::StartServe:
      // The local player will serve: answer once the peer's rules are there too.
      localServeAnnounced_ = true;
      // A countdown already running keeps its remaining time, so a repeated announcement does not
      // postpone the answer.
      if (answerIn_ < 0.0f) answerIn_ = serveDelay;
      return;
    case Kind::StartServeRecived:
      // The local side started the peer's serve: toss, then strike.
      tossIn_ = 0.4f;
      return;
    case Kind::HitBallPhysicsMessage: {
      MHitBallAvatar shot;
      shot.Deserialize(n);
      ++shotsInRally_;
      // With returnsPerRally at 1, the first local shot is returned after 0.5 s and the second
      // ends the rally after 0.8 s.
      if (shotsInRally_ <= returnsPerRally) {
        returnIn_ = 0.5f;
      } else {
        // The peer's player misses the last ball of two rallies in three; the local ball goes out in the third.
        pendingWinner_ = pointNumber_ % 3 == 2 ? 0 : 1;
        pointIn_ = 0.8f;
      }
      return;
    }
    case Kind::GameScoreSync: {
      MGameScoreSync sync;
      sync.Deserialize(n);
      ++syncsReceived;
      // In the local side's sync p1 is the local player, so p2 goes into slot 0, the peer's. The
      // server flips likewise: tag 0 there becomes 1 here.
      score.score[0] = {sync.p2Points, sync.p2TotalPoints, sync.p2Games};
      score.score[1] = {sync.p1Points, sync.p1TotalPoints, sync.p1Games};
      server = 1 - sync.servingPlayerTag;
      // The local side has settled this rally; a timer left running would send a return or a
      // second point into the next one.
      returnIn_ = -1.0f;
      pointIn_ = -1.0f;
      ++pointNumber_;
      NextPoint();
      return;
    }
    default: return;
  }
}

void ScriptedPeer::NextPoint() {
  shotsInRally_ = 0;
  serving_ = false;
  if (score.IsMatchWon()) {
    matchOver = true;
    return;
  }
  if (server == 0) {
    announceIn_ = serveDelay;
  } else if (localServeAnnounced_) {
    // The local announcement came before this score was read, so the wait for the answer starts
    // afresh with the new point.
    answerIn_ = serveDelay;
  }
}

void ScriptedPeer::Serve() {
  MStartSwipe swing;
  swing.player1Position = {0.0f, 0.0f, -2.0f};
  swing.player2Position = {0.0f, 0.0f, 2.0f};
  swing.hitName = "ServeHit";
  swing.isBallNull = true;  // a serve: no planned stroke on the receiver's side
  swing.gameTimescale = 1.0f;
  swing.pingTimeMs = pingMs;
  swing.framerateScale = 1.0f;
  swing.Send(net_);
  ++sent[K(Kind::StartSwipe)];
  MHitBallAvatar shot;
  shot.ballPosition = {0.0f, 1.0f, -1.5f};
  shot.ballVelocity = {0.0f, 0.0f, 4.5f};
  shot.simDeltaTime = 0.01f;
  shot.isServe = true;
  shot.isBallInGame = false;
  shot.player1StartPosition = {0.0f, 0.0f, -2.0f};
  shot.player1EndPosition = {0.0f, 0.0f, -2.0f};
  shot.player2CurrentPosition = {0.0f, 0.0f, 2.0f};
  shot.timeToGetToPosition = 0.5f;
  shot.pingTimeMs = pingMs;
  shot.hitType = 6;
  shot.Send(net_);
  ++sent[K(Kind::HitBallPhysicsMessage)];
}

void ScriptedPeer::Return() {
  MHitBallAvatar shot;
  shot.ballPosition = {0.0f, 1.0f, -1.8f};
  shot.ballVelocity = {0.0f, 1.5f, 6.0f};
  shot.simDeltaTime = 0.01f;
  shot.isServe = false;
  shot.isBallInGame = true;
  shot.player1StartPosition = {0.0f, 0.0f, -2.0f};
  shot.player1EndPosition = {0.0f, 0.0f, -2.2f};
  shot.player2CurrentPosition = {0.0f, 0.0f, 2.0f};
  shot.timeToGetToPosition = 0.4f;
  shot.hitFlightTime = 0.4f;
  shot.pingTimeMs = pingMs;
  shot.Send(net_);
  ++sent[K(Kind::HitBallPhysicsMessage)];
}

void ScriptedPeer::GivePoint(int winnerTag) {
  const ClassicScore::PointOutcome outcome = score.AwardPoint(winnerTag);
  // Switched before the sync is filled, so that servingPlayerTag names the server of the next
  // point.
  if (outcome.serveChanges) server = 1 - server;
  MGameScoreSync sync;
  sync.p1Points = score.score[0].points;
  sync.p1TotalPoints = score.score[0].totalPoints;
  sync.p1Games = score.score[0].games;
  sync.p2Points = score.score[1].points;
  sync.p2TotalPoints = score.score[1].totalPoints;
  sync.p2Games = score.score[1].games;
  sync.isSetWon = outcome.gameWon;
  sync.playerTagThatWonPoint = winnerTag;
  sync.servingPlayerTag = server;
  sync.Send(net_);
  lastSyncSent = sync;
  ++sent[K(Kind::GameScoreSync)];
  ++syncsSent;
  ++pointNumber_;
  localServeAnnounced_ = false;
  NextPoint();
}

void ScriptedPeer::Update(float dt) {
  // A negative timer is idle. An expired one fires once and goes back to -1; one set to 0 fires on
  // the next Update.
  const auto due = [dt](float& timer) {
    if (timer < 0.0f) return false;
    timer -= dt;
    if (timer > 0.0f) return false;
    timer = -1.0f;
    return true;
  };
  if (due(answerIn_)) {
    localServeAnnounced_ = false;
    SendKind(K(Kind::StartServeRecived));
  }
  if (due(announceIn_)) SendKind(K(Kind::StartServe));
  if (due(tossIn_)) {
    MStartServeToss toss;
    toss.pingTimeMs = pingMs;
    toss.framerateScale = 1.0f;
    toss.Send(net_);
    ++sent[K(Kind::StartServeToss)];
    shotIn_ = 0.6f;
  }
  // Checked after the toss, so the frame that sends the toss already counts towards the 0.6 s:
  // with dt 0.1, 0.5 s remain.
  if (due(shotIn_)) Serve();
  if (due(returnIn_)) {
    MStartSwipe swing;
    swing.player1Position = {0.0f, 0.0f, -2.2f};
    swing.player2Position = {0.0f, 0.0f, 2.0f};
    swing.hitName = "ForehandTopspin1";
    swing.isChosenHitPlanNull = true;
    swing.gameTimescale = 1.0f;
    swing.pingTimeMs = pingMs;
    swing.framerateScale = 1.0f;
    swing.Send(net_);
    ++sent[K(Kind::StartSwipe)];
    Return();
  }
  if (due(pointIn_) && pendingWinner_ >= 0) {
    const int winner = pendingWinner_;
    pendingWinner_ = -1;
    GivePoint(winner);
  }
}

}  // namespace match_testing
