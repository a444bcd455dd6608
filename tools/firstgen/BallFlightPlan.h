#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "tools/firstgen/GravityFlight.h"

namespace firstgen {

class PlayerBase;

// A stage of a plan: one arc, followed for `duration` seconds of plan time.
struct FlightPlanStage {
  GravityFlight flight;
  float duration = 0.0f;
};

// The written flight of the first-generation ball: a short list of arcs, one per segment
// between bounces, played back against a scaled clock. Stage objects are kept and reused by
// every later plan (a warm plan allocates nothing).
class BallFlightPlan {
 public:
  int stageCount = 0;
  int activeStage = 0;
  std::vector<std::unique_ptr<FlightPlanStage>> stages;
  engine::Vector3 landingPos;
  engine::Ref<PlayerBase> playerThatHitBall;
  bool isServeBall = false;
  float flightTime = 0.0f;
  // The stage after the bounce on the receiver's half; null when the shot lands off the table.
  FlightPlanStage* reboundStage = nullptr;
  float timeToLand = 0.0f;
  bool active = false;
  float timeScale = 1.0f;
  float baseTimeScale = 1.0f;
  float racketTimeScale = 1.0f;

  void Reset();
  FlightPlanStage& AddStage();
  // Makes stage objects up front until there are `count` of them (the plan stays empty).
  void Reserve(int count);
  void Start() { active = true; }
  void Stop() { active = false; }
  FlightPlanStage* ActiveStage() const;
  bool isActive() const { return active && ActiveStage() != nullptr; }
  FlightPlanStage* LastStage() const;
  float GetTotalDuration() const;
  // Durations of the stages before `stage`; all of them when it is not in use.
  float GetDurationTillStage(const FlightPlanStage* stage) const;
  float totalTimeScale() const { return baseTimeScale * timeScale * racketTimeScale; }
  // Advances the clock by deltaTime (scaled); at most one stage change per call.
  void Update(float deltaTime);
};

}  // namespace firstgen
