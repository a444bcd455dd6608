// Opening the season calendar as the menu does (the screen built, its 13 rows and their event
// buttons laid out) with the authored calendar, opening the event screen with its two competitor
// cards, and one frame of the event screen's play label when nothing changed (heap allocations
// counted). Each against the 16.7 ms frame; BM_EmptyFrame is the reference of the same run.
// Run with --benchmark_repetitions=5 for the spread.

#include <memory>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/BenchAllocations.h"
#include "engine/testing/TempDataDir.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/seasons/CareerSeasonLayer.h"
#include "progression/seasons/SeasonDefinitions.h"
#include "progression/seasons/SeasonIntervalDisplay.h"
#include "progression/seasons/SeasonTournamentLayer.h"
#include "save/records/PlayerModel.h"

namespace {

struct Fixture {
  TempDataDir dir;
  Fixture() {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    ZbPlayerSettings::instance().Model().version = 1;
  }
  ~Fixture() {
    ZbPlayerSettings::ResetInstance();
    engine::Runtime::Reset();
  }
};

bool CalendarLoads(benchmark::State& state) {
  const std::shared_ptr<SeasonDefinitions> calendar = SeasonDefinitions::instance();
  if (!calendar || calendar->seasons.empty() || calendar->seasons[0].seasonIntervals.size() != 13) {
    state.SkipWithError("the authored calendar did not load (set TT_ASSETS_DIR)");
    return false;
  }
  return true;
}

void BM_OpenSeasonCalendar(benchmark::State& state) {
  Fixture fixture;
  if (!CalendarLoads(state)) return;
  const engine::Ref<engine::GameObject> root = engine::GameObject::Create("Menu");
  size_t rows = 0;
  for (auto _ : state) {
    const engine::Ref<CareerSeasonLayer> layer = CareerSeasonLayer::Build(root);
    layer->gameObject()->SetActive(true);
    rows = layer->intervals.size();
    state.PauseTiming();
    engine::Object::DestroyImmediate(layer->tournamentLayer->gameObject());
    engine::Object::DestroyImmediate(layer->gameObject());
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenSeasonCalendar)->Unit(benchmark::kMillisecond);

void BM_OpenEventScreen(benchmark::State& state) {
  Fixture fixture;
  if (!CalendarLoads(state)) return;
  const engine::Ref<CareerSeasonLayer> layer = CareerSeasonLayer::Build(engine::GameObject::Create("Menu"));
  const SeasonDefinitions::SeasonEvent& event =
      SeasonDefinitions::instance()->seasons[0].seasonIntervals[0].eventsForInterval[0];
  const engine::Ref<SeasonTournamentLayer> screen = layer->tournamentLayer;
  for (auto _ : state) {
    screen->ShowWithEvent(event);
    state.PauseTiming();
    screen->gameObject()->SetActive(false);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenEventScreen)->Unit(benchmark::kMillisecond);

void BM_EventScreenFrame(benchmark::State& state) {
  Fixture fixture;
  if (!CalendarLoads(state)) return;
  const engine::Ref<CareerSeasonLayer> layer = CareerSeasonLayer::Build(engine::GameObject::Create("Menu"));
  const engine::Ref<SeasonTournamentLayer> screen = layer->tournamentLayer;
  screen->ShowWithEvent(SeasonDefinitions::instance()->seasons[0].seasonIntervals[0].eventsForInterval[0]);
  for (int i = 0; i < 10; ++i) engine::Runtime::Step();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    screen->Update();
    allocations += engine::testing::benchAllocations - before;
  }
  state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EventScreenFrame)->Unit(benchmark::kMicrosecond);

// The reference: a frame of an empty engine.
void BM_EmptyFrame(benchmark::State& state) {
  engine::Runtime::Reset();
  for (auto _ : state) engine::Runtime::Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
