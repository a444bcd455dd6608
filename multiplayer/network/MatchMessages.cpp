/*
 * Moves match records between their fields and the network facade. A sender fills a record, for
 * shots from the game's own parameters, and Send frames the fields between Begin and EndWrite
 * before handing the message over; the receiver's Deserialize takes them out again. Fields are
 * known by position alone, so each write list and its read list must change together. Shots then
 * pass through ConvertFromRemoteToLocalSpace, a separate step that Deserialize leaves to its
 * caller.
 */
#include "multiplayer/network/MatchMessages.h"

#include "engine/Time.h"
#include "match/flight/HitBallParams.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "multiplayer/match/MultiplayerMatchController.h"
#include "multiplayer/network/ZbNetwork.h"
#include "multiplayer/network/ZbNetworkMessageType.h"

namespace {

void Begin(ZbNetwork& n, ZbNetworkMessageType kind) { n.BeginWrite(static_cast<int32_t>(kind)); }

}  // namespace

void MRemotePosInfo::Send(ZbNetwork& n) const {
  Begin(n, ZbNetworkMessageType::MRacketPos);
  n.AddVector3(playerPosition);
  n.AddVector3(ballPos);
  n.AddFloat(ballFlightTime);
  n.AddInt(playerThatHitBall);
  n.AddFloat(realTime);
  n.AddInt(pingTime);
  n.AddFloat(framerateScale);
  n.EndWrite();
  // A lost update is made good by the next one, so these can go unreliably, on a channel apart
  // from the shots and scores.
  n.Send(false, 1);
}

void MRemotePosInfo::Deserialize(ZbNetwork& n) {
  playerPosition = n.GetVector3();
  ballPos = n.GetVector3();
  ballFlightTime = n.GetFloat();
  playerThatHitBall = n.GetInt();
  realTime = n.GetFloat();
  pingTime = n.GetInt();
  framerateScale = n.GetFloat();
  // Read from this device's clock, not from the message; realTime above comes from the sender.
  receivedTimestamp = engine::Time::realtimeSinceStartup();
}

// isBallInGame is not touched, so it may be set before or after this call, but has to be set
// before Send.
void MHitBall::SetFromHitBallParams(const HitBallParams& p) {
  ballPosition = p.ballPosition;
  landingPosition = p.landingPosition;
  heightAboveNet = p.heightAboveNet;
  timeToLand = p.timeToLand;
  spinx = p.spinx;
  spiny = p.spiny;
  isServe = p.isServe;
  useNormalTime = p.useNormalTime;
  airResistance = p.airResistance;
  rebound = p.rebound;
  racketTimeScale = p.racketTimeScale;
  // The ping as it stands when the record is filled. The shared instance is asked, not the facade
  // later given to Send, so an instance must be in place by now.
  pingTimeMs = ZbNetwork::instance().ping();
}

// Turns the two points round to the local side: (1, 1, 1) becomes (-1, 1, -1). Spin, height and
// times stay as received. Calling it twice would undo it.
void MHitBall::ConvertFromRemoteToLocalSpace() {
  ballPosition = MultiplayerMatchController::RemoteToLocalPos(ballPosition);
  landingPosition = MultiplayerMatchController::RemoteToLocalPos(landingPosition);
}

void MHitBall::Send(ZbNetwork& n) const {
  Begin(n, ZbNetworkMessageType::HitBallMessage);
  n.AddVector3(ballPosition);
  n.AddVector3(landingPosition);
  n.AddFloat(heightAboveNet);
  n.AddFloat(timeToLand);
  n.AddFloat(spinx);
  n.AddFloat(spiny);
  n.AddBool(isServe);
  n.AddBool(isBallInGame);
  n.AddBool(useNormalTime);
  n.AddInt(pingTimeMs);
  n.AddFloat(airResistance);
  n.AddFloat(rebound);
  n.AddFloat(racketTimeScale);
  n.EndWrite();
  n.Send(true, 0);
}

void MHitBall::Deserialize(ZbNetwork& n) {
  ballPosition = n.GetVector3();
  landingPosition = n.GetVector3();
  heightAboveNet = n.GetFloat();
  timeToLand = n.GetFloat();
  spinx = n.GetFloat();
  spiny = n.GetFloat();
  isServe = n.GetBool();
  isBallInGame = n.GetBool();
  useNormalTime = n.GetBool();
  pingTimeMs = n.GetInt();
  airResistance = n.GetFloat();
  rebound = n.GetFloat();
  racketTimeScale = n.GetFloat();
}

void MHitBallAvatar::SetFromHitBallParamsPhysicsFlight(const HitBallParamsPhysicsFlight& p) {
  ballPosition = p.initFlightParams.position;
  ballVelocity = p.initFlightParams.velocity;
  ballAngularVelocity = p.initFlightParams.angularVelocity;
  ballOptionalNormal = p.initFlightParams.optionalNormal;
  player1StartPosition = p.movePlan.startPosition;
  player1EndPosition = p.movePlan.desiredPosition;
  timeToGetToPosition = p.movePlan.timeToGetToPosition;
  hitFlightTime = p.movePlan.hitFlightTime;
  hitTiming = p.hitTiming;
  maxTiming = p.maxTiming;
  simDeltaTime = p.simDeltaTime;
  isServe = p.isServe;
  hitType = p.hitType;
  power = p.power;
  missWide = p.missWide;
  skillDifference = p.skillDifference;
  attackPoints = p.hitParams.attackPoints;
  opponentDefensePoints = p.hitParams.opponentDefensePoints;
  reductionFactor = p.hitParams.reductionFactor;
  quality = p.hitParams.quality;
  pingTimeMs = ZbNetwork::instance().ping();
}

void MHitBallAvatar::ConvertFromRemoteToLocalSpace() {
  using M = MultiplayerMatchController;
  ballPosition = M::RemoteToLocalPos(ballPosition);
  // Velocity, spin and normal can use the position mapping because it is a half turn about the
  // vertical axis with no offset: (1, 2, 3) becomes (-1, 2, -3), and a half turn treats directions
  // and rotation axes alike.
  ballVelocity = M::RemoteToLocalPos(ballVelocity);
  ballAngularVelocity = M::RemoteToLocalPos(ballAngularVelocity);
  ballOptionalNormal = M::RemoteToLocalPos(ballOptionalNormal);
  player1StartPosition = M::RemoteToLocalPos(player1StartPosition);
  player1EndPosition = M::RemoteToLocalPos(player1EndPosition);
  player2CurrentPosition = M::RemoteToLocalPos(player2CurrentPosition);
}

void MHitBallAvatar::Send(ZbNetwork& n) const {
  Begin(n, ZbNetworkMessageType::HitBallPhysicsMessage);
  n.AddVector3(ballPosition);
  n.AddVector3(ballVelocity);
  n.AddVector3(ballAngularVelocity);
  n.AddVector3(ballOptionalNormal);
  n.AddVector3(player1StartPosition);
  n.AddVector3(player1EndPosition);
  n.AddFloat(timeToGetToPosition);
  n.AddFloat(hitFlightTime);
  n.AddVector3(player2CurrentPosition);
  n.AddFloat(hitTiming);
  n.AddFloat(maxTiming);
  // These four go ahead of simDeltaTime, though the record is filled in another order; the write
  // order here is what the peer reads.
  n.AddFloat(attackPoints);
  n.AddFloat(opponentDefensePoints);
  n.AddFloat(reductionFactor);
  n.AddFloat(quality);
  n.AddFloat(simDeltaTime);
  n.AddBool(isServe);
  n.AddBool(isBallInGame);
  n.AddInt(pingTimeMs);
  n.AddInt(hitType);
  n.AddFloat(power);
  n.AddBool(missWide);
  n.AddFloat(skillDifference);
  n.EndWrite();
  n.Send(true, 0);
}

void MHitBallAvatar::Deserialize(ZbNetwork& n) {
  ballPosition = n.GetVector3();
  ballVelocity = n.GetVector3();
  ballAngularVelocity = n.GetVector3();
  ballOptionalNormal = n.GetVector3();
  player1StartPosition = n.GetVector3();
  player1EndPosition = n.GetVector3();
  timeToGetToPosition = n.GetFloat();
  hitFlightTime = n.GetFloat();
  player2CurrentPosition = n.GetVector3();
  hitTiming = n.GetFloat();
  maxTiming = n.GetFloat();
  attackPoints = n.GetFloat();
  opponentDefensePoints = n.GetFloat();
  reductionFactor = n.GetFloat();
  quality = n.GetFloat();
  simDeltaTime = n.GetFloat();
  isServe = n.GetBool();
  isBallInGame = n.GetBool();
  pingTimeMs = n.GetInt();
  hitType = n.GetInt();
  power = n.GetFloat();
  missWide = n.GetBool();
  skillDifference = n.GetFloat();
}

// The channel is the caller's choice, but delivery is asked to be reliable on whichever one is
// named.
void MPresetMessage::Send(ZbNetwork& n, uint8_t channel) const {
  Begin(n, ZbNetworkMessageType::MultiplayerMessage);
  n.AddString(msg);
  n.EndWrite();
  n.Send(true, channel);
}

void MPresetMessage::Deserialize(ZbNetwork& n) { n.GetString(msg); }

// The header's MGameScoreSync templates forward here, which keeps the facade calls out of the
// rules' record. The points of both players come first, then both totals, which is not the
// record's own member order.
void WriteGameScoreSync(const MGameScoreSync& s, ZbNetwork& n) {
  Begin(n, ZbNetworkMessageType::GameScoreSync);
  n.AddInt(s.p1Points);
  n.AddInt(s.p2Points);
  n.AddInt(s.p1TotalPoints);
  n.AddInt(s.p2TotalPoints);
  n.AddInt(s.p1Games);
  n.AddInt(s.p2Games);
  n.AddBool(s.isSetWon);
  n.AddInt(s.playerTagThatWonPoint);
  n.AddInt(s.servingPlayerTag);
  n.AddBool(s.isTimeOut);
  n.AddBool(s.isDisconnect);
  n.EndWrite();
  n.Send(true, 0);
}

// Nothing is swapped here: p1 is still the sender's player after reading, so for the receiver p1
// is the opponent.
void ReadGameScoreSync(MGameScoreSync& s, ZbNetwork& n) {
  s.p1Points = n.GetInt();
  s.p2Points = n.GetInt();
  s.p1TotalPoints = n.GetInt();
  s.p2TotalPoints = n.GetInt();
  s.p1Games = n.GetInt();
  s.p2Games = n.GetInt();
  s.isSetWon = n.GetBool();
  s.playerTagThatWonPoint = n.GetInt();
  s.servingPlayerTag = n.GetInt();
  s.isTimeOut = n.GetBool();
  s.isDisconnect = n.GetBool();
}

void MRematchAccept::Send(ZbNetwork& n) const {
  Begin(n, ZbNetworkMessageType::AcceptRematch);
  // The sender's own level; the name fits the reader, for whom the sender is the opponent.
  n.AddInt(opponentLevel);
  n.AddInt(coins);
  n.AddFloat(eloRank);
  n.EndWrite();
  n.Send(true, 0);
}

void MRematchAccept::Deserialize(ZbNetwork& n) {
  opponentLevel = n.GetInt();
  coins = n.GetInt();
  eloRank = n.GetFloat();
}

// Carries no position or toss data, just the ping and the frame rate scale.
void MStartServeToss::Send(ZbNetwork& n) const {
  Begin(n, ZbNetworkMessageType::StartServeToss);
  n.AddInt(pingTimeMs);
  n.AddFloat(framerateScale);
  n.EndWrite();
  n.Send(true, 0);
}

void MStartServeToss::Deserialize(ZbNetwork& n) {
  pingTimeMs = n.GetInt();
  framerateScale = n.GetFloat();
}
