/*
 * Vets the peer's messages in place, with one Take overload for each message type. Each overload
 * first tests its float values and vectors for finiteness and returns false before changing
 * anything, so a refused message is left as it came. Only then are the values with a band clamped
 * through the shared helpers, and the caller goes on with the same, now bounded, object.
 */
#include "multiplayer/match/PeerValues.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "multiplayer/network/MStartSwipe.h"
#include "multiplayer/network/MatchMessages.h"

namespace {
// The braced list picks the overload: floats come here, vectors go to the one below, so a Take
// needs one call for each kind.
bool AllFinite(std::initializer_list<float> values) {
  return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}
bool AllFinite(std::initializer_list<engine::Vector3> values) {
  return std::all_of(values.begin(), values.end(), [](engine::Vector3 v) { return PeerValues::Finite(v); });
}
}  // namespace

bool PeerValues::Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int PeerValues::Ping(int ms) { return std::clamp(ms, 0, kMaxPingMs); }

// Clamping cannot repair a NaN, as comparisons with it are false, so finiteness has to be checked
// before this is called.
float PeerValues::FrameRateScale(float scale) { return std::clamp(scale, kMinFrameRateScale, 1.0f); }

engine::Vector3 PeerValues::InArena(engine::Vector3 p) {
  return {std::clamp(p.x, -kArenaHalfWidth, kArenaHalfWidth), std::clamp(p.y, kArenaFloor, kArenaTop),
          std::clamp(p.z, -kArenaHalfLength, kArenaHalfLength)};
}

bool PeerValues::Take(MRemotePosInfo& m) {
  // ballPos, ballFlightTime and realTime are only tested here; no band is applied to them
  // afterwards.
  if (!AllFinite({m.playerPosition, m.ballPos}) || !AllFinite({m.ballFlightTime, m.realTime, m.framerateScale})) {
    return false;
  }
  m.playerPosition = InArena(m.playerPosition);
  m.pingTime = Ping(m.pingTime);
  m.framerateScale = FrameRateScale(m.framerateScale);
  return true;
}

bool PeerValues::Take(MHitBall& m) {
  if (!AllFinite({m.ballPosition, m.landingPosition}) ||
      !AllFinite({m.heightAboveNet, m.timeToLand, m.spinx, m.spiny, m.airResistance, m.rebound, m.racketTimeScale})) {
    return false;
  }
  // The ping is the one value bounded for this message; the ball's numbers stay as received.
  m.pingTimeMs = Ping(m.pingTimeMs);
  return true;
}

bool PeerValues::Take(MHitBallAvatar& m) {
  if (!AllFinite({m.ballPosition, m.ballVelocity, m.ballAngularVelocity, m.ballOptionalNormal, m.player1StartPosition,
                  m.player1EndPosition, m.player2CurrentPosition}) ||
      !AllFinite({m.timeToGetToPosition, m.hitFlightTime, m.hitTiming, m.maxTiming, m.attackPoints,
                  m.opponentDefensePoints, m.reductionFactor, m.quality, m.simDeltaTime, m.power, m.skillDifference})) {
    return false;
  }
  m.player1StartPosition = InArena(m.player1StartPosition);
  m.player1EndPosition = InArena(m.player1EndPosition);
  m.player2CurrentPosition = InArena(m.player2CurrentPosition);
  m.simDeltaTime = std::clamp(m.simDeltaTime, kMinSimDeltaTime, kMaxSimDeltaTime);
  // A negative time becomes 0; there is no upper limit.
  m.timeToGetToPosition = std::max(m.timeToGetToPosition, 0.0f);
  m.pingTimeMs = Ping(m.pingTimeMs);
  return true;
}

bool PeerValues::Take(MStartSwipe& m) {
  if (!AllFinite({m.player1Position, m.player2Position, m.desiredEndPosition, m.hitPoint, m.ballNullSwipeGesture}) ||
      !AllFinite({m.timeOfhit, m.currentBallFlightTime, m.gameTimescale, m.framerateScale})) {
    return false;
  }
  m.player1Position = InArena(m.player1Position);
  m.player2Position = InArena(m.player2Position);
  // Zero stays allowed, because OnlineLagRules::RemoteSwing answers 1 for it instead of dividing.
  m.gameTimescale = std::clamp(m.gameTimescale, 0.0f, kMaxGameTimescale);
  m.framerateScale = FrameRateScale(m.framerateScale);
  m.pingTimeMs = Ping(m.pingTimeMs);
  return true;
}

bool PeerValues::Take(MStartServeToss& m) {
  if (!std::isfinite(m.framerateScale)) return false;
  m.pingTimeMs = Ping(m.pingTimeMs);
  m.framerateScale = FrameRateScale(m.framerateScale);
  return true;
}
