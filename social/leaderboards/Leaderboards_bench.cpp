// The leaderboards screen with 1,000 rankings: the first filling (its rows made), a later filling
// (the pooled rows refilled) and the per-frame visibility pass over them, with the heap
// allocations of a refill and of a pass. Each against the 16.7 ms frame; BM_BoardsEmptyFrame is
// the reference of the same run. Run with --benchmark_repetitions=5 for the spread.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/BenchAllocationCounter.h"
#include "engine/testing/BenchAllocations.h"
#include "engine/testing/TempDataDir.h"
#include "progression/ZbPlayerSettings.h"
#include "social/leaderboards/LeaderboardsAdapter.h"
#include "social/leaderboards/LeaderboardsLayer.h"

namespace {

constexpr int kRankings = 1000;

std::shared_ptr<LeaderboardsAdapter> Board() {
  Lead lead;
  lead.compEndTimestamp = 3600;
  auto& board = lead.leaderboards.emplace_back();
  board.name = "World";
  board.totalInLead = 5000;
  for (int i = 0; i < kRankings; ++i) {
    Lead::Leaderboard::Ranking r;
    r.leaderboardIndex = i < 5 ? i : i + 100;
    r.playerId = "p" + std::to_string(i);
    r.name = "Player " + std::to_string(i);
    r.score = std::to_string(100000 - i);
    r.stars = "1500";
    r.country = "ireland";
    board.rankings.push_back(std::move(r));
  }
  board.player = board.rankings[500];
  return std::make_shared<LeaderboardsAdapter>(std::move(lead));
}

struct Fixture {
  TempDataDir dir;
  engine::Ref<LeaderboardsLayer> layer;
  std::shared_ptr<LeaderboardsAdapter> board = Board();
  Fixture() {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    ZbPlayerSettings::instance();
    layer = LeaderboardsLayer::Build(engine::GameObject::Create("Root"), "Leaderboards");
  }
  ~Fixture() {
    ZbPlayerSettings::ResetInstance();
    engine::Runtime::Reset();
  }
};

void BM_BoardsFirstFill1000(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Fixture fixture;
    state.ResumeTiming();
    fixture.layer->LeaderboardSet(fixture.board);
    state.PauseTiming();
    fixture.layer.Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BoardsFirstFill1000)->Unit(benchmark::kMillisecond);

void BM_BoardsRefill1000(benchmark::State& state) {
  Fixture fixture;
  fixture.layer->LeaderboardSet(fixture.board);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    fixture.layer->LeaderboardSet(fixture.board);
    allocations += engine::testing::benchAllocations - before;
  }
  state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoardsRefill1000)->Unit(benchmark::kMillisecond);

void BM_BoardsVisibilityPass1000(benchmark::State& state) {
  Fixture fixture;
  fixture.layer->LeaderboardSet(fixture.board);
  fixture.layer->HideInvisibleWidgets();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    fixture.layer->HideInvisibleWidgets();
    allocations += engine::testing::benchAllocations - before;
  }
  state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BoardsVisibilityPass1000)->Unit(benchmark::kMicrosecond);

// The reference: a frame of an empty engine.
void BM_BoardsEmptyFrame(benchmark::State& state) {
  engine::Runtime::Reset();
  for (auto _ : state) engine::Runtime::Step();
}
BENCHMARK(BM_BoardsEmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
