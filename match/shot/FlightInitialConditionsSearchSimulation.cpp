/*
 * Flies one launch until it comes down, hits the net, misses the table or runs out of steps, and
 * reports where, when and how high it went. The overloads lead to the one taking launch parameters
 * and a step, which loads and resets symFlight, then uses PackedFlight for an unobserved flight of
 * exactly the Magnus model and CandidateFlight for the rest. CandidateFlight keeps three
 * successive states so that crossings can be interpolated on a spline. Step must be repeated until
 * it returns true, and only then may Finish be called. Both paths work on the search's single
 * symFlight, so flights cannot overlap on it.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <typeinfo>

#include "core/math/MathEx.h"
#include "core/math/Vector3Ex.h"
#include "engine/Routine.h"
#include "engine/Services.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "match/flight/BallFlight.h"
#include "match/flight/BallFlightConstants.h"
#include "match/flight/CollisionHandlerFactory.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/TableIntersectionSearch.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/shot/PackedFlight.h"
#include "match/table/Table.h"

using engine::Vector3;
using Class = FlightInitialConditionsSearch::SimResultClasification;
using namespace flight_search;

// ---- Simulation

FlightInitialConditionsSearch::SimulationResult FlightInitialConditionsSearch::Simulate(float v, float angle, float w) {
  return Simulate(GetInitialConditions(v, angle, w));
}

namespace {

// A flight model as a candidate flight steps it: any model through its virtual calls.
struct AnyModel {
  // Not owned. Copying the struct copies only this pointer, so the copy held by a candidate flight
  // advances the search's own model.
  BallFlight* flight;
  FlightParams State() const { return flight->FlightParams(); }
  void Advance(float dt) { flight->Update(dt); }
  BallFlight& model() const { return *flight; }
};

}  // namespace

// One candidate's flight, one step at a time, so that several can be flown side by side.
template <class Model>
class FlightInitialConditionsSearch::CandidateFlight {
 public:
  // The model has its initial conditions and was reset; it is stepped by `step` seconds.
  CandidateFlight(const FlightInitialConditionsSearch& search, Model model, const FlightParams& initialParams,
                  float step)
      : search_(search), model_(model), r_(model.model().radius), floor_(Table::tabletopy + r_), dt_(step) {
    res_.position = initialParams.position;
    // The launch state stands in for the missing earlier state, so s0_ and s1_ are equal during
    // the first step.
    s0_ = model_.State();
  }

  // One step; true once the flight is done.
  bool Step() {
    ++i_;
    s1_ = model_.State();
    model_.Advance(dt_);
    s2_ = model_.State();

    if (OnOppositeSides(s1_.position.z, s2_.position.z)) {
      float t = MathEx::CatmullRomInverseLerp(s0_.position.z, s1_.position.z, s2_.position.z, s2_.position.z, 0.0f,
                                              Guess(s1_.position.z, s2_.position.z - s1_.position.z));
      // Only the crossing's position is ever read (a net hit ends with the model's velocity).
      n_.position = Vector3Ex::CatmullRomLerp(s0_.position, s1_.position, s2_.position, s2_.position, t);
      res_.heightOverNet = n_.position.y - r_;
      crossedNet_ = true;
      // The centre needs two radii of room: with a radius of 0.02, a centre 0.03 above the net's
      // top is tested at 0.01 below it and counts as a hit.
      if (Table::IsNetHit(n_.position.y - 2.0f * r_)) {
        netHit_ = true;
        s2_ = n_;
      }
    }

    const bool done = IsMaxIterationsReached(i_, kMaxSimulationSteps) || IsBelowFloor(s2_.position, floor_) ||
                      search_.StopSimForTableMissed(s2_.position, floor_, crossedNet_) || netHit_;
    res_.maxHeight = std::max(res_.maxHeight, s2_.position.y);

    if (done) {
      float lambda = 1.0f;
      if (netHit_) {
        landing_ = Vector3(n_.position.x, n_.position.y, 0.0f);
      } else if (crossedNet_ && s2_.position.y <= floor_) {
        // Only a flight that has crossed the net gets its landing point interpolated back to floor
        // height. One that comes down earlier keeps the end of its step, which may lie below the
        // floor, and Finish finds the floor point for its bounce.
        lambda = MathEx::CatmullRomInverseLerp(s0_.position.y, s1_.position.y, s2_.position.y, s2_.position.y, floor_,
                                               Guess(floor_ - s1_.position.y, s2_.position.y - s1_.position.y));
        landing_ = Vector3Ex::CatmullRomLerp(s0_.position, s1_.position, s2_.position, s2_.position, lambda);
      } else {
        landing_ = s2_.position;
      }
      res_.landingPos = landing_;
      // The model has already flown the whole last step, so that step is taken off and only the
      // flown fraction added back: flight time 0.5, step 0.1 and lambda 0.25 give 0.425. A net hit
      // counts the full step, since lambda stays 1.
      res_.timeToLand = model_.model().flightTime - dt_ + Clamp01(lambda) * dt_;
      res_.steps = i_;
    }
    if (search_.searchObserverDelegate) {
      search_.searchObserverDelegate(s1_.position, done ? landing_ : s2_.position, res_, done);
    }
    // The last segment's states must survive the final step, because Finish interpolates over
    // them.
    if (!done) s0_ = s1_;
    return done;
  }

  // The result of a done flight.
  SimulationResult Finish() {
    if (netHit_) {
      res_.endParams = model_.State();
      res_.endParams.position = Vector3(n_.position.x, n_.position.y, 0.0f);
      return res_;
    }
    // Finds the floor crossing between s1_ and the landing point. When Step already placed the
    // landing at floor height, this comes out near 1.
    float mu = MathEx::CatmullRomInverseLerp(s0_.position.y, s1_.position.y, landing_.y, landing_.y, floor_,
                                             Guess(floor_ - s1_.position.y, landing_.y - s1_.position.y));
    FlightParams p = s2_;
    p.position = landing_;
    FlightParams e = FlightParams::CatmullRomLerp(s0_, s1_, p, p, mu);
    if (Table::IsPosOnTable(e.position)) {
      // Set exactly to resting height so that interpolation error does not carry into the bounce,
      // from whose result a serve's second flight starts.
      e.position.y = floor_;
      const BallFlight& flight = model_.model();
      res_.endParams = CollisionHandlerFactory::GetBallFlightParamsAfterBounce(search_.tableCollision(), e, flight.mass,
                                                                               flight.radius);
    } else {
      res_.endParams = model_.State();
    }
    return res_;
  }

 private:
  const FlightInitialConditionsSearch& search_;
  Model model_;
  const float r_;
  const float floor_;
  const float dt_;
  SimulationResult res_;
  FlightParams s0_;
  FlightParams s1_;
  FlightParams s2_;
  FlightParams n_;
  bool crossedNet_ = false;
  bool netHit_ = false;
  Vector3 landing_;
  int i_ = 0;
};

template <class Model>
FlightInitialConditionsSearch::SimulationResult FlightInitialConditionsSearch::Fly(Model model,
                                                                                   const FlightParams& initialParams,
                                                                                   float step) {
  CandidateFlight<Model> run(*this, model, initialParams, step);
  while (!run.Step()) {
    endConditionsList.Clear();
  }
  endConditionsList.Clear();
  return run.Finish();
}

FlightInitialConditionsSearch::SimulationResult FlightInitialConditionsSearch::Simulate(
    const FlightParams& initialParams) {
  return Simulate(initialParams, symDeltaTime);
}

FlightInitialConditionsSearch::SimulationResult FlightInitialConditionsSearch::Simulate(
    const FlightParams& initialParams, float step) {
  if (symFlight == nullptr) {
    SimulationResult res;
    res.position = initialParams.position;
    return res;
  }
  // Candidates are flown without the match ball: the model must not touch it.
  symFlight->SetInitialConditions(initialParams, nullptr);
  symFlight->Reset();
  // An observer may change anything between steps, so observed flights take the general path.
  if (!searchObserverDelegate && typeid(*symFlight) == typeid(Magnus)) {
    // The cast relies on the exact type match above; a class derived from Magnus fails that test
    // and keeps its overrides on the stepped path.
    auto& magnus = static_cast<Magnus&>(*symFlight);
    PackedFlight run(*this, magnus, magnus.CurrentStepConstants(), initialParams, step);
    run.Run();
    endConditionsList.Clear();
    // The model ends where the flight did, as when it is stepped itself.
    run.WriteBack(magnus);
    return run.Finish();
  }
  return Fly(AnyModel{symFlight}, initialParams, step);
}

bool FlightInitialConditionsSearch::IsBelowTable(Vector3 curPos, bool crossedTableTop) {
  return !crossedTableTop && Table::IsPosOnTable(curPos);
}

// Looks at the end lines only, not the sides. The first condition lets a launch from behind the
// near end, say z = -3, fly on while it is still above the floor and short of the net.
bool FlightInitialConditionsSearch::IsTableMissed(Vector3 curPos, float floor, bool crossedNet) {
  return (curPos.y <= floor || crossedNet) && std::fabs(curPos.z) > Table::halfLength;
}
