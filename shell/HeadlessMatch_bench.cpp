// Whole headless matches as fast as the machine plays them: match seconds per processor second,
// rallies and strokes per second, and the frames that hold a stroke against the 16.7 ms frame.
// The processor time is read once per match (the thread clock is a system call, as dear as a
// quiet frame); single frames are timed by the steady clock, which costs next to nothing.

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/CommandLine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "match/setup/MatchParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "save/store/ZbFileIO.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"
#include "shell/testing/BenchDataFolder.h"

namespace {

constexpr double kFrameMicros = 1e6 / 60.0;

using shell_testing::BenchDataFolder;
using shell_testing::CpuMicros;

double At(const std::vector<double>& sorted, double share) {
  return sorted.empty() ? 0.0 : sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * sorted.size()))];
}

// One match to 11 per iteration against the ladder entry of the argument, a new seed each time,
// the matches back to back in one run.
void BM_WholeMatch(benchmark::State& state) {
  BenchDataFolder folder("match");
  engine::CommandLine::Set("match", std::string());
  engine::CommandLine::Set("autopilot", std::string("1"));
  engine::CommandLine::Set("opponent", std::to_string(state.range(0)));
  double matchSeconds = 0, cpuMicros = 0;
  long rallies = 0, strokes = 0;
  std::vector<double> strokeFrames, otherFrames;
  strokeFrames.reserve(1 << 16);
  otherFrames.reserve(1 << 19);
  int seed = 1;
  // Matches back to back in one run, as a player plays them: the assets stay loaded.
  engine::Runtime::Reset();
  ZbPlayerSettings::ResetInstance();
  MatchParameters::InitParameters(nullptr);
  HeadlessMatch::Register();
  for (auto _ : state) {
    engine::Random::InitState(seed++);
    engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
    engine::Ref<MatchReport> report = engine::Object::FindObjectOfType<MatchReport>();
    if (!report) {
      state.SkipWithError("the headless match did not start");
      return;
    }
    report->quitWhenDone = false;
    // Match time is the player's clock: slow motion does not shorten it.
    const double start = engine::Time::unscaledTime();
    const double cpuStart = CpuMicros();
    for (int frame = 0; frame < 60 * 3600 && !report->finished; ++frame) {
      const int before = report->strokes + report->rallies;
      const auto t0 = std::chrono::steady_clock::now();
      engine::Runtime::Step();
      const double spent = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      (report->strokes + report->rallies != before ? strokeFrames : otherFrames).push_back(spent);
    }
    cpuMicros += CpuMicros() - cpuStart;
    if (!report->finished) state.SkipWithError("a match did not end within an hour of match time");
    matchSeconds += engine::Time::unscaledTime() - start;
    rallies += report->rallies;
    strokes += report->strokes;
  }
  engine::Runtime::Reset();
  std::sort(strokeFrames.begin(), strokeFrames.end());
  std::sort(otherFrames.begin(), otherFrames.end());
  const double cpuSeconds = cpuMicros * 1e-6;
  state.counters["match_s_per_cpu_s"] = cpuSeconds > 0 ? matchSeconds / cpuSeconds : 0;
  state.counters["rallies_per_s"] = cpuSeconds > 0 ? rallies / cpuSeconds : 0;
  state.counters["strokes_per_s"] = cpuSeconds > 0 ? strokes / cpuSeconds : 0;
  state.counters["stroke_frame_median_of_frame"] = At(strokeFrames, 0.5) / kFrameMicros;
  state.counters["stroke_frame_worst_of_frame"] = (strokeFrames.empty() ? 0 : strokeFrames.back()) / kFrameMicros;
  state.counters["other_frame_median_of_frame"] = At(otherFrames, 0.5) / kFrameMicros;
  state.counters["other_frame_p99_of_frame"] = At(otherFrames, 0.99) / kFrameMicros;
}
BENCHMARK(BM_WholeMatch)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
