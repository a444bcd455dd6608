// Launch-condition search over a grid of launch points, spins and net clearances: processor time
// per search (median, 99th percentile and worst), candidates and flight steps per search (mean
// and most), how often the bracketing ends without a landing speed, and heap allocations per
// search once warm (every sample without the clock's own cost). Its reference, the floor, is the
// same number of Magnus steps in a plain loop.
// Then whole strokes as a player makes them: shot parameters, the searches and the recorded
// flight, against the 16.7 ms of a frame.

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <new>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/testing/BenchAllocationCounter.h"
#include "match/flight/FlightSequence.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/shot/HitParamsDB.h"
#include "match/table/Table.h"

namespace {

// Thread CPU time in microseconds: a search's own cost, without the time the thread waits for
// the processor on a busy machine.
double CpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) * 1e-3;
}

// The clock's own cost inside a measured interval (a reading is a system call, about half a
// microsecond here, a tenth of a rally search): the median of back-to-back readings, taken once
// and taken off every sample, since the floors are timed without a reading per search.
double ClockMicros() {
  static const double cost = [] {
    std::vector<double> d(2001);
    for (double& v : d) {
      const double t0 = CpuMicros();
      v = CpuMicros() - t0;
    }
    std::nth_element(d.begin(), d.begin() + 1000, d.end());
    return d[1000];
  }();
  return cost;
}

// A measured interval without the clock's own cost.
double Sample(double t0, double t1) { return std::max(0.0, t1 - t0 - ClockMicros()); }

using engine::Vector3;
using Search = FlightInitialConditionsSearch;

struct Case {
  Vector3 start;
  Vector3 direction;
  float spin;
  float angle;
  Search::OptimumSearchType type;
};

// Rally launches from the near side (z < 0) towards three depths of the far half.
std::vector<Case> ReturnGrid() {
  std::vector<Case> cases;
  for (float x : {-0.6f, 0.0f, 0.6f}) {
    for (float y : {0.85f, 1.0f, 1.25f}) {
      for (float z : {-0.8f, -1.6f, -2.4f, -3.2f}) {
        for (float tx : {-0.5f, 0.5f}) {
          for (float spin : {-25.0f, 0.0f, 25.0f, 50.0f}) {
            for (float clearance : {0.15f, 0.3f, 0.6f}) {
              for (auto type : {Search::OptimumSearchType::SearchMin, Search::OptimumSearchType::SearchMax}) {
                Vector3 start{x, y, z};
                Vector3 dir = Vector3(tx - x, 0, 0.9f - z).normalized();
                cases.push_back({start, dir, spin, Search::GetAngle(clearance, 0.02f, start), type});
              }
            }
          }
        }
      }
    }
  }
  return cases;
}

// Serves from behind the near end line.
std::vector<Case> ServeGrid() {
  std::vector<Case> cases;
  for (float x : {-0.5f, 0.0f, 0.5f}) {
    for (float y : {1.0f, 1.15f, 1.3f}) {
      for (float z : {-1.5f, -1.75f}) {
        for (float spin : {-15.0f, 0.0f, 15.0f}) {
          for (float clearance : {0.1f, 0.25f}) {
            for (auto type : {Search::OptimumSearchType::SearchMin, Search::OptimumSearchType::SearchMax}) {
              Vector3 start{x, y, z};
              Vector3 dir = Vector3(-x * 0.5f, 0, 0.9f - z).normalized();
              cases.push_back({start, dir, spin, Search::GetAngle(clearance, 0.02f, start), type});
            }
          }
        }
      }
    }
  }
  return cases;
}

void RunGrid(benchmark::State& state, const std::vector<Case>& cases, float dt, bool isServe) {
  Search search;
  search.SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
  search.velocityMagnitudeBoundaries = {0, 25, 0};
  search.heightBoundaries = {0, 10, 0};
  search.symDeltaTime = dt;
  // Warm up: one pass over the grid.
  for (const Case& c : cases) {
    search.Setup(c.direction, c.start);
    benchmark::DoNotOptimize(search.FindMaxAcceptableVelocity(c.angle, c.spin, c.type, isServe));
  }
  search.stats = {};

  std::vector<double> micros;
  micros.reserve(cases.size() * 64);
  long long allocations = 0;
  int maxSteps = 0;
  size_t next = 0;
  for (auto _ : state) {
    const Case& c = cases[next];
    next = (next + 1) % cases.size();
    long long before = engine::testing::benchAllocations;
    double t0 = CpuMicros();
    search.Setup(c.direction, c.start);
    Search::MaxResult r = search.FindMaxAcceptableVelocity(c.angle, c.spin, c.type, isServe);
    double t1 = CpuMicros();
    allocations += engine::testing::benchAllocations - before;
    maxSteps = std::max(maxSteps, r.totalSteps);
    benchmark::DoNotOptimize(r);
    if (micros.size() < micros.capacity()) micros.push_back(Sample(t0, t1));
  }
  std::vector<double> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  const double n = static_cast<double>(search.stats.searches);
  state.counters["median_us"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
  state.counters["p99_us"] = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
  state.counters["worst_us"] = sorted.empty() ? 0 : sorted.back();
  state.counters["candidates"] = n > 0 ? static_cast<double>(search.stats.candidates) / n : 0;
  state.counters["flown"] = n > 0 ? static_cast<double>(search.stats.flights) / n : 0;
  state.counters["magnus_steps"] = n > 0 ? static_cast<double>(search.stats.steps) / n : 0;
  state.counters["max_magnus_steps"] = maxSteps;
  state.counters["no_result"] = n > 0 ? static_cast<double>(search.stats.noResult) / n : 0;
  state.counters["allocs"] = n > 0 ? static_cast<double>(allocations) / n : 0;
  state.counters["grid"] = static_cast<double>(cases.size());
  state.counters["clock_us"] = ClockMicros();
}

void BM_ReturnSearch(benchmark::State& state) {
  static const std::vector<Case> cases = ReturnGrid();
  RunGrid(state, cases, 0.1f, false);
}
BENCHMARK(BM_ReturnSearch);

void BM_ServeSearch(benchmark::State& state) {
  static const std::vector<Case> cases = ServeGrid();
  RunGrid(state, cases, 0.01f, true);
}
BENCHMARK(BM_ServeSearch);

// The floor of a search: as many Magnus steps as the search flies on average, through the
// model's Update in a plain loop, from the same launches.
void RunFloor(benchmark::State& state, const std::vector<Case>& cases, float dt, bool isServe) {
  Search search;
  search.SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
  search.velocityMagnitudeBoundaries = {0, 25, 0};
  search.heightBoundaries = {0, 10, 0};
  search.symDeltaTime = dt;
  std::vector<int> steps;
  std::vector<FlightParams> launches;
  for (const Case& c : cases) {
    search.Setup(c.direction, c.start);
    steps.push_back(search.FindMaxAcceptableVelocity(c.angle, c.spin, c.type, isServe).totalSteps);
    launches.push_back(search.GetInitialConditions(12.5f, c.angle, c.spin));
  }
  MagnusForceAndAirResistanceSquaredBallFlight flight;
  size_t next = 0;
  for (auto _ : state) {
    const size_t i = next;
    next = (next + 1) % cases.size();
    // Candidates fly about 4 (rally) or 50 (serve) steps each; restart like they do.
    const int perFlight = isServe ? 50 : 4;
    for (int done = 0; done < steps[i]; done += perFlight) {
      flight.SetInitialConditions(launches[i], nullptr);
      flight.Reset();
      for (int k = 0; k < perFlight && done + k < steps[i]; ++k) flight.Update(dt);
      benchmark::DoNotOptimize(flight.currentBallData);
    }
  }
}

void BM_ReturnSearchFloor(benchmark::State& state) {
  static const std::vector<Case> cases = ReturnGrid();
  RunFloor(state, cases, 0.1f, false);
}
BENCHMARK(BM_ReturnSearchFloor);

void BM_ServeSearchFloor(benchmark::State& state) {
  static const std::vector<Case> cases = ServeGrid();
  RunFloor(state, cases, 0.01f, true);
}
BENCHMARK(BM_ServeSearchFloor);

// A whole stroke: up to three slowest-speed searches with rising clearance, then the fastest.
void BM_Stroke(benchmark::State& state) {
  Search search;
  search.SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
  search.velocityMagnitudeBoundaries = {0, 25, 0};
  search.heightBoundaries = {0, 10, 0};
  search.symDeltaTime = 0.1f;
  const Vector3 starts[] = {{0, 1.0f, -1.6f}, {0.5f, 0.9f, -2.4f}, {-0.4f, 1.2f, -0.9f}, {0.2f, 0.85f, -3.0f}};
  std::vector<double> micros;
  micros.reserve(1 << 16);
  size_t i = 0;
  for (auto _ : state) {
    Vector3 p = starts[i++ % 4];
    double t0 = CpuMicros();
    search.Setup(Vector3(-p.x, 0, 0.9f - p.z).normalized(), p);
    float h0 = 0.12f, h = h0, angle = 0;
    Search::MaxResult r;
    for (int k = 0; k < 3; ++k) {
      angle = Search::GetAngle(h, 0.02f, p);
      r = search.FindMaxAcceptableVelocity(angle, 30, Search::OptimumSearchType::SearchMin, false);
      if (r.simResult.resultClasification == Search::SimResultClasification::In) break;
      h = h0 + h0 * static_cast<float>(1 << k);
    }
    benchmark::DoNotOptimize(search.FindMaxAcceptableVelocity(angle, 30, Search::OptimumSearchType::SearchMax, false));
    double t1 = CpuMicros();
    if (micros.size() < micros.capacity()) micros.push_back(Sample(t0, t1));
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["worst_us"] = micros.empty() ? 0 : micros.back();
  state.counters["searches"] = static_cast<double>(search.stats.searches) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Stroke);

// One launch of a stroke: where the ball is met and where the stroke aims.
struct StrokeLaunch {
  Vector3 start;
  Vector3 target;
  float power;
  float quality;
};

// A seeded table of launches: rally strokes met anywhere over the near half and behind it,
// serves from behind the near end line; aims anywhere on the far half.
std::vector<StrokeLaunch> StrokeLaunches(bool serve) {
  std::mt19937 rng(serve ? 2201u : 2202u);
  auto uniform = [&rng](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  std::vector<StrokeLaunch> launches;
  for (int i = 0; i < 256; ++i) {
    StrokeLaunch l;
    l.start = serve ? Vector3(uniform(-0.6f, 0.6f), uniform(1.0f, 1.3f), uniform(-1.75f, -1.45f))
                    : Vector3(uniform(-0.7f, 0.7f), uniform(0.8f, 1.3f), uniform(-3.2f, -0.6f));
    l.target = {uniform(-0.6f, 0.6f), 0.0f, uniform(0.3f, 1.2f)};
    l.power = uniform(0.0f, 1.0f);
    l.quality = uniform(0.0f, 3.0f);
    launches.push_back(l);
  }
  return launches;
}

// A whole stroke as a player makes it: the shot parameters of the authored table, up to three
// net clearances for the slowest landing speed, the fastest, the blend of the shot's strength,
// and the recorded flight of the ball's sequence. Processor time per stroke: median, 99th
// percentile and worst, the worst also as a share of a 16.7 ms frame.
void RunStrokes(benchmark::State& state, bool serve) {
  flight_testing::ScopedFlightConstants constants;
  auto db = HitParamsDB::instance();
  const HitParamsDB::Hit* hit =
      db ? db->GetHit(serve ? HitParamsDB::HitType::Serve : HitParamsDB::HitType::TopspinHit) : nullptr;
  if (hit == nullptr) {
    state.SkipWithError("no HitParamsDB asset (set TT_ASSETS_DIR)");
    return;
  }
  static const std::vector<StrokeLaunch> rally = StrokeLaunches(false);
  static const std::vector<StrokeLaunch> serves = StrokeLaunches(true);
  const std::vector<StrokeLaunch>& launches = serve ? serves : rally;
  const float dt = serve ? 0.01f : 0.1f;
  Search search;
  search.SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
  search.velocityMagnitudeBoundaries = {0, 25, 0};
  search.heightBoundaries = {0, 10, 0};
  search.symDeltaTime = dt;
  flight_testing::OwnSimulator own;
  FlightSequence sequence;
  FlightSimulator& simulator = own.simulator;
  int landed = 0;
  int strokes = 0;
  auto stroke = [&](const StrokeLaunch& l) {
    const HitParamsDB::HitParams hp = hit->GetHitParams(l.power, l.quality, 3);
    search.Setup(Vector3(l.target.x - l.start.x, 0.0f, l.target.z - l.start.z).normalized(), l.start);
    const float h0 = hp.heightAboveNet;
    float h = h0;
    float angle = 0.0f;
    Search::MaxResult r;
    for (int i = 0; i < 3; ++i) {
      angle = Search::GetAngle(h, 0.02f, l.start);
      r = search.FindMaxAcceptableVelocity(angle, hp.spin, Search::OptimumSearchType::SearchMin, serve);
      if (hp.shouldMissShot || r.simResult.resultClasification == Search::SimResultClasification::In) break;
      h = h0 + std::fabs(h0) * static_cast<float>(1 << i);
    }
    const float vmin = r.magnitude;
    const float vmax =
        search.FindMaxAcceptableVelocity(angle, hp.spin, Search::OptimumSearchType::SearchMax, serve).magnitude;
    const FlightParams launch = search.GetInitialConditions(vmin + hp.strength * (vmax - vmin), angle, hp.spin);
    auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(launch, search.symFlight);
    sim.deltaTime = dt;
    simulator.FillFlightSequence(sequence, sim);
    sequence.Reset();
    ++strokes;
    if (r.simResult.resultClasification == Search::SimResultClasification::In) ++landed;
  };
  for (const StrokeLaunch& l : launches) stroke(l);  // warm up: pool, stages, splines

  std::vector<double> micros;
  micros.reserve(1 << 16);
  long long allocations = 0;
  size_t next = 0;
  strokes = landed = 0;
  search.stats = {};
  for (auto _ : state) {
    const StrokeLaunch& l = launches[next];
    next = (next + 1) % launches.size();
    const long long before = engine::testing::benchAllocations;
    const double t0 = CpuMicros();
    stroke(l);
    const double t1 = CpuMicros();
    allocations += engine::testing::benchAllocations - before;
    if (micros.size() < micros.capacity()) micros.push_back(Sample(t0, t1));
  }
  std::sort(micros.begin(), micros.end());
  const double worst = micros.empty() ? 0 : micros.back();
  state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["p99_us"] = micros.empty() ? 0 : micros[micros.size() * 99 / 100];
  state.counters["worst_us"] = worst;
  state.counters["worst_of_frame"] = worst / 16'667.0;
  state.counters["landed"] = strokes > 0 ? static_cast<double>(landed) / strokes : 0;
  // Searches and flights per stroke (flights include those flown ahead and not asked for).
  state.counters["searches"] = strokes > 0 ? static_cast<double>(search.stats.searches) / strokes : 0;
  state.counters["flown"] = strokes > 0 ? static_cast<double>(search.stats.flights) / strokes : 0;
  state.counters["allocs"] = strokes > 0 ? static_cast<double>(allocations) / strokes : 0;
  state.counters["clock_us"] = ClockMicros();
}

void BM_RallyStroke(benchmark::State& state) { RunStrokes(state, false); }
BENCHMARK(BM_RallyStroke);

void BM_ServeStroke(benchmark::State& state) { RunStrokes(state, true); }
BENCHMARK(BM_ServeStroke);

}  // namespace
