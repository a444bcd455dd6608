/*
 * Works out the lag time scales purely from the arguments: no state is kept, so the rules can be
 * called in any order. Each rule first turns away inputs that would spoil its division, then
 * passes its quotient through Finite, which turns an overflow, a zero or a negative result into 1.
 * LocalShot and RemoteSwing also multiply in FrameRateRatio.
 */
#include "multiplayer/match/OnlineLagRules.h"

#include <algorithm>
#include <cmath>

namespace {
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }
}  // namespace

float OnlineLagRules::Finite(float scale) { return Positive(scale) ? scale : 1.0f; }

float OnlineLagRules::FrameRateRatio(float remoteScale, float localScale) {
  if (!Positive(remoteScale) || !Positive(localScale)) return 1.0f;
  return Finite(remoteScale / localScale);
}

float OnlineLagRules::RemoteShot(int ownPingMs, float engineScale, std::optional<float> timeToLocalSide) {
  if (!timeToLocalSide || !Positive(*timeToLocalSide) || !Positive(engineScale)) return 1.0f;
  // A ping of 80 ms counts as 50: at engine scale 1 and T 0.5 the result is 1 + 0.05 / 0.5 = 1.1.
  const float ping = static_cast<float>(std::clamp(ownPingMs, 0, kMaxCompensatedPingMs));
  return Finite(1.0f + ping * 0.001f / engineScale / *timeToLocalSide);
}

std::optional<float> OnlineLagRules::LocalShot(std::optional<float> timeToOpponentSide, float remoteFrameRate,
                                               float localFrameRate, int ownPingMs, int remotePingMs,
                                               float engineScale) {
  if (!timeToOpponentSide || !Positive(*timeToOpponentSide)) return std::nullopt;
  if (!Positive(engineScale)) return 1.0f;
  const float t = *timeToOpponentSide;
  const int own = std::max(ownPingMs, 0);
  const int remote = std::max(remotePingMs, 0);
  // Own 40 and remote 70 give d = 40 + 70 - 50 = 60, so T 0.6 yields 0.6 / 0.66.
  const int d = remote <= kMaxCompensatedPingMs ? own : own + remote - kMaxCompensatedPingMs;
  const float ratio = FrameRateRatio(remoteFrameRate, localFrameRate);
  return Finite(t * ratio / (t + static_cast<float>(d) * 0.001f / engineScale));
}

float OnlineLagRules::RemoteServeToss(float serveTimeOffsetFraction, int tossPingMs, float engineScale) {
  if (!Positive(engineScale) || !std::isfinite(serveTimeOffsetFraction)) return 1.0f;
  const float p = static_cast<float>(std::max(tossPingMs, 0));
  return Finite(1.0f / (serveTimeOffsetFraction * p * 0.001f / engineScale + 1.0f));
}

float OnlineLagRules::RemoteSwing(float timeOfHit, float remoteFlightTime, float remoteGameTimescale,
                                  float localFlightTime, float remoteFrameRate, float localFrameRate) {
  if (!Positive(remoteGameTimescale)) return 1.0f;
  const float remoteLeft = (timeOfHit - remoteFlightTime) / remoteGameTimescale;
  const float localLeft = timeOfHit - localFlightTime;
  if (!std::isfinite(remoteLeft) || !std::isfinite(localLeft)) return 1.0f;
  if (remoteLeft == 0.0f && localLeft == 0.0f) return 1.0f;
  float q = localLeft / remoteLeft;
  // A zero remoteLeft lands here. Replacing the quotient before the multiplication keeps the
  // frame-rate ratio; an infinite product would come out of Finite as 1 and lose it.
  if (std::isinf(q)) q = 1.0f;
  return Finite(q * FrameRateRatio(remoteFrameRate, localFrameRate));
}

std::optional<float> OnlineLagRules::LocalHitPlan(float realDurationTillHit, float minTimeToHit) {
  if (!Positive(minTimeToHit) || !std::isfinite(realDurationTillHit)) return std::nullopt;
  if (minTimeToHit <= realDurationTillHit) return std::nullopt;
  // A hit moment already passed gives a negative quotient, which Finite turns into 1.
  return Finite(realDurationTillHit / minTimeToHit);
}
