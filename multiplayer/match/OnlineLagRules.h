#pragma once

#include <optional>

// The game time scales with which an online match keeps the local ball in step with the peer's.
// Pings are milliseconds; every rule answers a finite, positive scale (a degenerate input gives 1,
// or no change where the rule may leave the scale as it is).
struct OnlineLagRules {
  // At most this much of the own ping is made up at a remote shot.
  static constexpr int kMaxCompensatedPingMs = 50;

  // The peer's frame-rate scale over the local one; 1 when either is not a positive number
  // (before the peer's first position message its stored scale is 0).
  static float FrameRateRatio(float remoteScale, float localScale);

  // A remote shot arrives: 1 + min(ping, 50) ms / engine scale / T, with T the time to the
  // flight's first stage on the local side (none: 1).
  static float RemoteShot(int ownPingMs, float engineScale, std::optional<float> timeToLocalSide);
  // The local player has hit: T x (remote FR / local FR) / (T + d / engine scale), d the own ping
  // (plus the remote ping above 50 ms); none (unchanged) without a stage on the opponent's side.
  static std::optional<float> LocalShot(std::optional<float> timeToOpponentSide, float remoteFrameRate,
                                        float localFrameRate, int ownPingMs, int remotePingMs, float engineScale);
  // The peer's serve toss arrives: 1 / (fraction x ping / engine scale + 1).
  static float RemoteServeToss(float serveTimeOffsetFraction, int tossPingMs, float engineScale);
  // The peer's swing starts: the local time left to the hit over the peer's, times the
  // frame-rate ratio; an infinite quotient counts as 1, and so does 0 / 0 or a message time
  // scale of 0.
  static float RemoteSwing(float timeOfHit, float remoteFlightTime, float remoteGameTimescale, float localFlightTime,
                           float remoteFrameRate, float localFrameRate);
  // The local hit plan is added: real time left / minTimeToHit when less than minTimeToHit is
  // left; none (unchanged) otherwise.
  static std::optional<float> LocalHitPlan(float realDurationTillHit, float minTimeToHit);

  // A result that is not a finite positive number becomes 1.
  static float Finite(float scale);
};
