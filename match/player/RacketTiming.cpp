#include "match/player/RacketTiming.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "match/ball/PhysicsBall.h"
#include "match/flight/FlightParams.h"
#include "match/flight/FlightSequence.h"
#include "match/flight/GravityBallFlight.h"
#include "match/flight/ParabolicFlight.h"
#include "match/table/Table.h"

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

void racket_timing::TossServeBall(PhysicsBall& ball, engine::Vector3 r, GravityBallFlight& serveFlight) {
  ball.SetKinematic(true);
  const engine::Vector3 start{std::clamp(r.x, -Table::halfwidth, Table::halfwidth), Table::tabletopy, r.z};
  ball.SetPosition(start);
  FlightParams launch;
  launch.position = start;
  launch.velocity = ParabolicFlight::initialVelocityForSimpleCase(start, start, Table::tabletopy + 0.3f);
  serveFlight.gravity = engine::Physics::gravity;
  serveFlight.SetInitialConditions(launch, &ball);
  serveFlight.Reset();
}
