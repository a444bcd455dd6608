// The player's level as screens ask for it on every refresh: the career's star total over a
// full career's stage scores, then the shipped level curve. Reports heap allocations per call,
// which should be none.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/CommandLine.h"
#include "engine/testing/BenchAllocationCounter.h"
#include "progression/career/PlayerCareer.h"
#include "progression/character/LevelSystem.h"

namespace {

void BM_CurrentPlayerLevel(benchmark::State& state) {
  // The career reads its file once, from an empty folder of its own.
  const auto folder = std::filesystem::temp_directory_path() / ("tt-level-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  engine::CommandLine::Set("data-dir", folder.string());
  PlayerCareer& career = PlayerCareer::instance();
  career.ReloadModels();
  const int stages = static_cast<int>(state.range(0));
  for (int i = 0; i < stages; ++i) {
    CareerScoreDAO::StageScore& score = career.scoreDAO.stageScores.emplace_back();
    score.name = (i % 4 == 0 ? "SI-item-" : "stage-") + std::to_string(i);
    score.stars = i % 4;
  }
  const auto levels = LevelSystem::instance();
  if (!levels) {
    state.SkipWithError("the level asset did not load");
    return;
  }

  long long allocations = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    LevelSystem::CurrentDefinedPointLevelInfo info = levels->CurrentPlayerLevel();
    allocations += engine::testing::benchAllocations - before;
    benchmark::DoNotOptimize(info);
  }
  state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["levels"] = static_cast<double>(levels->points.size());

  career.scoreDAO = CareerScoreDAO{};
  engine::CommandLine::Set("data-dir", std::nullopt);
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}

}  // namespace

BENCHMARK(BM_CurrentPlayerLevel)->Arg(40)->Arg(200);
