#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "match/flight/BallFlight.h"
#include "match/table/HitObjectTag.h"

// The ball's flight as an ordered chain of stages, each a flight model with its start state,
// start time, duration and what the ball touches at its end. Played like any flight: Update
// advances the active stage and raises onCollision at each stage end (at most one per update).
// Stage objects are kept across ClearStages and reused; their flights go back to the pool.
class FlightSequence : public BallFlight {
 public:
  using OnCollisionDelegate =
      std::function<void(engine::Vector3 hitPoint, engine::Vector3 hitVel, HitObjectTag hitObject)>;

  class FlightPlanStage {
   public:
    ::FlightParams startParams;
    // Plays the stage, its clock starting at the stage's start. Not owned: pooled flights go back
    // to their pool when the stages are cleared.
    BallFlight* flight = nullptr;
    HitObjectTag hitObjectTag = HitObjectTag::None;
    float duration = 0.0f;
    // Since the start of the sequence.
    float startTime = 0.0f;
    // Kept with the stage; the sequence does not read it.
    bool useMotorPhysics = false;
  };

  struct NetHitInfo {
    engine::Vector3 optionalNetHitNormal;
    engine::Vector3 position;
  };

  FlightSequence() = default;
  ~FlightSequence() override;

  OnCollisionDelegate onCollision;
  // Time from the sequence's start to the landing the shot aims at, and that landing point; set
  // by whoever fills the sequence.
  float timeToLand = 0.0f;
  engine::Vector3 landingPos;
  // Where the ball touched the net and the net's normal there; set by the flight simulation.
  NetHitInfo netHitInfo;

  int stageCount() const { return stageCount_; }
  int activeStageIndex() const { return activeStageIndex_; }
  // Sum of the durations of the valid stages.
  float flightDuration() const { return flightDuration_; }
  bool isActive() const { return flightTime < flightDuration_; }

  // Drops every stage (returning pooled flights); flightTime is left as it was.
  void ClearStages();
  FlightPlanStage& AddStage(BallFlight* flight, const ::FlightParams& startParams, float duration, bool useMotorPhysics,
                            HitObjectTag hitObjectTag);
  // Appends a stage holding only the flight: duration 0, start time and state left from the stage
  // object's earlier use, and flightDuration unchanged.
  FlightPlanStage& AddStage(BallFlight* flight);
  // Makes the objects of `count` stages ahead, so that filling up to that many allocates nothing.
  void ReserveStages(int count);

  void SetInitialConditions(const ::FlightParams& ic, PhysicsBall* ball) override;
  // flightTime = 0 and every stage restarted.
  void Reset() override;
  void ResetStages();
  void Update(float deltaTime) override;
  // The active stage's current state; zero without stages.
  engine::Vector3 Position() const override;
  engine::Vector3 Velocity() const override;
  engine::Vector3 AngularVelocity() const override;
  // The state at a time since the sequence's start; zero without stages.
  engine::Vector3 PositionAt(float time) const override;
  engine::Vector3 VelocityAt(float time) const override;
  engine::Vector3 AngularVelocityAt(float time) const override;

  // Null without stages; else the stage at activeStageIndex, clamped to the valid ones.
  FlightPlanStage* GetActiveStage() const;
  // The first stage whose end lies after time; the last one at or past the end; -1 without stages.
  int GetStageIndexForTime(float time) const;
  // The tag of a stage (index clamped to the valid ones); None without stages.
  HitObjectTag GetHitObjectTag(int stageIndex) const;
  // Storage entry 0 once any stage was ever added (also after ClearStages), else null.
  FlightPlanStage* GetFirstStage() const;
  // The last valid stage, or null.
  FlightPlanStage* LastStage() const;
  // The first valid stage that starts on the given half (sign of z, zero counting as +), or null.
  FlightPlanStage* GetStageThatStartsFromTableSide(float tableSide) const;
  // Time from the sequence's start to endStage's start; all valid stages when it is not among them.
  float GetTimeToStage(const FlightPlanStage* endStage) const;
  // Valid stage i (0 <= i < stageCount()).
  FlightPlanStage& stage(int i) const { return *stages_[static_cast<size_t>(i)]; }

 private:
  FlightPlanStage& NextStage();
  int ClampedIndex(int index) const;

  // Every stage object ever used, in order; spares_ holds objects made ahead and not used yet.
  std::vector<std::unique_ptr<FlightPlanStage>> stages_;
  std::vector<std::unique_ptr<FlightPlanStage>> spares_;
  int stageCount_ = 0;
  int activeStageIndex_ = 0;
  float flightDuration_ = 0.0f;
  // The last stage's end has been raised; nothing more happens until the next reset or refill.
  bool lastEndRaised_ = false;
};
