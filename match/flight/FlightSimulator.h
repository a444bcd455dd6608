#pragma once

#include <vector>

#include "match/flight/FlightParams.h"
#include "match/table/HitObjectTag.h"

class BallFlight;
class CatmullRomSplineBallFlight;
class CollisionHandlerBase;
class FlightPool;
class FlightSequence;
class PhysicsBall;

// Turns a launch state into a complete ball path before the ball leaves the racket: steps a
// flight model in fixed steps, cuts each hop where the ball first meets the table, the net or
// the floor, bounces it and goes on, one sequence stage per hop. Main thread only, not
// re-entrant (the end-condition list is shared by every hop). A match's simulator is its rally
// context's (match/ball/RallyContext.h).
class FlightSimulator {
 public:
  // Records hops into flights of `pool` and bounces the ball with the table's and the net's
  // handlers; all three must outlive the simulator (a rally context holds them together).
  FlightSimulator(FlightPool& pool, const CollisionHandlerBase& tableCollision,
                  const CollisionHandlerBase& netCollision);
  FlightSimulator(const FlightSimulator&) = delete;
  FlightSimulator& operator=(const FlightSimulator&) = delete;

  enum class SimulationEndState : int { HitTable = 0, HitNet = 1, OutOfBounds = 2, MaxIterationsReached = 3 };

  struct SequenceSimulationParams {
    ::FlightParams startParams;
    // Passed through to the flight model; may be null.
    PhysicsBall* ball = nullptr;
    // The model that is stepped; its mass and radius also enter the bounces.
    BallFlight* flightToSymulateWith = nullptr;
    float deltaTime = 0.1f;
    // Record each hop into a pooled spline flight that becomes the stage's flight.
    bool record = true;
    int maxHops = 4;
    // Step limit per hop.
    int maxIterations = 250;

    static SequenceSimulationParams DefaultRecordFlightParams(const ::FlightParams& startParams,
                                                              BallFlight* flightToSymulateWith);
  };

  struct HopSimulationParams {
    ::FlightParams startParams;
    float deltaTime = 0.1f;
    PhysicsBall* ball = nullptr;
    BallFlight* flight = nullptr;
    // Null when not recording.
    CatmullRomSplineBallFlight* flightRecording = nullptr;
    int maxIterations = 250;
  };

  struct HopSimulationResult {
    HopSimulationParams sim;
    SimulationEndState endState = SimulationEndState::HitTable;
    ::FlightParams endParams;
    float duration = 0.0f;
    HitObjectTag hitObjectTag = HitObjectTag::Floor;
  };

  // The events of one step; storage is kept across Clear.
  class EndConditionsList {
   public:
    // Net, table, floor and step limit: a step has at most these four events.
    static constexpr int kMaxEvents = 4;

    struct EndCondition {
      SimulationEndState endState = SimulationEndState::HitTable;
      // Fraction of the step, 0..1, at which the event happened.
      float normTimeWhenHappened = 0.0f;
    };

    EndConditionsList() { endStates.reserve(kMaxEvents); }

    void Add(SimulationEndState endState, float normTimeWhenHappened);
    void Clear() { endStatesCount = 0; }
    // The earliest event, ties to the smaller end state; null when empty.
    const EndCondition* GetFirstEndCondition() const;

    std::vector<EndCondition> endStates;
    int endStatesCount = 0;
  };

  // Clears the sequence and fills it with up to sim.maxHops stages.
  void FillFlightSequence(FlightSequence& sequence, const SequenceSimulationParams& sim);
  // One hop from sim.startParams to the first contact (or the step limit).
  HopSimulationResult SimulateHop(const HopSimulationParams& sim);

  EndConditionsList endConditionsList;

  // How far the net reaches across: half the table's width plus the posts' overhang.
  static float NetHalfSpan();

 private:
  FlightPool& pool_;
  const CollisionHandlerBase& tableCollision_;
  const CollisionHandlerBase& netCollision_;
};
