#include "match/player/RacketTiming.h"

#include <cmath>

#include "engine/Time.h"
#include "match/flight/FlightSequence.h"

namespace racket_timing {
namespace {

// The ping in engine seconds and t; false when no scale can be worked out.
bool Inputs(const FlightSequence& sequence, float pingMilliseconds, float& lag, float& t) {
  if (sequence.stageCount() < 2) return false;
  t = sequence.GetTimeToStage(sequence.LastStage());
  const float engineScale = engine::Time::timeScale();
  if (!(t > 0.0f) || !std::isfinite(t) || !(engineScale > 0.0f)) return false;
  lag = pingMilliseconds * 0.001f / engineScale;
  return std::isfinite(lag) && lag >= 0.0f;
}

}  // namespace

float HumanTimescale(const FlightSequence& sequence, float pingMilliseconds) {
  float lag = 0.0f;
  float t = 0.0f;
  if (!Inputs(sequence, pingMilliseconds, lag, t)) return 1.0f;
  const float scale = t / (t + lag);
  return std::isfinite(scale) ? scale : 1.0f;
}

float ComputerTimescale(const FlightSequence& sequence, float pingMilliseconds) {
  float lag = 0.0f;
  float t = 0.0f;
  if (!Inputs(sequence, pingMilliseconds, lag, t)) return 1.0f;
  const float scale = lag / t + 1.0f;
  return std::isfinite(scale) ? scale : 1.0f;
}

}  // namespace racket_timing
