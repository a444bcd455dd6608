#include "match/shot/FlightInitialConditionsSearch.h"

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
#include "match/table/Table.h"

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

using Magnus = MagnusForceAndAirResistanceSquaredBallFlight;
using Packed = Magnus::Packed;

// The Catmull-Rom value and inverse of the core math, inline, with the same arithmetic in the
// same order (so bit for bit its results): the search solves three of them per candidate.
inline float CatmullRom(float p1, float p2, float p3, float p4, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (p1 * (-t + 2.0f * t2 - t3) + p2 * (2.0f - 5.0f * t2 + 3.0f * t3) + p3 * (t + 4.0f * t2 - 3.0f * t3) +
                 p4 * (t3 - t2));
}

inline float InverseCatmullRom(float p1, float p2, float p3, float p4, float value, float guess) {
  constexpr int kSteps = 7;
  float t = guess;
  float previous = guess;
  for (int i = 0; i < kSteps; ++i) {
    const float t2 = t * t;
    const float slope = 0.5f * (p1 * (-1.0f + 4.0f * t - 3.0f * t2) + p2 * (-10.0f * t + 9.0f * t2) +
                                p3 * (1.0f + 8.0f * t - 9.0f * t2) + p4 * (3.0f * t2 - 2.0f * t));
    float next = t - (CatmullRom(p1, p2, p3, p4, t) - value) / slope;
    next = next < 0.0f ? 0.0f : (next < 1.0f ? next : 1.0f);
    if (next == t) return t;
    if (i > 0 && next == previous) return (kSteps - i) % 2 == 1 ? next : t;
    previous = t;
    t = next;
  }
  return t;
}

// Vector3Ex::CatmullRomLerp of the segment p2..p3 with p4 = p3, on packed vectors.
inline Vector3 CatmullRomEnd(Packed p1, Packed p2, Packed p3, float t) {
  t = t < 0.0f ? 0.0f : (t < 1.0f ? t : 1.0f);
  return {CatmullRom(p1[0], p2[0], p3[0], p3[0], t), CatmullRom(p1[1], p2[1], p3[1], p3[1], t),
          CatmullRom(p1[2], p2[2], p3[2], p3[2], t)};
}

FlightParams ParamsOf(Packed position, Packed velocity, Vector3 spin) {
  FlightParams p;
  p.position = Magnus::Unpack(position);
  p.velocity = Magnus::Unpack(velocity);
  p.angularVelocity = spin;
  return p;
}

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

namespace {

// What a flight with the plain Magnus model leaves for its result: the samples of its last
// steps, where it crossed the net and where it came down. The same checks and interpolations as
// CandidateFlight with that model, bit for bit; the state after the flight (the table bounce) is
// worked out only when asked for.
struct FlightEnd {
  using SimulationResult = FlightInitialConditionsSearch::SimulationResult;

  SimulationResult res;
  // The model's state, and the states of the last three samples.
  Packed p{}, v{};
  Packed s0p{}, s0v{}, s1p{}, s1v{}, s2p{}, s2v{};
  Vector3 spin;
  Vector3 landing;
  float netX = 0.0f;
  float netY = 0.0f;
  float floor = 0.0f;
  float mass = 0.0f;
  float r = 0.0f;
  float dt = 0.0f;
  float flightTime = 0.0f;
  bool crossedNet = false;
  bool netHit = false;
  // Crossings that clear the net by more than the interpolation can move: their height is
  // solved only when asked for (ExactHeightOverNet), from the samples kept here.
  bool boundNet = false;
  bool netPending = false;
  float netZ[3] = {};
  float netYs[3] = {};
  // The search's table bounce.
  const CollisionHandlerBase* table = nullptr;

  void Start(const FlightParams& initialParams, float dtIn, float massIn, float radius,
             const CollisionHandlerBase& tableBounce) {
    res = SimulationResult{};
    table = &tableBounce;
    res.position = initialParams.position;
    spin = initialParams.angularVelocity;
    dt = dtIn;
    mass = massIn;
    r = radius;
    floor = Table::tabletopy + r;
    flightTime = 0.0f;
    crossedNet = netHit = netPending = false;
    netX = netY = 0.0f;
  }

  // The net plane crossing between s1 and s2, when there is one.
  void CheckNet() {
    if (!OnOppositeSides(s1p[2], s2p[2])) return;
    if (boundNet) {
      // The segment's Catmull-Rom height lies within its end heights widened by 2/27 of the
      // step before (the most the first point's weight reaches), plus room for rounding.
      const float y0 = s0p[1], y1 = s1p[1], y2 = s2p[1];
      const float low = std::min(y1, y2) - 0.075f * std::fabs(y0 - y1) -
                        1e-4f * (1.0f + std::fabs(y0) + std::fabs(y1) + std::fabs(y2));
      // Clear of the net hit test here and of the classification's (height over net - radius).
      if (low - 2.0f * r > Table::tabletopy + Table::netHeight + 1e-3f) {
        crossedNet = true;
        netPending = true;
        netZ[0] = s0p[2], netZ[1] = s1p[2], netZ[2] = s2p[2];
        netYs[0] = y0, netYs[1] = y1, netYs[2] = y2;
        // A stand-in height that every test of the search answers as the exact one would.
        res.heightOverNet = low - r;
        return;
      }
    }
    netPending = false;
    const float t = InverseCatmullRom(s0p[2], s1p[2], s2p[2], s2p[2], 0.0f, Guess(s1p[2], s2p[2] - s1p[2]));
    const float ct = t < 0.0f ? 0.0f : (t < 1.0f ? t : 1.0f);
    // Only the crossing's height is read, and on a net hit its side position.
    netY = CatmullRom(s0p[1], s1p[1], s2p[1], s2p[1], ct);
    res.heightOverNet = netY - r;
    crossedNet = true;
    if (Table::IsNetHit(netY - 2.0f * r)) {
      netHit = true;
      netX = CatmullRom(s0p[0], s1p[0], s2p[0], s2p[0], ct);
    }
  }

  // Where the flight came down, once its step `steps` ended it.
  void Land(int steps) {
    float lambda = 1.0f;
    if (netHit) {
      landing = Vector3(netX, netY, 0.0f);
    } else if (crossedNet && s2p[1] <= floor) {
      const float y = s2p[1];
      lambda = InverseCatmullRom(s0p[1], s1p[1], y, y, floor, Guess(floor - s1p[1], y - s1p[1]));
      landing = CatmullRomEnd(s0p, s1p, s2p, lambda);
    } else {
      landing = Magnus::Unpack(s2p);
    }
    res.landingPos = landing;
    res.timeToLand = flightTime - dt + Clamp01(lambda) * dt;
    res.steps = steps;
  }

  // The result of a done flight without its end state (endParams), unless the net stopped it.
  const SimulationResult& Result() {
    if (netHit) res.endParams = EndParams();
    return res;
  }

  // The height over the net of the last crossing, solved as CheckNet solves it.
  float ExactHeightOverNet() const {
    if (!netPending) return res.heightOverNet;
    const float t = InverseCatmullRom(netZ[0], netZ[1], netZ[2], netZ[2], 0.0f, Guess(netZ[1], netZ[2] - netZ[1]));
    const float ct = t < 0.0f ? 0.0f : (t < 1.0f ? t : 1.0f);
    return CatmullRom(netYs[0], netYs[1], netYs[2], netYs[2], ct) - r;
  }

  // The state at the end of a done flight: after the table bounce when it came down on the table.
  FlightParams EndParams() const {
    if (netHit) {
      FlightParams e = ParamsOf(p, v, spin);
      e.position = Vector3(netX, netY, 0.0f);
      return e;
    }
    const float mu =
        InverseCatmullRom(s0p[1], s1p[1], landing.y, landing.y, floor, Guess(floor - s1p[1], landing.y - s1p[1]));
    const FlightParams s0 = ParamsOf(s0p, s0v, spin);
    const FlightParams s1 = ParamsOf(s1p, s1v, spin);
    FlightParams last = ParamsOf(s2p, s2v, spin);
    last.position = landing;
    FlightParams e = FlightParams::CatmullRomLerp(s0, s1, last, last, mu);
    if (!Table::IsPosOnTable(e.position)) return ParamsOf(p, v, spin);
    e.position.y = floor;
    return CollisionHandlerFactory::GetBallFlightParamsAfterBounce(*table, e, mass, r);
  }
};

// A candidate's flight with the plain Magnus model, its state kept in registers rather than
// going through the model's memory at every step.
class PackedFlight {
 public:
  using SimulationResult = FlightInitialConditionsSearch::SimulationResult;

  // Stepped by `step` seconds; with boundNet, crossings well over the net are not solved
  // (FlightEnd::boundNet).
  PackedFlight(const FlightInitialConditionsSearch& search, const Magnus& model, const Magnus::StepConstants& k,
               const FlightParams& initialParams, float step, bool boundNet = false)
      : k_(k),
        surface_(model.SurfaceSpin(initialParams.angularVelocity)),
        stopWhenMissed_(!search.searchWhenMissTable) {
    e_.Start(initialParams, step, model.mass, model.radius, search.tableCollision());
    e_.boundNet = boundNet;
    e_.p = Magnus::Pack(initialParams.position);
    e_.v = Magnus::Pack(initialParams.velocity);
    e_.s0p = e_.p;
    e_.s0v = e_.v;
    p_ = s0p_ = e_.p;
    v_ = s0v_ = e_.v;
  }

  // Flies to the end: the moving state stays in locals (registers) between steps, and goes to
  // the end record only where a crossing or the end needs the samples.
  void Run() {
    const float dt = e_.dt;
    const float mass = e_.mass;
    Packed p = e_.p, v = e_.v;
    Packed s0p = e_.s0p, s0v = e_.s0v;
    float flightTime = 0.0f;
    float maxHeight = 0.0f;
    for (int i = 1;; ++i) {
      const Packed s1p = p, s1v = v;
      flightTime += dt;
      const Packed force = Magnus::Integrate(p, v, surface_, k_, mass, dt);
      if (EndOfStep(i, flightTime, maxHeight, s0p, s0v, s1p, s1v, p, v, force)) return;
      s0p = s1p;
      s0v = s1v;
    }
  }

  // One step of Run with the moving state in the object, so that several flights can be stepped
  // side by side (the same arithmetic in the same order); true once the flight is done.
  bool Step() {
    ++i_;
    const Packed s1p = p_, s1v = v_;
    time_ += e_.dt;
    const Packed force = Magnus::Integrate(p_, v_, surface_, k_, e_.mass, e_.dt);
    if (EndOfStep(i_, time_, maxHeight_, s0p_, s0v_, s1p, s1v, p_, v_, force)) return true;
    s0p_ = s1p;
    s0v_ = s1v;
    return false;
  }

  const SimulationResult& Result() { return e_.Result(); }
  const FlightEnd& end() const { return e_; }
  FlightParams EndParams() const { return e_.EndParams(); }

  // Leaves the model in the state its own steps would have left it.
  void WriteBack(Magnus& model) const {
    model.currentBallData.position = Magnus::Unpack(e_.p);
    model.currentBallData.velocity = Magnus::Unpack(e_.v);
    model.lastTotalForce = Magnus::Unpack(force_);
    model.flightTime = e_.flightTime;
  }

  // The whole result, end state included.
  SimulationResult Finish() {
    SimulationResult r = e_.Result();
    if (!e_.netHit) r.endParams = e_.EndParams();
    return r;
  }

 private:
  const Magnus::StepConstants k_;
  const Packed surface_;
  const bool stopWhenMissed_;
  // The checks of step i from s1 to (p, v) under `force`, with the flight's time and highest
  // sample so far: true once the flight is done, its end then in the end record.
  [[gnu::always_inline]] bool EndOfStep(int i, float time, float& maxHeight, Packed s0p, Packed s0v, Packed s1p,
                                        Packed s1v, Packed p, Packed v, Packed force) {
    float y = p[1];
    if (OnOppositeSides(s1p[2], p[2])) {
      Keep(s0p, s0v, s1p, s1v, p, v);
      e_.CheckNet();
      if (e_.netHit) y = e_.netY;
    }
    // A net hit ends the flight whatever the other checks say.
    const bool done =
        e_.netHit ||
        FlightInitialConditionsSearch::IsMaxIterationsReached(i, FlightInitialConditionsSearch::kMaxSimulationSteps) ||
        y <= e_.floor || (stopWhenMissed_ && (y <= e_.floor || e_.crossedNet) && std::fabs(p[2]) > Table::halfLength);
    maxHeight = std::max(maxHeight, y);
    if (!done) return false;
    Keep(s0p, s0v, s1p, s1v, p, v);
    force_ = force;
    e_.flightTime = time;
    e_.res.maxHeight = maxHeight;
    e_.Land(i);
    return true;
  }

  // The samples of the current step into the end record.
  void Keep(Packed s0p, Packed s0v, Packed s1p, Packed s1v, Packed p, Packed v) {
    e_.s0p = s0p, e_.s0v = s0v, e_.s1p = s1p, e_.s1v = s1v;
    e_.s2p = e_.p = p;
    e_.s2v = e_.v = v;
  }

  FlightEnd e_;
  Packed force_{};
  // The moving state of Step.
  Packed p_{}, v_{}, s0p_{}, s0v_{};
  float time_ = 0.0f;
  float maxHeight_ = 0.0f;
  int i_ = 0;
};

}  // namespace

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

bool FlightInitialConditionsSearch::IsTableMissed(Vector3 curPos, float floor, bool crossedNet) {
  return (curPos.y <= floor || crossedNet) && std::fabs(curPos.z) > Table::halfLength;
}

// ---- Classification

Class FlightInitialConditionsSearch::ClassifyByEntryLine(const SimulationResult& r, Vector3 from, float side) const {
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
  if (!entryLine_.valid || std::memcmp(&entryLine_.from, &key.from, EntryLine::kKeyBytes) != 0) {
    TableIntersectionSearch& table = tableIntersection_;
    table.FindIntersectionsWithTable(from, direction, side, 0.0f);
    key.found = table.isIntersectionFound();
    key.enter = table.enter.position;
    key.valid = true;
    entryLine_ = key;
  }
  if (!entryLine_.found) return Class::Long;
  float toLanding = Vector3Ex::HorizontalDistance(from, r.landingPos);
  float toEntry = Vector3Ex::HorizontalDistance(from, entryLine_.enter);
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

template <class EndVelocityY>
FlightInitialConditionsSearch::SimResultClasification FlightInitialConditionsSearch::ClassOf(
    Vector3 from, const SimulationResult& r, BounceType bounceType, EndVelocityY endVelocityY) const {
  const bool after = bounceType == BounceType::BounceAfterNet;
  const float u = r.maxHeight - (Table::tabletopy - Table::netHeight);
  const float s = forwardDirection.z >= 0.0f ? 1.0f : -1.0f;
  const float lz = r.landingPos.z * s;
  auto byVerticalSpeed = [&] { return endVelocityY() >= 0.0f ? Class::Long : Class::Short; };

  if (after && u < heightBoundaries.min) return byVerticalSpeed();
  if (u > heightBoundaries.max) return Class::Long;
  if (lz >= 0.0f && Table::IsNetHit(r.heightOverNet - radius())) return after ? byVerticalSpeed() : Class::Long;
  if (after && lz <= 0.0f) return Class::Short;
  if (!after && lz >= 0.0f) return Class::Long;
  if (Table::IsPosOnTable(r.landingPos)) return Class::In;
  return ClassifyByEntryLine(r, from, s);
}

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
struct FlightInitialConditionsSearch::DeferredEnds {
  std::array<FlightEnd, CandidateMemo::kCapacity> ends;
  std::array<bool, CandidateMemo::kCapacity> deferred{};
};

FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::FlyCandidate(float v, float angle, float w,
                                                                                     bool isServe, int slot,
                                                                                     float step) {
  const auto& magnus = static_cast<const Magnus&>(*symFlight);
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
    out = Conclude(flight, launch, BounceType::BounceBeforeNet, nullptr);
    if (out.resultClasification == Class::In) {
      // As FindVelocityResultForServe: on from the bounce on the server's own half.
      const SimResult first = out;
      PackedFlight second(*this, magnus, candidateConstants_, first.simResult.endParams, step, keep);
      second.Run();
      out = Conclude(second, first.simResult.endParams, BounceType::BounceAfterNet, defer);
      out.magnitude = first.magnitude;
      out.simResult.steps += first.simResult.steps;
      if (deferred) deferredEnds_->ends[static_cast<size_t>(slot)] = second.end();
    }
  }
  if (keep) deferredEnds_->deferred[static_cast<size_t>(slot)] = deferred;
  return out;
}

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
      if (!all) return;
      if (iteration == kMaxBracketIterations) {
        active = false;
        return;
      }
      const Decision d = Decide(type, cls[kLo], cls[kMid], cls[kHi]);
      if (d == Decision::Stop) {
        active = false;
        return;
      }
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
      have[kMid] = false;
    }
  }
};

void FlightInitialConditionsSearch::FlyServesAhead(float angle, float w, const SearchBoundaryFloat& bounds,
                                                   float step) {
  if (memo_->count >= CandidateMemo::kCapacity) return;
  const auto& magnus = static_cast<const Magnus&>(*symFlight);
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
  constexpr size_t kLanes = 3;
  std::array<Lane, kLanes> lanes;
  // The first three candidates of both are the same; then each asks for one at a time.
  std::array<Walk, 2> walks;
  walks[0].Start(OptimumSearchType::SearchMin, bounds);
  walks[1].Start(OptimumSearchType::SearchMax, bounds);

  auto inFlight = [&](float v) {
    for (const Lane& l : lanes) {
      if (l.busy && std::bit_cast<uint32_t>(l.speed) == std::bit_cast<uint32_t>(v)) return true;
    }
    return false;
  };
  // Into the memo as FlyCandidate leaves it; false when the memo is full.
  auto keep = [&](Lane& l, const SimResult& out, bool deferred) {
    l.busy = false;
    const int slot = memo_->count;
    if (slot >= CandidateMemo::kCapacity) return false;
    if (deferred) deferredEnds_->ends[static_cast<size_t>(slot)] = l.flight->end();
    deferredEnds_->deferred[static_cast<size_t>(slot)] = deferred;
    memo_->Add(l.speed, out);
    return true;
  };

  for (;;) {
    for (Walk& walk : walks) walk.Resolve(*memo_);
    if (!walks[0].active) return;
    // What the searches ask for, the slowest-speed search's first, to free lanes.
    for (const Walk& walk : walks) {
      for (size_t j = 0; walk.active && j < 3; ++j) {
        if (walk.have[j] || inFlight(walk.arg[j])) continue;
        auto free = std::find_if(lanes.begin(), lanes.end(), [](const Lane& l) { return !l.busy; });
        if (free == lanes.end()) break;
        ++stats.flights;
        free->busy = true;
        free->landed = false;
        free->second = false;
        free->speed = walk.arg[j];
        free->launch = GetInitialConditions(free->speed, angle, w);
        free->flight.emplace(*this, magnus, candidateConstants_, free->launch, step, true);
      }
    }
    // Side by side until one of them is down.
    bool down = false;
    bool any = false;
    for (const Lane& l : lanes) any = any || l.busy;
    if (!any) return;
    while (!down) {
      for (Lane& l : lanes) {
        if (l.busy && !l.landed && l.flight->Step()) l.landed = down = true;
      }
    }
    for (Lane& l : lanes) {
      if (!l.busy || !l.landed) continue;
      l.landed = false;
      bool deferred = false;
      if (!l.second) {
        SimResult out = Conclude(*l.flight, l.launch, BounceType::BounceBeforeNet, nullptr);
        if (out.resultClasification != Class::In) {
          if (!keep(l, out, false)) return;
          continue;
        }
        // As FindVelocityResultForServe: on from the bounce on the server's own half.
        l.first = out;
        l.second = true;
        l.flight.emplace(*this, magnus, candidateConstants_, l.first.simResult.endParams, step, true);
      } else {
        SimResult out = Conclude(*l.flight, l.first.simResult.endParams, BounceType::BounceAfterNet, &deferred);
        out.magnitude = l.first.magnitude;
        out.simResult.steps += l.first.simResult.steps;
        if (!keep(l, out, deferred)) return;
      }
    }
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
  return FindVelocityResult(GetInitialConditions(v, angle, w), BounceType::BounceAfterNet, step);
}

FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::FindVelocityResultForServe(float v, float angle,
                                                                                                   float w) {
  return FindVelocityResultForServe(v, angle, w, symDeltaTime);
}

FlightInitialConditionsSearch::SimResult FlightInitialConditionsSearch::FindVelocityResultForServe(float v, float angle,
                                                                                                   float w,
                                                                                                   float step) {
  SimResult first = FindVelocityResult(GetInitialConditions(v, angle, w), BounceType::BounceBeforeNet, step);
  if (first.resultClasification != Class::In) return first;
  SimResult second = FindVelocityResult(first.simResult.endParams, BounceType::BounceAfterNet, step);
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

  struct Picked {
    const SimResult* result;
    float arg;
  };
  Picked order[3];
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
  result.magnitude = hi.magnitude;
  return result;
}

int FlightInitialConditionsSearch::CandidateMemo::IndexOf(float speed) const {
  for (int i = 0; i < count; ++i) {
    if (std::bit_cast<uint32_t>(speeds[static_cast<size_t>(i)]) == std::bit_cast<uint32_t>(speed)) return i;
  }
  return -1;
}

const FlightInitialConditionsSearch::SimResult* FlightInitialConditionsSearch::CandidateMemo::Find(float speed) const {
  const int i = IndexOf(speed);
  return i < 0 ? nullptr : &results[static_cast<size_t>(i)];
}

void FlightInitialConditionsSearch::CandidateMemo::Add(float speed, const SimResult& result) {
  if (count == kCapacity) return;
  speeds[static_cast<size_t>(count)] = speed;
  results[static_cast<size_t>(count)] = result;
  ++count;
}

bool FlightInitialConditionsSearch::UseCandidateMemo(float angle, float w, bool isServe, float step) {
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
    SimResult r = FlyCandidate(v, angle, w, isServe, memo_->count, step);
    memo_->Add(v, r);
    return r;
  };
  // The picked candidate's end state, when it was left for later.
  auto complete = [&](float v, SimResult& picked) {
    if (!memo) return;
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
  MaxResult r = Bracket(
      aimBoundaries, searchType,
      [&](float aim) { return FindAimResult(aim, speed, w, netHeightToHit, aimHeightAboveTable, position); },
      [](float, SimResult&) {});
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
