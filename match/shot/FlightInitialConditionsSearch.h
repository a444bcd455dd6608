#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

#include "engine/math/Vector3.h"
#include "match/flight/FlightParams.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/TableCollisionHandler.h"
#include "match/flight/TableIntersectionSearch.h"

class BallFlight;
class PhysicsBall;

namespace engine {
class Routine;
}

// Finds launch speeds by simulation: turns a net clearance into a launch elevation, flies
// candidate launches with the same flight model that will fly the ball, classifies each flight
// as long, short or in, and bisects over the speed for the slowest or fastest speed that lands
// on the opponent's half. Main thread only; not re-entrant (the flight model is shared).
// Every search flies at symDeltaTime unless the call names its own step; a call with a step
// leaves symDeltaTime as it is.
class FlightInitialConditionsSearch {
 public:
  // An interval enumerated as `steps` values from min to max (max alone when steps < 2).
  struct SearchBoundaryFloat {
    float min = 0.0f;
    float max = 0.0f;
    int steps = 0;

    int Count() const { return steps < 2 ? 1 : steps; }
    float At(int i) const;

    struct Iterator {
      const SearchBoundaryFloat* range;
      int i;
      float operator*() const { return range->At(i); }
      Iterator& operator++() {
        ++i;
        return *this;
      }
      bool operator==(const Iterator& o) const { return i == o.i; }
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, Count()}; }
  };

  struct SimulationResult {
    engine::Vector3 velocity;
    engine::Vector3 angularVelocity;
    // Launch position.
    engine::Vector3 position;
    float distance = 0.0f;
    // Lowest point of the ball (centre minus radius) where it crossed the net plane; 0 when it
    // never crossed.
    float heightOverNet = 0.0f;
    engine::Vector3 landingPos;
    float timeToLand = 0.0f;
    // Highest sampled centre height after the launch.
    float maxHeight = 0.0f;
    int steps = 0;
    // State at the end: after the table bounce when the flight came down on the table.
    ::FlightParams endParams;

    // Came down on the table on the other side of the net from the launch.
    bool isLandedOnTable() const;
  };

  enum class SimResultClasification : int { Long = 0, Short = 1, In = 2 };

  struct SimResult {
    // The launch speed, or the aim value for aim results.
    float magnitude = 0.0f;
    SimulationResult simResult;
    SimResultClasification resultClasification = SimResultClasification::Long;
  };

  enum class BounceType : int { BounceBeforeNet = 0, BounceAfterNet = 1 };

  struct MaxResult {
    float magnitude = 0.0f;
    // Simulation steps spent in the whole search.
    int totalSteps = 0;
    SimResult simResult;
  };

  enum class OptimumSearchType : int { SearchMax = 0, SearchMin = 1 };

  // Called after every simulation step with the previous and current positions.
  using SearchObserverDelegate =
      std::function<void(engine::Vector3 prevPos, engine::Vector3 curPos, const SimulationResult& simRes, bool done)>;

  // Counters of the bracketing searches, for tuning and benchmarks.
  struct SearchStats {
    long long searches = 0;
    long long candidates = 0;
    // Candidates that repeated the previous one exactly and were not flown again.
    long long repeatedCandidates = 0;
    // Candidates flown (not taken from the memo or repeated).
    long long flights = 0;
    long long steps = 0;
    long long noResult = 0;
  };

  static constexpr int kMaxBracketIterations = 15;
  static constexpr int kMaxSimulationSteps = 1000;

  SearchObserverDelegate searchObserverDelegate;
  SearchBoundaryFloat aimBoundaries;
  SearchBoundaryFloat velocityMagnitudeBoundaries;
  SearchBoundaryFloat angularVelocityMagnitudeBoundaries;
  SearchBoundaryFloat heightBoundaries;
  // Only the position is used: the launch position.
  ::FlightParams incomingParams;
  // Horizontal unit aim direction.
  engine::Vector3 forwardDirection;
  // Simulations per frame of the grid routine; 0 runs it without waiting.
  int maxStepsAtOnce = 0;
  float symDeltaTime = 0.0f;
  // The model every simulation steps; not owned (see SetOwnedFlight).
  BallFlight* symFlight = nullptr;
  // Kept for callers; the simulations never hand it to the flight model.
  PhysicsBall* ball = nullptr;
  // Keep simulating a flight that has left the table's length.
  bool searchWhenMissTable = false;
  FlightSimulator::EndConditionsList endConditionsList;
  SearchStats stats;

  FlightInitialConditionsSearch();
  virtual ~FlightInitialConditionsSearch();
  FlightInitialConditionsSearch(const FlightInitialConditionsSearch&) = delete;
  FlightInitialConditionsSearch& operator=(const FlightInitialConditionsSearch&) = delete;

  // The table bounce of the flights that come down on the table.
  const TableCollisionHandler& tableCollision() const { return tableCollision_; }

  // Makes the search own `flight` and simulate with it.
  void SetOwnedFlight(std::unique_ptr<BallFlight> flight);

  void Setup(engine::Vector3 forwardDirection, engine::Vector3 position);
  void SetupWithHumanRanges(engine::Vector3 forwardDirection, engine::Vector3 position, BallFlight* symFlight);

  // Launch elevation in degrees that aims aimHeightAboveNet over the net top; from behind and
  // below the table's end, at least the elevation that clears the end edge by aimHeightAboveTable.
  static float GetAngle(float aimHeightAboveNet, float aimHeightAboveTable, engine::Vector3 position);

  // The launch state: the aim direction raised by `angle` degrees, spin about the side axis
  // (positive is topspin, revolutions per second) plus the extra spin.
  ::FlightParams GetInitialConditions(float velocityMagnitude, float angle, float angularVelocityMagnitude) const;
  ::FlightParams GetInitialConditions(float velocityMagnitude, float angle, float angularVelocityMagnitude,
                                      engine::Vector3 additionalAngularVelocity) const;

  virtual SimulationResult Simulate(float velocityMagnitude, float angle, float angularVelocity);
  SimulationResult Simulate(const ::FlightParams& initialParams);
  // One flight stepped by `step` seconds; subclasses fly their own way here.
  virtual SimulationResult Simulate(const ::FlightParams& initialParams, float step);

  SimResult FindVelocityResult(const ::FlightParams& initParams, BounceType bounceType);
  SimResult FindVelocityResult(const ::FlightParams& initParams, BounceType bounceType, float step);
  SimResult FindVelocityResultForReturn(float velocityMagnitude, float angle, float angularVelocityMagnitude);
  SimResult FindVelocityResultForReturn(float velocityMagnitude, float angle, float angularVelocityMagnitude,
                                        float step);
  // First flight down on the server's own half, then the flight after that bounce.
  SimResult FindVelocityResultForServe(float velocityMagnitude, float angle, float angularVelocityMagnitude);
  SimResult FindVelocityResultForServe(float velocityMagnitude, float angle, float angularVelocityMagnitude,
                                       float step);

  // Bisection over velocityMagnitudeBoundaries for the fastest (SearchMax) or slowest (SearchMin)
  // speed that lands in; class Long with the top speed when none does.
  MaxResult FindMaxAcceptableVelocity(float angle, float angularVelocityMagnitude, OptimumSearchType searchType,
                                      bool isServe);
  // The same over the caller's own speed interval; the search's boundaries stay as they are.
  MaxResult FindMaxAcceptableVelocity(float angle, float angularVelocityMagnitude, OptimumSearchType searchType,
                                      bool isServe, const SearchBoundaryFloat& speedBoundaries);
  // The same at the caller's own simulation step (seconds).
  MaxResult FindMaxAcceptableVelocity(float angle, float angularVelocityMagnitude, OptimumSearchType searchType,
                                      bool isServe, const SearchBoundaryFloat& speedBoundaries, float step);

  // Classifies a net-clearance candidate (`angle` is the clearance): in when the flight meets the
  // net at or above aimHeight.
  SimResult FindAimResult(float angle, float speed, float angularVelocityMagnitude, float aimHeight,
                          float angleHeightAboveTable, engine::Vector3 position);
  // Bisection over aimBoundaries with FindAimResult; only magnitude and totalSteps are set.
  MaxResult FindMaxAimHeightAboveNet(float speed, float angularVelocityMagnitude, float netHeightToHit,
                                     float aimHeightAboveTable, engine::Vector3 position, OptimumSearchType searchType);

  // Flies every (spin, angle, speed) of the three boundaries, reporting only through the
  // observer; with maxStepsAtOnce above 0 it waits a frame after that many simulations.
  engine::Routine Search();
  void SearchWithoutStopping();

  static bool IsBelowFloor(engine::Vector3 curPos, float floor) { return curPos.y <= floor; }
  static bool IsMaxIterationsReached(int simulatorIteration, int maxSimulatorIterations) {
    return simulatorIteration > maxSimulatorIterations;
  }
  static bool IsBelowTable(engine::Vector3 curPos, bool crossedTableTop);
  static bool IsTableMissed(engine::Vector3 curPos, float floor, bool crossedNet);
  bool StopSimForTableMissed(engine::Vector3 curPos, float floor, bool crossedNet) const {
    return IsTableMissed(curPos, floor, crossedNet) && !searchWhenMissTable;
  }

 private:
  // The decision step of the bracketing search.
  enum class Decision { RaiseLow, LowerHigh, Stop, Repeat };
  static Decision Decide(OptimumSearchType type, SimResultClasification l, SimResultClasification m,
                         SimResultClasification h);
  // `complete(arg, result)` finishes the picked candidate (evaluated at arg) before it is returned.
  template <class Evaluate, class Complete>
  MaxResult Bracket(const SearchBoundaryFloat& bounds, OptimumSearchType type, Evaluate evaluate, Complete complete);
  // The class of a flown candidate.
  template <class EndVelocityY>
  SimResultClasification ClassOf(engine::Vector3 from, const SimulationResult& r, BounceType bounceType,
                                 EndVelocityY endVelocityY) const;
  SimResult Classify(const ::FlightParams& initParams, const SimulationResult& flown, BounceType bounceType) const;
  // Short when the flight came down before its aim line enters the opponent's half, else long.
  // The search's own TableIntersectionSearch is asked again only when the line or the table changed.
  SimResultClasification ClassifyByEntryLine(const SimulationResult& r, engine::Vector3 from, float side) const;
  float radius() const;
  template <class Model>
  class CandidateFlight;
  // One candidate's flight, stepped by `step`, with a model that has its initial conditions and
  // was reset.
  template <class Model>
  SimulationResult Fly(Model model, const ::FlightParams& initialParams, float step);

  // A flown candidate with the plain Magnus model, classified as Classify does; its end state
  // (endParams) set only when it lands in or its class needed it. With deferredEnd, an In
  // candidate's end state is left for later and *deferredEnd set.
  template <class Flight>
  SimResult Conclude(Flight& run, const ::FlightParams& initParams, BounceType bounceType, bool* deferredEnd) const;
  // The candidate at speed v of the memo's launch, as FindVelocityResultForServe or
  // FindVelocityResultForReturn finds it, with the end state set as Conclude sets it; an In
  // candidate's end state is kept aside for memo slot `slot` (when it is one) and set only if
  // the search picks it.
  SimResult FlyCandidate(float v, float angle, float angularVelocityMagnitude, bool isServe, int slot, float step);
  // The bracketing of Bracket followed on classes alone: the speeds it asks for next.
  struct Walk;
  // The serve candidates FlyServesAhead flies side by side, one lane each.
  struct ServeLanes;
  // For a slowest-speed serve search: flies ahead into the memo the candidates it will ask for
  // and, beside them, those the fastest-speed search of the same launch (which a stroke makes
  // next) will ask for, two or three flights stepped side by side so that their steps overlap in
  // the processor. Stops as soon as this search has all it needs; Bracket then finds its
  // candidates in the memo. Serve candidates fly long (two flights at the serve step); rally
  // candidates fly too few steps for it to pay.
  void FlyServesAhead(float angle, float angularVelocityMagnitude, const SearchBoundaryFloat& speedBoundaries,
                      float step);
  // The model's step constants for FlyCandidate, taken with the memo's key.
  MagnusForceAndAirResistanceSquaredBallFlight::StepConstants candidateConstants_;

  // Speed candidates already flown for one launch (position, aim, angle, spin, serve or return,
  // step, the Magnus model's mass and radius, the constants and gravity): a stroke's slowest- and
  // fastest-speed searches share their first candidates, and searches that find no landing speed
  // fly the same candidates twice. A flight is a pure function of these, so a kept result is the
  // result the flight would give again.
  struct CandidateMemo {
    // Floats only, so that two keys compare bit for bit.
    struct Key {
      engine::Vector3 position;
      engine::Vector3 forward;
      float angle = 0.0f;
      float spin = 0.0f;
      float serve = 0.0f;
      float step = 0.0f;
      float mass = 0.0f;
      float radius = 0.0f;
      float heightMin = 0.0f;
      float heightMax = 0.0f;
      float missTable = 0.0f;
      std::array<float, 6> constants{};
      engine::Vector3 gravity;
    };
    static_assert(sizeof(Key) == 24 * sizeof(float), "the key has no padding");
    static constexpr int kCapacity = 64;
    Key key;
    bool valid = false;
    int count = 0;
    std::array<float, kCapacity> speeds{};
    std::array<SimResult, kCapacity> results{};

    int IndexOf(float speed) const;
    const SimResult* Find(float speed) const;
    void Add(float speed, const SimResult& result);
  };
  // Points the memo at this launch (emptying it for a new one); false when flights may not be
  // reused: an observer watches every step, a subclass flies its own way, or the model is not
  // the plain Magnus flight.
  bool UseCandidateMemo(float angle, float angularVelocityMagnitude, bool isServe, float step);

  // The launch direction and side axis of the last aim and angle (GetInitialConditions).
  struct LaunchAxes {
    bool valid = false;
    engine::Vector3 forward;
    float angle = 0.0f;
    engine::Vector3 direction;
    engine::Vector3 side;
  };
  mutable LaunchAxes launchAxes_;

  // Where the last entry line (ClassifyByEntryLine) enters the table, with what it depends on.
  struct EntryLine {
    // The key: floats only, compared bit for bit.
    engine::Vector3 from;
    engine::Vector3 direction;
    float side = 0.0f;
    float halfLength = 0.0f;
    float halfwidth = 0.0f;
    static constexpr size_t kKeyBytes = 9 * sizeof(float);
    bool valid = false;
    bool found = false;
    engine::Vector3 enter;
  };
  mutable EntryLine entryLine_;
  // Cuts the entry lines with the table; its results hold only until the next cut.
  mutable TableIntersectionSearch tableIntersection_;
  TableCollisionHandler tableCollision_;

  std::unique_ptr<BallFlight> ownedFlight_;
  std::unique_ptr<CandidateMemo> memo_;
  struct DeferredEnds;
  std::unique_ptr<DeferredEnds> deferredEnds_;
  // Simulations of the grid routine since its last wait.
  int simulationsThisFrame_ = 0;
};
