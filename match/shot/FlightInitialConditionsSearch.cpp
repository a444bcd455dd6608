#include "match/shot/FlightInitialConditionsSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "core/math/MathEx.h"
#include "core/math/Vector3Ex.h"
#include "engine/Routine.h"
#include "engine/Services.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "match/Table.h"
#include "match/flight/BallFlight.h"
#include "match/flight/BallFlightConstants.h"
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
  // A search asks for many speeds along one aim and angle: the direction is worked out once for
  // them (bit for bit what it would be again).
  if (!launchAxes_.valid || std::memcmp(&launchAxes_.forward, &forwardDirection, sizeof(Vector3)) != 0 ||
      std::bit_cast<uint32_t>(launchAxes_.angle) != std::bit_cast<uint32_t>(angle)) {
    Vector3 f = forwardDirection;
    Vector3 side = Vector3::Cross(f, Vector3::up());
    float len = side.magnitude();
    Vector3 k = len > 1e-5f ? side / len : Vector3::zero();
    float theta = angle * engine::Mathf::Deg2Rad;
    float c = std::cos(theta);
    float s = std::sin(theta);
    launchAxes_.direction = f * c + Vector3::Cross(k, f) * s + k * (Vector3::Dot(k, f) * (1.0f - c));
    launchAxes_.side = k;
    launchAxes_.forward = forwardDirection;
    launchAxes_.angle = angle;
    launchAxes_.valid = true;
  }
  FlightParams p;
  p.position = incomingParams.position;
  p.velocity = launchAxes_.direction * v;
  p.angularVelocity = additionalAngularVelocity - launchAxes_.side * w;
  return p;
}

// ---- Simulation

FlightInitialConditionsSearch::SimulationResult FlightInitialConditionsSearch::Simulate(float v, float angle, float w) {
  return Simulate(GetInitialConditions(v, angle, w));
}

namespace {

// A flight model as a candidate flight steps it: any model through its virtual calls.
struct AnyModel {
  BallFlight* flight;
  FlightParams State() const { return flight->FlightParams(); }
  void Advance(float dt) { flight->Update(dt); }
  BallFlight& model() const { return *flight; }
};

// The Magnus model stepped directly with its constants taken once per flight: the same
// arithmetic as its Update, without a virtual call and an asset lookup per step.
struct MagnusModel {
  MagnusForceAndAirResistanceSquaredBallFlight* flight;
  MagnusForceAndAirResistanceSquaredBallFlight::StepConstants k;
  FlightParams State() const { return flight->State(); }
  void Advance(float dt) { flight->Step(k, dt); }
  BallFlight& model() const { return *flight; }
};

}  // namespace

// One candidate's flight, one step at a time, so that several can be flown side by side.
template <class Model>
class FlightInitialConditionsSearch::CandidateFlight {
 public:
  // The model has its initial conditions and was reset.
  CandidateFlight(const FlightInitialConditionsSearch& search, Model model, const FlightParams& initialParams)
      : search_(search),
        model_(model),
        r_(model.model().radius),
        floor_(Table::tabletopy + r_),
        dt_(search.symDeltaTime) {
    res_.position = initialParams.position;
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
        lambda = MathEx::CatmullRomInverseLerp(s0_.position.y, s1_.position.y, s2_.position.y, s2_.position.y, floor_,
                                               Guess(floor_ - s1_.position.y, s2_.position.y - s1_.position.y));
        landing_ = Vector3Ex::CatmullRomLerp(s0_.position, s1_.position, s2_.position, s2_.position, lambda);
      } else {
        landing_ = s2_.position;
      }
      res_.landingPos = landing_;
      res_.timeToLand = model_.model().flightTime - dt_ + Clamp01(lambda) * dt_;
      res_.steps = i_;
    }
    if (search_.searchObserverDelegate) {
      search_.searchObserverDelegate(s1_.position, done ? landing_ : s2_.position, res_, done);
    }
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
    float mu = MathEx::CatmullRomInverseLerp(s0_.position.y, s1_.position.y, landing_.y, landing_.y, floor_,
                                             Guess(floor_ - s1_.position.y, landing_.y - s1_.position.y));
    FlightParams p = s2_;
    p.position = landing_;
    FlightParams e = FlightParams::CatmullRomLerp(s0_, s1_, p, p, mu);
    if (Table::IsPosOnTable(e.position)) {
      e.position.y = floor_;
      const BallFlight& flight = model_.model();
      res_.endParams = CollisionHandlerFactory::GetBallFlightParamsAfterBounce(
          CollisionHandlerFactory::CollisionType::CollideWithTable, e, flight.mass, flight.radius);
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
                                                                                   const FlightParams& initialParams) {
  CandidateFlight<Model> run(*this, model, initialParams);
  while (!run.Step()) {
    endConditionsList.Clear();
  }
  endConditionsList.Clear();
  return run.Finish();
}

FlightInitialConditionsSearch::SimulationResult FlightInitialConditionsSearch::Simulate(
    const FlightParams& initialParams) {
  if (symFlight == nullptr) {
    SimulationResult res;
    res.position = initialParams.position;
    return res;
  }
  // Candidates are flown without the match ball: the model must not touch it.
  symFlight->SetInitialConditions(initialParams, nullptr);
  symFlight->Reset();
  // An observer may change anything between steps, so observed flights take the general path.
  if (!searchObserverDelegate && typeid(*symFlight) == typeid(MagnusForceAndAirResistanceSquaredBallFlight)) {
    auto* magnus = static_cast<MagnusForceAndAirResistanceSquaredBallFlight*>(symFlight);
    return Fly(MagnusModel{magnus, magnus->CurrentStepConstants()}, initialParams);
  }
  return Fly(AnyModel{symFlight}, initialParams);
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
  return Classify(initParams, Simulate(initParams), bounceType);
}

FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::Classify(const FlightParams& initParams,
                                                                                 const SimulationResult& flown,
                                                                                 BounceType bounceType) const {
  SimResult out;
  out.simResult = flown;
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

const FlightInitialConditionsSearch::SimResult* FlightInitialConditionsSearch::CandidateMemo::Find(float speed) const {
  for (int i = 0; i < count; ++i) {
    if (std::bit_cast<uint32_t>(speeds[static_cast<size_t>(i)]) == std::bit_cast<uint32_t>(speed)) {
      return &results[static_cast<size_t>(i)];
    }
  }
  return nullptr;
}

void FlightInitialConditionsSearch::CandidateMemo::Add(float speed, const SimResult& result) {
  if (count == kCapacity) return;
  speeds[static_cast<size_t>(count)] = speed;
  results[static_cast<size_t>(count)] = result;
  ++count;
}

bool FlightInitialConditionsSearch::UseCandidateMemo(float angle, float w, bool isServe) {
  if (searchObserverDelegate || typeid(*this) != typeid(FlightInitialConditionsSearch) || symFlight == nullptr ||
      typeid(*symFlight) != typeid(MagnusForceAndAirResistanceSquaredBallFlight)) {
    return false;
  }
  const BallFlightConstants& c = BallFlightConstants::Current();
  CandidateMemo::Key key;
  key.position = incomingParams.position;
  key.forward = forwardDirection;
  key.angle = angle;
  key.spin = w;
  key.serve = isServe ? 1.0f : 0.0f;
  key.step = symDeltaTime;
  key.mass = symFlight->mass;
  key.radius = symFlight->radius;
  key.heightMin = heightBoundaries.min;
  key.heightMax = heightBoundaries.max;
  key.missTable = searchWhenMissTable ? 1.0f : 0.0f;
  key.constants = {c.airDensity, c.dragCoeff, c.liftCoeff, c.coeffRestitution, c.coeffFriction, c.hysteresisFactor};
  key.gravity = engine::Physics::gravity;
  if (!memo_) memo_ = std::make_unique<CandidateMemo>();
  // Bit for bit: -0 and 0 are different launches here, and equal NaNs the same.
  if (!memo_->valid || std::memcmp(&memo_->key, &key, sizeof key) != 0) {
    memo_->key = key;
    memo_->valid = true;
    memo_->count = 0;
  }
  return true;
}

FlightInitialConditionsSearch::MaxResult FlightInitialConditionsSearch::FindMaxAcceptableVelocity(
    float angle, float w, OptimumSearchType searchType, bool isServe) {
  return FindMaxAcceptableVelocity(angle, w, searchType, isServe, velocityMagnitudeBoundaries);
}

FlightInitialConditionsSearch::MaxResult FlightInitialConditionsSearch::FindMaxAcceptableVelocity(
    float angle, float w, OptimumSearchType searchType, bool isServe, const SearchBoundaryFloat& speedBoundaries) {
  const bool memo = UseCandidateMemo(angle, w, isServe);
  auto evaluate = [&](float v) {
    if (memo) {
      if (const SimResult* known = memo_->Find(v)) return *known;
    }
    ++stats.flights;
    SimResult r = isServe ? FindVelocityResultForServe(v, angle, w) : FindVelocityResultForReturn(v, angle, w);
    if (memo) memo_->Add(v, r);
    return r;
  };
  return Bracket(speedBoundaries, searchType, evaluate);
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
