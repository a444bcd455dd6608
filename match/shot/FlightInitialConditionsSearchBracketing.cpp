/*
 * Searches for the highest or lowest value of one launch parameter, a speed or an aim, whose
 * simulated flight is classed In. Bracket drives both searches: it evaluates a high, a low and a
 * middle candidate, and Decide reads their three classes to choose which end moves to the middle.
 * The speed search can keep its flights in a memo tied to one launch, so UseCandidateMemo has to
 * run before the memo is read or filled. An end state left out while searching is filled in for
 * the picked candidate alone.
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

// ---- Bracketing

FlightInitialConditionsSearch::Decision FlightInitialConditionsSearch::Decide(OptimumSearchType type, Class l, Class m,
                                                                              Class h) {
  // Short calls for a larger value and Long for a smaller one, so two equal neighbours of that
  // kind leave nothing to find between them. Both search types share these two tests.
  if (l == Class::Short && m == Class::Short) return Decision::RaiseLow;
  if (h == Class::Long && m == Class::Long) return Decision::LowerHigh;
  if (type == OptimumSearchType::SearchMax) {
    // The middle works, so the low end moves up to it. With 4, 8 and 12 classed Short, In and Long
    // the next middle is 10; if that is Long, the high end drops to 10 and the next middle is 9.
    if (m == Class::In && (l == Class::Short || l == Class::In)) return Decision::RaiseLow;
    // Tested after the middle, so a high end that is In does not stop the search while the middle
    // is In too; the low end then keeps climbing towards it.
    if (l == Class::Long || h == Class::Short || h == Class::In) return Decision::Stop;
    // Left for a mix such as In, Short, Long, where neither end can move and the middle is worked
    // out again from the same ends.
    return Decision::Repeat;
  }
  if (m == Class::In && (h == Class::Long || h == Class::In)) return Decision::LowerHigh;
  if (h == Class::Short || l == Class::Long || l == Class::In) return Decision::Stop;
  return Decision::Repeat;
}

// Each result is kept with the argument that produced it, because a speed's magnitude is
// recomputed from the velocity vector and may differ by rounding. The memo is keyed by the
// argument, so that is what complete receives.
template <class Evaluate, class Complete>
FlightInitialConditionsSearch::MaxResult FlightInitialConditionsSearch::Bracket(const SearchBoundaryFloat& bounds,
                                                                                OptimumSearchType type,
                                                                                Evaluate evaluate, Complete complete) {
  SimResult hi = evaluate(bounds.max);
  SimResult lo = evaluate(bounds.min);
  float hiArg = bounds.max;
  float loArg = bounds.min;
  float midArg = (bounds.min + bounds.max) * 0.5f;
  SimResult mid = evaluate(midArg);
  int totalSteps = hi.simResult.steps + lo.simResult.steps + mid.simResult.steps;
  stats.candidates += 3;

  for (int iteration = 0; iteration < kMaxBracketIterations; ++iteration) {
    Decision d = Decide(type, lo.resultClasification, mid.resultClasification, hi.resultClasification);
    if (d == Decision::Stop) break;
    if (d == Decision::RaiseLow) lo = mid, loArg = midArg;
    if (d == Decision::LowerHigh) hi = mid, hiArg = midArg;
    // Halves between the reported magnitudes, not the arguments. Walk::Resolve must use the same
    // arithmetic, or the speeds flown ahead would not match the ones asked for here.
    float next = (lo.magnitude + hi.magnitude) * 0.5f;
    ++stats.candidates;
    if (d == Decision::Repeat && next == midArg && !searchObserverDelegate) {
      // The same candidate again: the flight is deterministic, so its result is the same.
      ++stats.repeatedCandidates;
    } else {
      midArg = next;
      mid = evaluate(midArg);
    }
    // A repeated candidate's steps are added again, so the total does not depend on whether its
    // flight was skipped.
    totalSteps += mid.simResult.steps;
  }

  struct Picked {
    const SimResult* result;
    float arg;
  };
  Picked order[3];
  // The first In candidate in this order wins. In a maximum search that ends with 9 and 8.5 Long
  // and 8 In, the first two are passed over and 8 is returned.
  if (type == OptimumSearchType::SearchMax) {
    order[0] = {&hi, hiArg}, order[1] = {&mid, midArg}, order[2] = {&lo, loArg};
  } else {
    order[0] = {&lo, loArg}, order[1] = {&mid, midArg}, order[2] = {&hi, hiArg};
  }
  MaxResult result;
  result.totalSteps = totalSteps;
  ++stats.searches;
  stats.steps += totalSteps;
  for (const Picked& candidate : order) {
    if (candidate.result->resultClasification == Class::In) {
      result.magnitude = candidate.result->magnitude;
      result.simResult = *candidate.result;
      complete(candidate.arg, result.simResult);
      return result;
    }
  }
  ++stats.noResult;
  // With no In candidate the high end's magnitude is reported and simResult keeps its default, so
  // the magnitude alone does not tell a caller that the search failed.
  result.magnitude = hi.magnitude;
  return result;
}

// Compares bit patterns, so a NaN speed can be found again and -0 does not match 0.
int FlightInitialConditionsSearch::CandidateMemo::IndexOf(float speed) const {
  for (int i = 0; i < count; ++i) {
    if (std::bit_cast<uint32_t>(speeds[static_cast<size_t>(i)]) == std::bit_cast<uint32_t>(speed)) return i;
  }
  return -1;
}

// The pointer leads into the memo's own storage, which is reused once another launch resets the
// count; copy the result to keep it.
const FlightInitialConditionsSearch::SimResult* FlightInitialConditionsSearch::CandidateMemo::Find(float speed) const {
  const int i = IndexOf(speed);
  return i < 0 ? nullptr : &results[static_cast<size_t>(i)];
}

// A full memo drops the result and leaves existing slots alone, since deferredEnds_ uses the same
// indexes. Duplicates are not checked here: callers look the speed up first.
void FlightInitialConditionsSearch::CandidateMemo::Add(float speed, const SimResult& result) {
  if (count == kCapacity) return;
  speeds[static_cast<size_t>(count)] = speed;
  results[static_cast<size_t>(count)] = result;
  ++count;
}

bool FlightInitialConditionsSearch::UseCandidateMemo(float angle, float w, bool isServe, float step) {
  // Exact types are required because a derived search or flight could behave differently from
  // PackedFlight. A true result is also what permits the later static_casts of symFlight to
  // Magnus.
  if (searchObserverDelegate || typeid(*this) != typeid(FlightInitialConditionsSearch) || symFlight == nullptr ||
      typeid(*symFlight) != typeid(MagnusForceAndAirResistanceSquaredBallFlight)) {
    return false;
  }
  const BallFlightConstants& c = BallFlightConstants::Current();
  // Holds what the flights and their classes depend on. The search type and the speed bounds are
  // not in it, so a maximum and a minimum search for the same launch share their flights.
  CandidateMemo::Key key;
  key.position = incomingParams.position;
  key.forward = forwardDirection;
  key.angle = angle;
  key.spin = w;
  key.serve = isServe ? 1.0f : 0.0f;
  key.step = step;
  key.mass = symFlight->mass;
  key.radius = symFlight->radius;
  key.heightMin = heightBoundaries.min;
  key.heightMax = heightBoundaries.max;
  key.missTable = searchWhenMissTable ? 1.0f : 0.0f;
  key.constants = {c.airDensity, c.dragCoeff, c.liftCoeff, c.coeffRestitution, c.coeffFriction, c.hysteresisFactor};
  key.gravity = engine::Physics::gravity;
  if (!memo_) {
    memo_ = std::make_unique<CandidateMemo>();
    deferredEnds_ = std::make_unique<DeferredEnds>();
  }
  // Bit for bit: -0 and 0 are different launches here, and equal NaNs the same.
  if (!memo_->valid || std::memcmp(&memo_->key, &key, sizeof key) != 0) {
    memo_->key = key;
    memo_->valid = true;
    // Resetting the count is enough to forget the old launch, because IndexOf does not look past
    // it.
    memo_->count = 0;
    // The step constants are a function of the key (radius, mass, constants, gravity).
    candidateConstants_ = static_cast<const Magnus&>(*symFlight).CurrentStepConstants();
  }
  return true;
}

FlightInitialConditionsSearch::MaxResult FlightInitialConditionsSearch::FindMaxAcceptableVelocity(
    float angle, float w, OptimumSearchType searchType, bool isServe) {
  return FindMaxAcceptableVelocity(angle, w, searchType, isServe, velocityMagnitudeBoundaries);
}

FlightInitialConditionsSearch::MaxResult FlightInitialConditionsSearch::FindMaxAcceptableVelocity(
    float angle, float w, OptimumSearchType searchType, bool isServe, const SearchBoundaryFloat& speedBoundaries) {
  return FindMaxAcceptableVelocity(angle, w, searchType, isServe, speedBoundaries, symDeltaTime);
}

FlightInitialConditionsSearch::MaxResult FlightInitialConditionsSearch::FindMaxAcceptableVelocity(
    float angle, float w, OptimumSearchType searchType, bool isServe, const SearchBoundaryFloat& speedBoundaries,
    float step) {
  // Must come first: it clears results of another launch and sets the step constants that
  // FlyServesAhead and FlyCandidate use.
  const bool memo = UseCandidateMemo(angle, w, isServe, step);
  // Serve candidates fly long (two flights at the serve step): worth flying side by side.
  if (memo && isServe && searchType == OptimumSearchType::SearchMin) FlyServesAhead(angle, w, speedBoundaries, step);
  auto evaluate = [&](float v) {
    if (memo) {
      if (const SimResult* known = memo_->Find(v)) return *known;
    }
    ++stats.flights;
    if (!memo) {
      return isServe ? FindVelocityResultForServe(v, angle, w, step) : FindVelocityResultForReturn(v, angle, w, step);
    }
    // The count before Add is the slot this result will get, so a deferred end is filed under the
    // same index. At full capacity nothing is deferred and Add drops the result.
    SimResult r = FlyCandidate(v, angle, w, isServe, memo_->count, step);
    memo_->Add(v, r);
    return r;
  };
  // The picked candidate's end state, when it was left for later.
  auto complete = [&](float v, SimResult& picked) {
    if (!memo) return;
    // A result the memo had no room for gives -1; its end state was already worked out in
    // FlyCandidate.
    const int i = memo_->IndexOf(v);
    if (i >= 0 && deferredEnds_->deferred[static_cast<size_t>(i)]) {
      const FlightEnd& e = deferredEnds_->ends[static_cast<size_t>(i)];
      picked.simResult.endParams = e.EndParams();
      picked.simResult.heightOverNet = e.ExactHeightOverNet();
    }
  };
  return Bracket(speedBoundaries, searchType, evaluate, complete);
}

FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::FindAimResult(float angle, float speed, float w,
                                                                                      float aimHeight,
                                                                                      float angleHeightAboveTable,
                                                                                      Vector3 position) {
  SimResult out;
  out.magnitude = angle;
  out.simResult = Simulate(speed, GetAngle(angle, angleHeightAboveTable, position), w);
  const SimulationResult& r = out.simResult;
  const float u = r.maxHeight - (Table::tabletopy - Table::netHeight);
  // Mirrors z so that positive means the side the shot is heading for: with forward z at -1, a
  // landing at z = -0.8 gives lz = 0.8.
  const float s = forwardDirection.z >= 0.0f ? 1.0f : -1.0f;
  const float lz = r.landingPos.z * s;
  Class c;
  if (u < heightBoundaries.min) {
    c = Class::Short;
  } else if (u > heightBoundaries.max) {
    c = Class::Long;
  } else if (lz < 0.0f) {
    c = Class::Short;
  } else if (Table::IsNetHit(r.heightOverNet - radius())) {
    // Here In means a net hit with the ball's top at or above aimHeight. A flight that clears the
    // net goes to the entry line, which answers Short or Long but not In.
    c = r.heightOverNet + radius() < aimHeight ? Class::Short : Class::In;
  } else {
    c = ClassifyByEntryLine(r, incomingParams.position, s);
  }
  out.resultClasification = c;
  return out;
}

FlightInitialConditionsSearch::MaxResult FlightInitialConditionsSearch::FindMaxAimHeightAboveNet(
    float speed, float w, float netHeightToHit, float aimHeightAboveTable, Vector3 position,
    OptimumSearchType searchType) {
  MaxResult r = Bracket(
      aimBoundaries, searchType,
      [&](float aim) { return FindAimResult(aim, speed, w, netHeightToHit, aimHeightAboveTable, position); },
      [](float, SimResult&) {});
  // Clears the flight, so callers get the aim as the magnitude, along with the step total, but no
  // landing or end state.
  r.simResult = SimResult{};
  return r;
}
