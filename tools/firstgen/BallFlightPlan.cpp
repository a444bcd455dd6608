/*
 * Keeps the arcs of one flight in order and runs the clock through them. A stroke calls Reset,
 * adds its stages and sets their durations; Update then moves the active stage along until none is
 * left. Stage objects are reused from flight to flight, and stageCount says how many of them
 * count.
 */
#include "tools/firstgen/BallFlightPlan.h"

namespace firstgen {

void BallFlightPlan::Reset() {
  reboundStage = nullptr;
  playerThatHitBall = {};
  stageCount = 0;
  activeStage = 0;
  isServeBall = false;
  flightTime = 0.0f;
  active = false;
  timeScale = 1.0f;
  baseTimeScale = 1.0f;
  racketTimeScale = 1.0f;
}

FlightPlanStage& BallFlightPlan::AddStage() {
  ++stageCount;
  Reserve(stageCount);
  // Stages are held by pointer, so references handed out earlier stay valid when the list grows.
  FlightPlanStage& stage = *stages[static_cast<size_t>(stageCount - 1)];
  stage.duration = 0.0f;
  stage.flight.timeOfFlight = 0.0f;
  return stage;
}

void BallFlightPlan::Reserve(int count) {
  while (static_cast<int>(stages.size()) < count) stages.push_back(std::make_unique<FlightPlanStage>());
}

FlightPlanStage* BallFlightPlan::ActiveStage() const {
  if (activeStage < 0 || activeStage >= stageCount) return nullptr;
  return stages[static_cast<size_t>(activeStage)].get();
}

FlightPlanStage* BallFlightPlan::LastStage() const {
  if (stageCount <= 0) return nullptr;
  return stages[static_cast<size_t>(stageCount - 1)].get();
}

float BallFlightPlan::GetTotalDuration() const {
  float total = 0.0f;
  for (int i = 0; i < stageCount; ++i) total += stages[static_cast<size_t>(i)]->duration;
  return total;
}

// A stage that is not in the plan gives the total duration.
float BallFlightPlan::GetDurationTillStage(const FlightPlanStage* stage) const {
  float total = 0.0f;
  for (int i = 0; i < stageCount; ++i) {
    if (stages[static_cast<size_t>(i)].get() == stage) return total;
    total += stages[static_cast<size_t>(i)]->duration;
  }
  return total;
}

void BallFlightPlan::Update(float deltaTime) {
  FlightPlanStage* stage = ActiveStage();
  if (!active || stage == nullptr) return;
  const float step = deltaTime * baseTimeScale * timeScale * racketTimeScale;
  flightTime += step;
  stage->flight.timeOfFlight += step;
  // Moves on by at most one stage per call, carrying the excess over: 0.507 s into a 0.5 s arc
  // starts the next at 0.007 s.
  if (stage->flight.timeOfFlight >= stage->duration) {
    const float overshoot = stage->flight.timeOfFlight - stage->duration;
    ++activeStage;
    if (FlightPlanStage* next = ActiveStage()) next->flight.timeOfFlight = overshoot;
  }
}

}  // namespace firstgen
