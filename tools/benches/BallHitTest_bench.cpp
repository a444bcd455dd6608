/*
 * Times one drawing pass of the ball-hit bench with its net sweep on, then a plain rally flight
 * from the same launch, so the sweep's cost reads both as a share of a frame and as a multiple of
 * one flight. Without the settings asset and the flight constants the benchmark is skipped. The
 * counters come from the code's own clock readings, because the library's time for the loop takes
 * in the sweep and the reference together.
 */
#include <chrono>
#include <optional>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "match/ball/RallyContext.h"
#include "match/flight/FlightSequence.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "tools/benches/BallHitTest.h"
#include "tools/benches/BallHitTool.h"
#include "tools/benches/BenchDrawing.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60.0;

// The reference of the same iteration: one rally flight of three hops filled at the bench's
// step, what every stroke of a match computes.
double ReferenceMs(BallHitTest& bench) {
  MagnusForceAndAirResistanceSquaredBallFlight model;
  RallyContext rally;
  FlightSequence sequence;
  FlightSimulator::SequenceSimulationParams sim;
  sim.startParams = bench.GetInitialConditions();
  sim.flightToSymulateWith = &model;
  sim.deltaTime = bench.symDeltaTime;
  sim.maxHops = 3;
  sim.maxIterations = 200;
  // Timing twenty flights together and returning their mean evens out the jitter of a single short
  // reading.
  constexpr int kRepeats = 20;
  const auto t0 = Clock::now();
  for (int i = 0; i < kRepeats; ++i) {
    rally.simulator.FillFlightSequence(sequence, sim);
    benchmark::DoNotOptimize(sequence.flightDuration());
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kRepeats;
}

// The ball-hit bench's 20 x 20 net sweep of the shipped "BallHitTest" settings (a net-aim search
// and a drawn three-hop flight per cell), against the 16.7 ms frame and the reference flight.
void BM_BallHitNetSweep(benchmark::State& state) {
  engine::Runtime::Reset();
  BallHitTool::Register();
  flight_testing::ScopedAuthoredFlightConstants constants;
  const auto settings = engine::Resources::Load<BallHitTestSettings>(BallHitTestSettings::kTypeName);
  if (!settings || constants.constants() == nullptr) {
    state.SkipWithError("BallHitTest or BallFlightConstants cannot be read (set TT_ASSETS_DIR)");
    return;
  }
  engine::Ref<BallHitTest> bench = engine::GameObject::Create("LaunchPoint")->AddComponent<BallHitTest>();
  settings->ApplyTo(*bench);
  // optimizeVelocity has to stay at its default of false: a pass asked for both searches runs
  // neither.
  bench->simulateNetCollisions = true;
  bench->analyticIntegrator = false;
  bench->physicIntegrator = false;
  bench->flightSequenceIntegrator = false;
  BenchDrawing drawing;
  double sweepMs = 0, referenceMs = 0, ratio = 0;
  for (auto _ : state) {
    // Emptied before the clock starts, so lines of earlier passes neither pile up nor count in the
    // time.
    drawing.Clear();
    const auto t0 = Clock::now();
    bench->DrawGizmos(drawing);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    const double reference = ReferenceMs(*bench);
    sweepMs += ms;
    referenceMs += reference;
    // Adds up one ratio per iteration, so the counter is the mean of the ratios and not the ratio
    // of the two means.
    ratio += ms / reference;
  }
  const double n = static_cast<double>(state.iterations());
  // The count of the last pass, not a sum over the iterations.
  state.counters["cells"] = bench->sweepCells;
  state.counters["sweep_ms"] = sweepMs / n;
  // A mean sweep of 25 ms would give 25 / 16.67, about 1.5 frames.
  state.counters["frame_share"] = sweepMs / n / kFrameMs;
  state.counters["reference_flight_ms"] = referenceMs / n;
  state.counters["ratio_to_flight"] = ratio / n;
  bench = {};
  engine::Runtime::Reset();
}
BENCHMARK(BM_BallHitNetSweep)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
