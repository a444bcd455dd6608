#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "save/store/DurableWriter.h"

namespace {

// The store's final flush after files were saved in rotation (f0, f1, ..., f0, f1, ...): what is
// left grows with the number of files, not with the number of saves.
void BM_FinalFlushAfterSavesInRotation(benchmark::State& state) {
  const int files = static_cast<int>(state.range(0));
  const int rounds = static_cast<int>(state.range(1));
  const auto folder = std::filesystem::temp_directory_path() / ("tt-bench-writer-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::vector<uint8_t> content(200, 0x2A);
  DurableWriter writer;
  for (auto _ : state) {
    state.PauseTiming();
    for (int round = 0; round < rounds; ++round) {
      for (int file = 0; file < files; ++file) {
        const std::string name = "f" + std::to_string(file) + ".bytes";
        std::string error;
        if (!writer.Write((folder / name).string(), name, content, error)) state.SkipWithError(error.c_str());
      }
    }
    state.counters["queued"] = static_cast<double>(writer.queued());
    state.ResumeTiming();
    if (!writer.Flush()) state.SkipWithError("flush failed");
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_FinalFlushAfterSavesInRotation)
    ->Args({3, 10})
    ->Args({3, 1000})
    ->Args({12, 10})
    ->Args({12, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
