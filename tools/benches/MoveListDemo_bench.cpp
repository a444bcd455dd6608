/*
 * Times the movement demo's path search to five targets and sets it against a simulated ball
 * flight measured in the same iteration. The benchmark builds a player body, attaches the demo to
 * it and calls GoToPosition once per target, with its own clock around each call. The totals
 * become counters after the loop. Since the reference flight also runs inside the loop, the
 * benchmark's own time covers both, and the counters are what describe the search.
 */
#include <algorithm>
#include <chrono>
#include <iterator>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "match/ball/RallyContext.h"
#include "match/flight/FlightSequence.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/kinetic/KineticAnimationInfoDB.h"
#include "match/player/PlayerTemplates.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/table/Table.h"
#include "tools/benches/MoveListDemo.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vector3;
constexpr double kFrameMs = 1000.0 / 60.0;

// The reference of the same iteration: one rally flight of three hops filled at 0.01 s.
double ReferenceMs() {
  MagnusForceAndAirResistanceSquaredBallFlight model;
  RallyContext rally;
  FlightSequence sequence;
  FlightInitialConditionsSearch& search = rally.search;
  search.Setup({0, 0, -1}, {0, 1.0f, 1.8f});
  FlightSimulator::SequenceSimulationParams sim;
  sim.startParams =
      search.GetInitialConditions(6, FlightInitialConditionsSearch::GetAngle(0.15f, 0.05f, {0, 1, 1.8f}), 20);
  sim.flightToSymulateWith = &model;
  sim.deltaTime = 0.01f;
  sim.maxHops = 3;
  sim.maxIterations = 200;
  constexpr int kRepeats = 20;
  // The setup above stays outside the clock. The result is the mean of 20 fills, which evens out
  // timer noise.
  const auto t0 = Clock::now();
  for (int i = 0; i < kRepeats; ++i) {
    rally.simulator.FillFlightSequence(sequence, sim);
    // Using the result keeps the compiler from dropping the fill as dead work.
    benchmark::DoNotOptimize(sequence.flightDuration());
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kRepeats;
}

// The movement demo's depth-5 path search (MoveListDemo::GoToPosition) to targets around the
// player, against the 16.7 ms frame and the reference flight.
void BM_MoveListPathSearchDepth5(benchmark::State& state) {
  engine::Runtime::Reset();
  // The constants are set up before the database and the body are used, and stay in force until
  // the function returns.
  flight_testing::ScopedAuthoredFlightConstants constants;
  if (!KineticAnimationInfoDB::instance() || constants.constants() == nullptr) {
    state.SkipWithError("KineticAnimationInfoDB cannot be read (set TT_ASSETS_DIR)");
    return;
  }
  const PlayerTemplates::Body body = PlayerTemplates::BuildBody(engine::GameObject::Create("Player"), -1, {0, 0, -2});
  engine::Ref<MoveListDemo> demo = body.plan->gameObject()->AddComponent<MoveListDemo>();
  demo->kineticPlan = body.plan;
  demo->startPositionTransform = engine::GameObject::Create("Start")->transform();
  demo->startPositionTransform->SetPosition({0, 0, -2});
  demo->endPositionTransform = engine::GameObject::Create("Target")->transform();
  const Vector3 targets[] = {
      {1.1f, 0, -2.3f}, {-1.4f, 0, -2.0f}, {0.6f, 0, -1.6f}, {-0.3f, 0, -2.8f}, {2.0f, 0, -2.2f}};
  double searchMs = 0, worstMs = 0, referenceMs = 0, ratio = 0;
  long long searches = 0, steps = 0;
  for (auto _ : state) {
    double iterationMs = 0;
    for (const Vector3& target : targets) {
      // The target is moved before the clock starts, so just the search is timed.
      demo->endPositionTransform->SetPosition(target);
      const auto t0 = Clock::now();
      demo->GoToPosition();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      searchMs += ms;
      iterationMs += ms;
      worstMs = std::max(worstMs, ms);
      steps += demo->numStepsToFind;
      ++searches;
    }
    const double reference = ReferenceMs();
    referenceMs += reference;
    // If five searches take 10 ms and the flight 0.5 ms, this adds 10 / 5 / 0.5 = 4. Taking both
    // from the same iteration lets a slower spell of the machine weigh on both sides.
    ratio += iterationMs / static_cast<double>(std::size(targets)) / reference;
  }
  const double n = static_cast<double>(state.iterations());
  // Search figures are divided by the number of searches, reference figures by the number of
  // iterations: 20 iterations make 100 searches.
  const double mean = searchMs / static_cast<double>(searches);
  state.counters["search_ms"] = mean;
  state.counters["worst_ms"] = worstMs;
  state.counters["frame_share"] = mean / kFrameMs;
  state.counters["steps"] = static_cast<double>(steps) / static_cast<double>(searches);
  state.counters["reference_flight_ms"] = referenceMs / n;
  state.counters["ratio_to_flight"] = ratio / n;
  // Drops the reference to the component before the runtime that holds it is reset.
  demo = {};
  engine::Runtime::Reset();
}
BENCHMARK(BM_MoveListPathSearchDepth5)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
