#include "match/shot/FlightInitialConditionsSearch.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathEx.h"
#include "core/math/Vector3Ex.h"
#include "engine/Routine.h"
#include "engine/Services.h"
#include "engine/math/Mathf.h"
#include "match/Table.h"
#include "match/flight/BallFlight.h"
#include "match/flight/CollisionHandlerFactory.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/TableIntersectionSearch.h"

using engine::Vector3;
using Class = FlightInitialConditionsSearch::SimResultClasification;

namespace {

// Sign with 0 counted positive.
bool IsNegative(float v) { return v < 0.0f; }
bool OnOppositeSides(float a, float b) { return IsNegative(a) != IsNegative(b); }

// |num / den| as a Newton start; 0 when the segment is flat.
float Guess(float num, float den) { return den != 0.0f ? std::fabs(num / den) : 0.0f; }

float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

float ElevationDegrees(float dy, float dz) {
  float len = std::sqrt(dy * dy + dz * dz);
  if (len < 1e-15f) return 0.0f;
  float c = std::clamp(dz / len, -1.0f, 1.0f);
  float angle = std::acos(c) * 57.29578f;
  return dy < 0.0f ? -angle : angle;
}

}  // namespace

// ---- SearchBoundaryFloat

float FlightInitialConditionsSearch::SearchBoundaryFloat::At(int i) const {
  if (steps < 2 || i >= steps - 1) return max;
  float t = Clamp01(static_cast<float>(i) / static_cast<float>(steps - 1));
  return min + t * (max - min);
}

// ---- SimulationResult

bool FlightInitialConditionsSearch::SimulationResult::isLandedOnTable() const {
  return landingPos.z != 0.0f && OnOppositeSides(landingPos.z, position.z) && Table::IsPosOnTable(landingPos);
}

// ---- Set-up

FlightInitialConditionsSearch::FlightInitialConditionsSearch() = default;
FlightInitialConditionsSearch::~FlightInitialConditionsSearch() = default;

FlightInitialConditionsSearch& FlightInitialConditionsSearch::instance() {
  if (auto found = engine::Services::Find<FlightInitialConditionsSearch>()) return *found;
  auto search = std::make_shared<FlightInitialConditionsSearch>();
  search->velocityMagnitudeBoundaries.max = 20.0f;
  search->velocityMagnitudeBoundaries.steps = 10;
  search->heightBoundaries.max = 10.0f;
  search->SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
  search->symDeltaTime = 0.1f;
  engine::Services::Put<FlightInitialConditionsSearch>(search);
  return *search;
}

void FlightInitialConditionsSearch::SetOwnedFlight(std::unique_ptr<BallFlight> flight) {
  ownedFlight_ = std::move(flight);
  symFlight = ownedFlight_.get();
}

void FlightInitialConditionsSearch::Setup(Vector3 forward, Vector3 position) {
  forwardDirection = forward;
  incomingParams.position = position;
}

void FlightInitialConditionsSearch::SetupWithHumanRanges(Vector3 forward, Vector3 position, BallFlight* flight) {
  velocityMagnitudeBoundaries.max = 20.0f;
  heightBoundaries.max = 10.0f;
  symFlight = flight;
  symDeltaTime = 0.1f;
  Setup(forward, position);
}

float FlightInitialConditionsSearch::radius() const { return symFlight != nullptr ? symFlight->radius : 0.02f; }

// ---- Launch

float FlightInitialConditionsSearch::GetAngle(float aimHeightAboveNet, float aimHeightAboveTable, Vector3 position) {
  float dy = Table::tabletopy + Table::netHeight + aimHeightAboveNet - position.y;
  float angle = ElevationDegrees(dy, std::fabs(position.z));
  if (std::fabs(position.z) > Table::halfLength && position.y < Table::tabletopy) {
    float edge = ElevationDegrees(Table::tabletopy + aimHeightAboveTable - position.y,
                                  std::fabs(position.z) - Table::halfLength);
    return std::max(angle, std::max(edge, 0.0f));
  }
  return angle;
}

FlightParams FlightInitialConditionsSearch::GetInitialConditions(float v, float angle, float w) const {
  return GetInitialConditions(v, angle, w, Vector3::zero());
}

FlightParams FlightInitialConditionsSearch::GetInitialConditions(float v, float angle, float w,
                                                                 Vector3 additionalAngularVelocity) const {
  Vector3 f = forwardDirection;
  Vector3 side = Vector3::Cross(f, Vector3::up());
  float len = side.magnitude();
  Vector3 k = len > 1e-5f ? side / len : Vector3::zero();
  float theta = angle * engine::Mathf::Deg2Rad;
  float c = std::cos(theta);
  float s = std::sin(theta);
  Vector3 d = f * c + Vector3::Cross(k, f) * s + k * (Vector3::Dot(k, f) * (1.0f - c));
  FlightParams p;
  p.position = incomingParams.position;
  p.velocity = d * v;
  p.angularVelocity = additionalAngularVelocity - k * w;
  return p;
}

// ---- Simulation

FlightInitialConditionsSearch::SimulationResult FlightInitialConditionsSearch::Simulate(float v, float angle, float w) {
  return Simulate(GetInitialConditions(v, angle, w));
}

FlightInitialConditionsSearch::SimulationResult FlightInitialConditionsSearch::Simulate(
    const FlightParams& initialParams) {
  SimulationResult res;
  res.position = initialParams.position;
  if (symFlight == nullptr) return res;
  BallFlight& flight = *symFlight;
  // Candidates are flown without the match ball: the model must not touch it.
  flight.SetInitialConditions(initialParams, nullptr);
  flight.Reset();

  const float r = flight.radius;
  const float floor = Table::tabletopy + r;
  const float dt = symDeltaTime;
  FlightParams s0 = flight.FlightParams();
  FlightParams s1;
  FlightParams s2;
  FlightParams n;
  bool crossedNet = false;
  bool netHit = false;
  Vector3 landing;
  for (int i = 1;; ++i) {
    s1 = flight.FlightParams();
    flight.Update(dt);
    s2 = flight.FlightParams();
    endConditionsList.Clear();

    if (OnOppositeSides(s1.position.z, s2.position.z)) {
      float t = MathEx::CatmullRomInverseLerp(s0.position.z, s1.position.z, s2.position.z, s2.position.z, 0.0f,
                                              Guess(s1.position.z, s2.position.z - s1.position.z));
      n = FlightParams::CatmullRomLerp(s0, s1, s2, s2, t);
      res.heightOverNet = n.position.y - r;
      crossedNet = true;
      if (Table::IsNetHit(n.position.y - 2.0f * r)) {
        netHit = true;
        s2 = n;
      }
    }

    bool done = IsMaxIterationsReached(i, kMaxSimulationSteps) || IsBelowFloor(s2.position, floor) ||
                StopSimForTableMissed(s2.position, floor, crossedNet) || netHit;
    res.maxHeight = std::max(res.maxHeight, s2.position.y);

    if (done) {
      float lambda = 1.0f;
      if (netHit) {
        landing = Vector3(n.position.x, n.position.y, 0.0f);
      } else if (crossedNet && s2.position.y <= floor) {
        lambda = MathEx::CatmullRomInverseLerp(s0.position.y, s1.position.y, s2.position.y, s2.position.y, floor,
                                               Guess(floor - s1.position.y, s2.position.y - s1.position.y));
        landing = Vector3Ex::CatmullRomLerp(s0.position, s1.position, s2.position, s2.position, lambda);
      } else {
        landing = s2.position;
      }
      res.landingPos = landing;
      res.timeToLand = flight.flightTime - dt + Clamp01(lambda) * dt;
      res.steps = i;
    }
    if (searchObserverDelegate) searchObserverDelegate(s1.position, done ? landing : s2.position, res, done);
    if (done) break;
    s0 = s1;
  }

  float mu = MathEx::CatmullRomInverseLerp(s0.position.y, s1.position.y, landing.y, landing.y, floor,
                                           Guess(floor - s1.position.y, landing.y - s1.position.y));
  FlightParams p = s2;
  p.position = landing;
  FlightParams e = FlightParams::CatmullRomLerp(s0, s1, p, p, mu);
  if (netHit) {
    res.endParams = flight.FlightParams();
    res.endParams.position = Vector3(n.position.x, n.position.y, 0.0f);
  } else if (Table::IsPosOnTable(e.position)) {
    e.position.y = floor;
    res.endParams = CollisionHandlerFactory::GetBallFlightParamsAfterBounce(
        CollisionHandlerFactory::CollisionType::CollideWithTable, e, flight.mass, flight.radius);
  } else {
    res.endParams = flight.FlightParams();
  }
  return res;
}

bool FlightInitialConditionsSearch::IsBelowTable(Vector3 curPos, bool crossedTableTop) {
  return !crossedTableTop && Table::IsPosOnTable(curPos);
}

bool FlightInitialConditionsSearch::IsTableMissed(Vector3 curPos, float floor, bool crossedNet) {
  return (curPos.y <= floor || crossedNet) && std::fabs(curPos.z) > Table::halfLength;
}

// ---- Classification

Class FlightInitialConditionsSearch::ClassifyByEntryLine(const SimulationResult& r, Vector3 from, float side) const {
  TableIntersectionSearch& table = TableIntersectionSearch::instance();
  table.FindIntersectionsWithTable(from, Vector3Ex::OnGround(forwardDirection, 0.0f), side, 0.0f);
  if (!table.isIntersectionFound()) return Class::Long;
  float toLanding = Vector3Ex::HorizontalDistance(from, r.landingPos);
  float toEntry = Vector3Ex::HorizontalDistance(from, table.enter.position);
  return toLanding < toEntry ? Class::Short : Class::Long;
}

FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::FindVelocityResult(
    const FlightParams& initParams, BounceType bounceType) {
  SimResult out;
  out.simResult = Simulate(initParams);
  out.magnitude = initParams.velocity.magnitude();
  const SimulationResult& r = out.simResult;
  const bool after = bounceType == BounceType::BounceAfterNet;
  const float u = r.maxHeight - (Table::tabletopy - Table::netHeight);
  const float s = forwardDirection.z >= 0.0f ? 1.0f : -1.0f;
  const float lz = r.landingPos.z * s;
  const Class byVerticalSpeed = r.endParams.velocity.y >= 0.0f ? Class::Long : Class::Short;

  Class c;
  if (after && u < heightBoundaries.min) {
    c = byVerticalSpeed;
  } else if (u > heightBoundaries.max) {
    c = Class::Long;
  } else if (lz >= 0.0f && Table::IsNetHit(r.heightOverNet - radius())) {
    c = after ? byVerticalSpeed : Class::Long;
  } else if (after && lz <= 0.0f) {
    c = Class::Short;
  } else if (!after && lz >= 0.0f) {
    c = Class::Long;
  } else if (Table::IsPosOnTable(r.landingPos)) {
    c = Class::In;
  } else {
    c = ClassifyByEntryLine(r, initParams.position, s);
  }
  out.resultClasification = c;
  return out;
}

FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::FindVelocityResultForReturn(float v,
                                                                                                    float angle,
                                                                                                    float w) {
  return FindVelocityResult(GetInitialConditions(v, angle, w), BounceType::BounceAfterNet);
}

FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::FindVelocityResultForServe(float v, float angle,
                                                                                                   float w) {
  SimResult first = FindVelocityResult(GetInitialConditions(v, angle, w), BounceType::BounceBeforeNet);
  if (first.resultClasification != Class::In) return first;
  SimResult second = FindVelocityResult(first.simResult.endParams, BounceType::BounceAfterNet);
  second.magnitude = first.magnitude;
  second.simResult.steps += first.simResult.steps;
  return second;
}

// ---- Bracketing

FlightInitialConditionsSearch::Decision FlightInitialConditionsSearch::Decide(OptimumSearchType type, Class l, Class m,
                                                                              Class h) {
  if (l == Class::Short && m == Class::Short) return Decision::RaiseLow;
  if (h == Class::Long && m == Class::Long) return Decision::LowerHigh;
  if (type == OptimumSearchType::SearchMax) {
    if (m == Class::In && (l == Class::Short || l == Class::In)) return Decision::RaiseLow;
    if (l == Class::Long || h == Class::Short || h == Class::In) return Decision::Stop;
    return Decision::Repeat;
  }
  if (m == Class::In && (h == Class::Long || h == Class::In)) return Decision::LowerHigh;
  if (h == Class::Short || l == Class::Long || l == Class::In) return Decision::Stop;
  return Decision::Repeat;
}

template <class Evaluate>
FlightInitialConditionsSearch::MaxResult FlightInitialConditionsSearch::Bracket(const SearchBoundaryFloat& bounds,
                                                                                OptimumSearchType type,
                                                                                Evaluate evaluate) {
  SimResult hi = evaluate(bounds.max);
  SimResult lo = evaluate(bounds.min);
  float midArg = (bounds.min + bounds.max) * 0.5f;
  SimResult mid = evaluate(midArg);
  int totalSteps = hi.simResult.steps + lo.simResult.steps + mid.simResult.steps;
  stats.candidates += 3;

  for (int iteration = 0; iteration < kMaxBracketIterations; ++iteration) {
    Decision d = Decide(type, lo.resultClasification, mid.resultClasification, hi.resultClasification);
    if (d == Decision::Stop) break;
    if (d == Decision::RaiseLow) lo = mid;
    if (d == Decision::LowerHigh) hi = mid;
    float next = (lo.magnitude + hi.magnitude) * 0.5f;
    ++stats.candidates;
    if (d == Decision::Repeat && next == midArg && !searchObserverDelegate) {
      // The same candidate again: the flight is deterministic, so its result is the same.
      ++stats.repeatedCandidates;
    } else {
      midArg = next;
      mid = evaluate(midArg);
    }
    totalSteps += mid.simResult.steps;
  }

  const SimResult* order[3];
  if (type == OptimumSearchType::SearchMax) {
    order[0] = &hi, order[1] = &mid, order[2] = &lo;
  } else {
    order[0] = &lo, order[1] = &mid, order[2] = &hi;
  }
  MaxResult result;
  result.totalSteps = totalSteps;
  ++stats.searches;
  stats.steps += totalSteps;
  for (const SimResult* candidate : order) {
    if (candidate->resultClasification == Class::In) {
      result.magnitude = candidate->magnitude;
      result.simResult = *candidate;
      return result;
    }
  }
  ++stats.noResult;
  result.magnitude = hi.magnitude;
  return result;
}

FlightInitialConditionsSearch::MaxResult FlightInitialConditionsSearch::FindMaxAcceptableVelocity(
    float angle, float w, OptimumSearchType searchType, bool isServe) {
  return FindMaxAcceptableVelocity(angle, w, searchType, isServe, velocityMagnitudeBoundaries);
}

FlightInitialConditionsSearch::MaxResult FlightInitialConditionsSearch::FindMaxAcceptableVelocity(
    float angle, float w, OptimumSearchType searchType, bool isServe, const SearchBoundaryFloat& speedBoundaries) {
  return Bracket(speedBoundaries, searchType, [&](float v) {
    return isServe ? FindVelocityResultForServe(v, angle, w) : FindVelocityResultForReturn(v, angle, w);
  });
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
  MaxResult r = Bracket(aimBoundaries, searchType, [&](float aim) {
    return FindAimResult(aim, speed, w, netHeightToHit, aimHeightAboveTable, position);
  });
  r.simResult = SimResult{};
  return r;
}

// ---- Exhaustive grid

engine::Routine FlightInitialConditionsSearch::Search() {
  simulationsThisFrame_ = 0;
  for (float w : angularVelocityMagnitudeBoundaries) {
    for (float a : aimBoundaries) {
      for (float v : velocityMagnitudeBoundaries) {
        if (maxStepsAtOnce > 0 && simulationsThisFrame_ >= maxStepsAtOnce) {
          simulationsThisFrame_ = 0;
          co_await engine::NextFrame{};
        }
        Simulate(v, a, w);
        ++simulationsThisFrame_;
      }
    }
  }
}

void FlightInitialConditionsSearch::SearchWithoutStopping() {
  engine::Routine routine = Search();
  while (routine.MoveNext()) {
  }
}
