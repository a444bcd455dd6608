#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Vector3.h"
#include "match/flight/CollisionHandlerFactory.h"
#include "match/flight/FlightParams.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/table/Table.h"

// The launch search's own flights with the plain Magnus model, shared by its simulation,
// classification and bracketing: the crossing and landing arithmetic (inline, bit for bit the
// core math's), the end record of a flight and the packed flight itself.
namespace flight_search {

using Vector3 = engine::Vector3;

// Sign with 0 counted positive.
inline bool IsNegative(float v) { return v < 0.0f; }
inline bool OnOppositeSides(float a, float b) { return IsNegative(a) != IsNegative(b); }

// |num / den| as a Newton start; 0 when the segment is flat.
inline float Guess(float num, float den) { return den != 0.0f ? std::fabs(num / den) : 0.0f; }

inline float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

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

inline FlightParams ParamsOf(Packed position, Packed velocity, Vector3 spin) {
  FlightParams p;
  p.position = Magnus::Unpack(position);
  p.velocity = Magnus::Unpack(velocity);
  p.angularVelocity = spin;
  return p;
}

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

}  // namespace flight_search

// The end records of the memo's In candidates, kept until the search picks one.
struct FlightInitialConditionsSearch::DeferredEnds {
  std::array<flight_search::FlightEnd, CandidateMemo::kCapacity> ends;
  std::array<bool, CandidateMemo::kCapacity> deferred{};
};
