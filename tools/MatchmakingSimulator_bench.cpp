#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "tools/MatchmakingSimulator.h"
#include "tools/RoomServiceClone.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double seconds = 0;
  long long events = 0;
  std::vector<std::string> bands;
};

// One seeded simulation of `players` random players from the shipped descriptions, to its end
// (every player in a match) or, as the driver spawns about four players a second and a player
// left without a partner never connects, to 600 simulated seconds or 0.3 s a player and two
// minutes, whichever is longer. Its events are the room service's
// answers: every join asked and every room opened.
Run Simulate(int players, unsigned seed) {
  engine::Runtime::Reset();
  MatchmakingSimulator::Register();
  engine::Runtime::SetFrameRate(60);
  engine::Random::InitState(seed);
  const auto shipped = engine::Resources::Load<MatchmakingSimulatorSettings>(MatchmakingSimulatorSettings::kTypeName);
  if (!shipped) throw std::runtime_error("MatchmakingSimulator cannot be read (set TT_ASSETS_DIR)");
  MatchmakingSimulatorSettings settings;
  settings.timeToJoin = shipped->timeToJoin;
  settings.timeToCreate = shipped->timeToCreate;
  settings.skillBandWidth = shipped->skillBandWidth;
  settings.players = shipped->players;
  settings.chooseRandomPlayers = true;
  settings.numRandomPlayers = players;
  engine::Ref<MatchmakingSimulator> simulator = MatchmakingSimulator::Build(settings);
  simulator->quitWhenDone = false;
  simulator->seconds = std::max(600.0f, 0.3f * static_cast<float>(players) + 120.0f);
  const auto t0 = Clock::now();
  while (!simulator->finished) engine::Runtime::Step();
  Run run;
  run.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  run.events = simulator->service->roomsOpened + simulator->service->joinsAnswered;
  for (const std::string& line : simulator->lines) {
    if (line.rfind("Band ", 0) == 0 || line.rfind("Matchmaking done", 0) == 0) run.bands.push_back(line);
  }
  engine::Runtime::Reset();
  return run;
}

// Events per wall second at N players, and the cost per event against the 100-player run of the
// same iteration (the reference): the goal is within 2x at 10,000.
void BM_MatchmakingSimulator(benchmark::State& state) {
  const int players = static_cast<int>(state.range(0));
  double ratioSum = 0, eventsPerSecondSum = 0, costSum = 0, referenceCostSum = 0;
  bool printed = false;
  unsigned seed = 7;
  for (auto _ : state) {
    const Run reference = Simulate(100, seed);
    const Run run = Simulate(players, seed);
    ++seed;
    const double cost = run.seconds / static_cast<double>(run.events);
    const double referenceCost = reference.seconds / static_cast<double>(reference.events);
    ratioSum += cost / referenceCost;
    costSum += cost * 1e6;
    referenceCostSum += referenceCost * 1e6;
    eventsPerSecondSum += static_cast<double>(run.events) / run.seconds;
    if (!printed) {
      for (const std::string& line : run.bands) std::fprintf(stderr, "%d players: %s\n", players, line.c_str());
      printed = true;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["events_per_s"] = eventsPerSecondSum / n;
  state.counters["us_per_event"] = costSum / n;
  state.counters["ref100_us_per_event"] = referenceCostSum / n;
  state.counters["cost_ratio_vs_100"] = ratioSum / n;
}
BENCHMARK(BM_MatchmakingSimulator)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
