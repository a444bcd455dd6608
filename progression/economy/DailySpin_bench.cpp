// A frame of the daily spin wheel while it moves (its strip stepping and relabelling, the lights
// and the lever), with the heap allocations per moving frame once warm, which should be none;
// against the 16.7 ms frame. The time includes the few frames that stop the wheel. Run with --benchmark_repetitions=5
// for the spread.

#include <memory>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/BenchAllocations.h"
#include "engine/testing/TempDataDir.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/DailyPrizesConfig.h"
#include "progression/economy/DailySpinLayer.h"
#include "progression/economy/ScrollWheel.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_SpinWheelFrame(benchmark::State& state) {
  TempDataDir dir;
  engine::Runtime::Reset();
  ZbPlayerSettings::ResetInstance();
  auto table = std::make_shared<DailyPrizesConfig>();
  table->minTimeHours = 20;
  table->prizes = {{"d1", 10}};
  DailyPrizesConfig::SetInstance(table);
  const engine::Ref<engine::GameObject> root = engine::GameObject::Create("Root");
  const engine::Ref<DailySpinLayer> wheel = DailySpinLayer::Build(root, "Wheel");
  wheel->prizes.clear();
  for (int32_t coins : {100, 200, 300, 400, 500, 600, 700, 800}) wheel->prizes.push_back({coins});
  // Long spins, so that most frames move the strip at full speed.
  wheel->drawIndex = [](int) { return 5; };
  wheel->gameObject()->SetActive(true);
  engine::Runtime::Step(kFrame);
  const auto spin = [&wheel] {
    wheel->OnStartSpin();
    for (int i = 0; i < 30; ++i) engine::Runtime::Step(kFrame);
  };
  spin();
  long long allocations = 0;
  long long frames = 0;
  long long spins = 1;
  for (auto _ : state) {
    if (!wheel->scrollWheel->isSpinning()) {
      state.PauseTiming();
      for (int i = 0; i < 600 && !wheel->doneButton->activeSelf(); ++i) engine::Runtime::Step(kFrame);
      wheel->spinStarted = false;
      spin();
      ++spins;
      state.ResumeTiming();
    }
    const long long before = engine::testing::benchAllocations;
    engine::Runtime::Step(kFrame);
    // The frame that stops the wheel starts the win (its log line, the count-up): not a moving one.
    if (wheel->scrollWheel->isSpinning()) {
      allocations += engine::testing::benchAllocations - before;
      ++frames;
    }
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["spins"] = static_cast<double>(spins);
  DailyPrizesConfig::ResetInstance();
  ZbPlayerSettings::ResetInstance();
  engine::Runtime::Reset();
}
BENCHMARK(BM_SpinWheelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
