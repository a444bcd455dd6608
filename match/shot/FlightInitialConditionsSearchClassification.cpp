/*
 * Flies launch candidates and sorts each into Short, In or Long, the classes that steer the
 * bracketing search. ClassOf holds the rules for both routes: a plain simulation followed by
 * Classify, and a PackedFlight followed by Conclude, which puts off the end state until it is
 * needed. A serve is two flights, the second starting from the end state of the first, and it goes
 * on only if the first is In. For serves, FlyServesAhead steps several candidates side by side and
 * stores them in the memo, while Walk predicts from the stored results which speeds the search
 * will ask for next.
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

// ---- Classification

Class FlightInitialConditionsSearch::ClassifyByEntryLine(const SimulationResult& r, Vector3 from, float side) const {
  // The comparison below runs from the field from through halfwidth as raw bytes. A new input must
  // sit inside that range, and found, enter and valid must stay after it.
  static_assert(offsetof(EntryLine, halfwidth) + sizeof(float) == EntryLine::kKeyBytes,
                "the entry line's key is its first floats");
  // Every candidate of a launch asks for the same line: it is cut with the table once.
  const Vector3 direction = Vector3Ex::OnGround(forwardDirection, 0.0f);
  EntryLine key;
  key.from = from;
  key.direction = direction;
  key.side = side;
  key.halfLength = Table::halfLength;
  key.halfwidth = Table::halfwidth;
  // The table's half sizes are part of the key, so a change of table size cuts the line again as a
  // change of launch does.
  if (!entryLine_.valid || std::memcmp(&entryLine_.from, &key.from, EntryLine::kKeyBytes) != 0) {
    TableIntersectionSearch& table = tableIntersection_;
    table.FindIntersectionsWithTable(from, direction, side, 0.0f);
    key.found = table.isIntersectionFound();
    key.enter = table.enter.position;
    key.valid = true;
    entryLine_ = key;
  }
  // A line that misses the table has no entry point to compare with, so the flight counts as Long.
  if (!entryLine_.found) return Class::Long;
  float toLanding = Vector3Ex::HorizontalDistance(from, r.landingPos);
  float toEntry = Vector3Ex::HorizontalDistance(from, entryLine_.enter);
  // Both distances start at the launch point. With the table edge 1.2 away, a landing at 0.9 is
  // Short and one at 3.0 is Long; an exact tie is Long.
  return toLanding < toEntry ? Class::Short : Class::Long;
}

FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::FindVelocityResult(
    const FlightParams& initParams, BounceType bounceType) {
  return FindVelocityResult(initParams, bounceType, symDeltaTime);
}

FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::FindVelocityResult(
    const FlightParams& initParams, BounceType bounceType, float step) {
  return Classify(initParams, Simulate(initParams, step), bounceType);
}

// For a flight whose end state is already filled in, so the vertical speed can be read straight
// from the copy.
FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::Classify(const FlightParams& initParams,
                                                                                 const SimulationResult& flown,
                                                                                 BounceType bounceType) const {
  SimResult out;
  out.simResult = flown;
  out.magnitude = initParams.velocity.magnitude();
  out.resultClasification =
      ClassOf(initParams.position, out.simResult, bounceType, [&] { return out.simResult.endParams.velocity.y; });
  return out;
}

// Applies the rules in order and the first match decides. The end velocity comes through a
// callable because only some branches need it and a packed flight has to work it out; those
// branches return Long or Short, so an In result has not asked for it.
template <class EndVelocityY>
FlightInitialConditionsSearch::SimResultClasification FlightInitialConditionsSearch::ClassOf(
    Vector3 from, const SimulationResult& r, BounceType bounceType, EndVelocityY endVelocityY) const {
  const bool after = bounceType == BounceType::BounceAfterNet;
  const float u = r.maxHeight - (Table::tabletopy - Table::netHeight);
  const float s = forwardDirection.z >= 0.0f ? 1.0f : -1.0f;
  const float lz = r.landingPos.z * s;
  // A ball ending level or rising is Long, and one ending on its way down is Short.
  auto byVerticalSpeed = [&] { return endVelocityY() >= 0.0f ? Class::Long : Class::Short; };

  // The lower height limit applies only to a flight meant to cross the net; the first flight of a
  // serve may stay below it.
  if (after && u < heightBoundaries.min) return byVerticalSpeed();
  if (u > heightBoundaries.max) return Class::Long;
  // A net hit counts only if the landing is not behind z = 0. It is tested with the ball's
  // underside, hence the radius taken off.
  if (lz >= 0.0f && Table::IsNetHit(r.heightOverNet - radius())) return after ? byVerticalSpeed() : Class::Long;
  // A landing exactly at z = 0 fails both kinds of flight: Short when the bounce belongs beyond
  // the net, Long when it belongs before it.
  if (after && lz <= 0.0f) return Class::Short;
  if (!after && lz >= 0.0f) return Class::Long;
  if (Table::IsPosOnTable(r.landingPos)) return Class::In;
  return ClassifyByEntryLine(r, from, s);
}

// The counterpart of Classify for a flight still held as an object. A Short or Long result may
// come back without an end state. For an In result, a null deferredEnd has the end state filled in
// now; otherwise the flag is set and the caller must save the flight's end. The flag is not
// cleared here, so it has to start false.
template <class Flight>
FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::Conclude(Flight& run,
                                                                                 const FlightParams& initParams,
                                                                                 BounceType bounceType,
                                                                                 bool* deferredEnd) const {
  SimResult out;
  out.simResult = run.Result();
  out.magnitude = initParams.velocity.magnitude();
  // The end state is worked out only when the class needs it or the candidate may be returned.
  bool ended = false;
  auto end = [&]() -> const FlightParams& {
    if (!ended) {
      out.simResult.endParams = run.EndParams();
      ended = true;
    }
    return out.simResult.endParams;
  };
  out.resultClasification = ClassOf(initParams.position, out.simResult, bounceType, [&] { return end().velocity.y; });
  if (out.resultClasification == Class::In) {
    // A candidate that may be the search's answer: its end state now, or when it is picked.
    if (deferredEnd != nullptr) {
      *deferredEnd = true;
    } else {
      end();
    }
  }
  return out;
}

// The end states of the memo's In candidates, worked out only for the candidate a search picks.
FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::FlyCandidate(float v, float angle, float w,
                                                                                     bool isServe, int slot,
                                                                                     float step) {
  // The cast and candidateConstants_ both rely on UseCandidateMemo having returned true for this
  // launch.
  const auto& magnus = static_cast<const Magnus&>(*symFlight);
  // Without a slot in the memo there is nowhere to store a deferred end, so the null pointer makes
  // Conclude fill it in at once.
  const bool keep = slot >= 0 && slot < CandidateMemo::kCapacity;
  bool deferred = false;
  bool* defer = keep ? &deferred : nullptr;
  const FlightParams launch = GetInitialConditions(v, angle, w);
  PackedFlight flight(*this, magnus, candidateConstants_, launch, step, keep);
  flight.Run();
  SimResult out;
  if (!isServe) {
    out = Conclude(flight, launch, BounceType::BounceAfterNet, defer);
    if (deferred) deferredEnds_->ends[static_cast<size_t>(slot)] = flight.end();
  } else {
    // Not deferred, because the second flight is launched from this end state.
    out = Conclude(flight, launch, BounceType::BounceBeforeNet, nullptr);
    if (out.resultClasification == Class::In) {
      // As FindVelocityResultForServe: on from the bounce on the server's own half.
      const SimResult first = out;
      PackedFlight second(*this, magnus, candidateConstants_, first.simResult.endParams, step, keep);
      second.Run();
      out = Conclude(second, first.simResult.endParams, BounceType::BounceAfterNet, defer);
      // The search halves between launch speeds, so the speed after the bounce must not replace
      // the first flight's magnitude.
      out.magnitude = first.magnitude;
      out.simResult.steps += first.simResult.steps;
      if (deferred) deferredEnds_->ends[static_cast<size_t>(slot)] = second.end();
    }
  }
  // Written for false as well, since the slot may still hold true from an earlier launch.
  if (keep) deferredEnds_->deferred[static_cast<size_t>(slot)] = deferred;
  return out;
}

// Replays Bracket's decisions from stored results without flying anything, so that the speeds it
// will want can be launched early. Any change to how Bracket moves its ends or picks the next
// middle has to be made here too, or the flights made ahead are of speeds that are not asked for.
struct FlightInitialConditionsSearch::Walk {
  static constexpr int kHi = 0, kLo = 1, kMid = 2;
  OptimumSearchType type = OptimumSearchType::SearchMin;
  bool active = false;
  int iteration = 0;
  // The speeds of high, low and middle, and what is known of them.
  std::array<float, 3> arg{};
  std::array<bool, 3> have{};
  std::array<Class, 3> cls{};
  std::array<float, 3> magnitude{};

  void Start(OptimumSearchType t, const SearchBoundaryFloat& bounds) {
    type = t;
    active = true;
    iteration = 0;
    arg = {bounds.max, bounds.min, (bounds.min + bounds.max) * 0.5f};
    have = {false, false, false};
  }

  // Takes what the memo knows and goes on as Bracket would, until it needs a speed the memo does
  // not have or Bracket would stop.
  void Resolve(const CandidateMemo& memo) {
    while (active) {
      bool all = true;
      for (size_t j = 0; j < 3; ++j) {
        if (have[j]) continue;
        if (const SimResult* r = memo.Find(arg[j])) {
          have[j] = true;
          cls[j] = r->resultClasification;
          magnitude[j] = r->magnitude;
        } else {
          all = false;
        }
      }
      // Stops with the walk still active; entries of arg whose have is false are the speeds to fly
      // next.
      if (!all) return;
      // Checked after the lookup, because Bracket still evaluates the middle chosen in its last
      // iteration but makes no further decision on it.
      if (iteration == kMaxBracketIterations) {
        active = false;
        return;
      }
      const Decision d = Decide(type, cls[kLo], cls[kMid], cls[kHi]);
      if (d == Decision::Stop) {
        active = false;
        return;
      }
      // A repeat maps to the middle itself, which turns the copies on the next line into no-ops.
      const size_t moved = d == Decision::RaiseLow ? kLo : (d == Decision::LowerHigh ? kHi : kMid);
      arg[moved] = arg[kMid], cls[moved] = cls[kMid], magnitude[moved] = magnitude[kMid];
      const float next = (magnitude[kLo] + magnitude[kHi]) * 0.5f;
      ++iteration;
      // The same candidate again: every later iteration repeats it.
      if (d == Decision::Repeat && next == arg[kMid]) {
        active = false;
        return;
      }
      arg[kMid] = next;
      // Only the middle has a new speed; the moved end took over the old middle's class and
      // magnitude.
      have[kMid] = false;
    }
  }
};

// Steps up to three serve candidates in turn. A lane stays busy through both flights of its serve
// and becomes free when its result is handed to Keep.
struct FlightInitialConditionsSearch::ServeLanes {
  // A serve candidate in flight: its speed, its launch and, in its second flight, the first.
  struct Lane {
    bool busy = false;
    bool landed = false;
    bool second = false;
    float speed = 0.0f;
    FlightParams launch;
    SimResult first;
    std::optional<PackedFlight> flight;
  };
  // Enough for a search's first high, low and middle candidates to fly together.
  static constexpr size_t kLanes = 3;

  FlightInitialConditionsSearch& search;
  const Magnus& magnus;
  float angle;
  float w;
  float step;
  std::array<Lane, kLanes> lanes{};

  // Uses the memo's bitwise comparison, so a speed wanted by both walks is flown once.
  bool InFlight(float v) const {
    for (const Lane& l : lanes) {
      if (l.busy && std::bit_cast<uint32_t>(l.speed) == std::bit_cast<uint32_t>(v)) return true;
    }
    return false;
  }

  bool AnyBusy() const {
    bool any = false;
    for (const Lane& l : lanes) any = any || l.busy;
    return any;
  }

  // What the searches ask for, the slowest-speed search's first, into the free lanes.
  void LaunchAsked(const std::array<Walk, 2>& walks) {
    for (const Walk& walk : walks) {
      for (size_t j = 0; walk.active && j < 3; ++j) {
        if (walk.have[j] || InFlight(walk.arg[j])) continue;
        auto free = std::find_if(lanes.begin(), lanes.end(), [](const Lane& l) { return !l.busy; });
        // Leaves only the inner loop; the other walk then finds no free lane either, and its
        // speeds wait for a later round.
        if (free == lanes.end()) break;
        ++search.stats.flights;
        free->busy = true;
        free->landed = false;
        free->second = false;
        free->speed = walk.arg[j];
        free->launch = search.GetInitialConditions(free->speed, angle, w);
        free->flight.emplace(search, magnus, search.candidateConstants_, free->launch, step, true);
      }
    }
  }

  // Side by side until one of them is down.
  void StepUntilOneLands() {
    bool down = false;
    // At least one lane must be busy and not yet landed, or this loop would not end;
    // FlyServesAhead checks AnyBusy first.
    while (!down) {
      for (Lane& l : lanes) {
        // The round is finished even after a landing, so several lanes can land in the same call.
        if (l.busy && !l.landed && l.flight->Step()) l.landed = down = true;
      }
    }
  }

  // Each landed lane's candidate into the memo, or on to its second flight; false when the memo
  // is full.
  bool TakeLanded() {
    for (Lane& l : lanes) {
      if (!l.busy || !l.landed) continue;
      l.landed = false;
      bool deferred = false;
      if (!l.second) {
        // The null pointer has the end state of an In flight worked out now, ready for the second
        // launch.
        SimResult out = search.Conclude(*l.flight, l.launch, BounceType::BounceBeforeNet, nullptr);
        if (out.resultClasification != Class::In) {
          if (!Keep(l, out, false)) return false;
          continue;
        }
        // As FindVelocityResultForServe: on from the bounce on the server's own half.
        l.first = out;
        l.second = true;
        // Replaces the first flight in place. Its result was copied to the lane before this, since
        // the new launch reads the end state from there.
        l.flight.emplace(search, magnus, search.candidateConstants_, l.first.simResult.endParams, step, true);
      } else {
        SimResult out = search.Conclude(*l.flight, l.first.simResult.endParams, BounceType::BounceAfterNet, &deferred);
        // Same merging as in FlyCandidate: launch speed from the first flight, steps from both.
        out.magnitude = l.first.magnitude;
        out.simResult.steps += l.first.simResult.steps;
        if (!Keep(l, out, deferred)) return false;
      }
    }
    return true;
  }

  // Into the memo as FlyCandidate leaves it; false when the memo is full.
  bool Keep(Lane& l, const SimResult& out, bool deferred) {
    l.busy = false;
    // Read before Add raises it, so the end, the flag and the result share one index. Results are
    // stored in landing order, which is harmless because they are looked up by speed.
    const int slot = search.memo_->count;
    if (slot >= CandidateMemo::kCapacity) return false;
    if (deferred) search.deferredEnds_->ends[static_cast<size_t>(slot)] = l.flight->end();
    search.deferredEnds_->deferred[static_cast<size_t>(slot)] = deferred;
    search.memo_->Add(l.speed, out);
    return true;
  }
};

// Only fills the memo; Bracket then runs as usual and finds the flights there. Speeds that were
// not finished in time are flown one by one when asked for, so stopping early costs time but does
// not change the answer.
void FlightInitialConditionsSearch::FlyServesAhead(float angle, float w, const SearchBoundaryFloat& bounds,
                                                   float step) {
  if (memo_->count >= CandidateMemo::kCapacity) return;
  ServeLanes lanes{*this, static_cast<const Magnus&>(*symFlight), angle, w, step};
  // The first three candidates of both are the same; then each asks for one at a time.
  std::array<Walk, 2> walks;
  walks[0].Start(OptimumSearchType::SearchMin, bounds);
  walks[1].Start(OptimumSearchType::SearchMax, bounds);
  for (;;) {
    for (Walk& walk : walks) walk.Resolve(*memo_);
    // The minimum search is the one about to run, so its end finishes the work, even with lanes
    // still in the air or the maximum walk incomplete.
    if (!walks[0].active) return;
    lanes.LaunchAsked(walks);
    if (!lanes.AnyBusy()) return;
    lanes.StepUntilOneLands();
    // A full memo cannot take further results, so flying on would be wasted.
    if (!lanes.TakeLanded()) return;
  }
}

FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::FindVelocityResultForReturn(float v,
                                                                                                    float angle,
                                                                                                    float w) {
  return FindVelocityResultForReturn(v, angle, w, symDeltaTime);
}

FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::FindVelocityResultForReturn(float v,
                                                                                                    float angle,
                                                                                                    float w,
                                                                                                    float step) {
  // A return is a single flight that has to bounce beyond the net.
  return FindVelocityResult(GetInitialConditions(v, angle, w), BounceType::BounceAfterNet, step);
}

FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::FindVelocityResultForServe(float v, float angle,
                                                                                                   float w) {
  return FindVelocityResultForServe(v, angle, w, symDeltaTime);
}

// The serve without the memo: two complete simulations in sequence. FlyCandidate and ServeLanes
// follow the same steps and must keep giving the same classes, magnitudes and step counts.
FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::FindVelocityResultForServe(float v, float angle,
                                                                                                   float w,
                                                                                                   float step) {
  SimResult first = FindVelocityResult(GetInitialConditions(v, angle, w), BounceType::BounceBeforeNet, step);
  // A first bounce that is not In already tells the search which way to change the speed, so the
  // second flight is skipped.
  if (first.resultClasification != Class::In) return first;
  SimResult second = FindVelocityResult(first.simResult.endParams, BounceType::BounceAfterNet, step);
  second.magnitude = first.magnitude;
  second.simResult.steps += first.simResult.steps;
  return second;
}
