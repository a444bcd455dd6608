/*
 * Times the filling of a whole sequence, at a coarse and a fine step, and a single update of the
 * Magnus model. Both start from the same topspin drive, so their costs can be set side by side.
 */
#include <benchmark/benchmark.h>

#include "match/flight/FlightPool.h"
#include "match/flight/FlightSequence.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/testing/FlightTestSupport.h"

namespace {

FlightParams Drive() {
  FlightParams launch;
  launch.position = {0.2f, 1.0f, -1.6f};
  launch.velocity = {-0.3f, 1.6f, 7.5f};
  launch.angularVelocity = {25.0f, 0.0f, 0.0f};
  return launch;
}

// A rally stroke's whole path: up to four hops recorded into pooled spline flights.
void BM_FillFlightSequence(benchmark::State& state) {
  flight_testing::ScopedFlightConstants constants;
  MagnusForceAndAirResistanceSquaredBallFlight model;
  flight_testing::OwnSimulator own;
  FlightSequence sequence;
  auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(Drive(), &model);
  // The benchmark argument is in milliseconds: 100 becomes 0.1 s and 10 becomes 0.01 s.
  sim.deltaTime = static_cast<float>(state.range(0)) / 1000.0f;
  FlightSimulator& simulator = own.simulator;
  simulator.FillFlightSequence(sequence, sim);  // warm the pool
  for (auto _ : state) {
    simulator.FillFlightSequence(sequence, sim);
    benchmark::DoNotOptimize(sequence.flightDuration());
  }
  // Reported with the timing, since the cost depends on how many hops and how much flight time
  // were simulated.
  state.counters["stages"] = sequence.stageCount();
  state.counters["flight_s"] = sequence.flightDuration();
}
// Steps of 0.1 s (strokes) and 0.01 s (serves).
BENCHMARK(BM_FillFlightSequence)->Arg(100)->Arg(10);

void BM_MagnusStep(benchmark::State& state) {
  flight_testing::ScopedFlightConstants constants;
  MagnusForceAndAirResistanceSquaredBallFlight flight;
  flight.SetInitialConditions(Drive(), nullptr);
  flight.Reset();
  int steps = 0;
  for (auto _ : state) {
    flight.Update(0.001f);
    benchmark::DoNotOptimize(flight.currentBallData);
    // Restarts after 1000 steps of 0.001 s, one simulated second, so the ball does not fall ever
    // further and faster during a long run.
    if (++steps == 1000) {
      flight.Reset();
      steps = 0;
    }
  }
}
BENCHMARK(BM_MagnusStep);

}  // namespace
