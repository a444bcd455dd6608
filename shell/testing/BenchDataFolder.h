#pragma once

#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/CommandLine.h"
#include "save/store/ZbFileIO.h"

namespace shell_testing {

// Processor time of the calling thread, in microseconds.
inline double CpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) * 1e-3;
}

// A data folder of its own for a benchmark run (named after the run and the process), removed at
// the end with every save flushed first.
class BenchDataFolder {
 public:
  explicit BenchDataFolder(const std::string& name)
      : folder_(std::filesystem::temp_directory_path() / ("tt-bench-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    engine::CommandLine::Set("data-dir", folder_.string());
  }
  ~BenchDataFolder() {
    ZbFileIO::instance().Flush();
    engine::CommandLine::Set("data-dir", std::nullopt);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  BenchDataFolder(const BenchDataFolder&) = delete;
  BenchDataFolder& operator=(const BenchDataFolder&) = delete;

 private:
  std::filesystem::path folder_;
};

}  // namespace shell_testing
