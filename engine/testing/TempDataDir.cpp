#include "engine/testing/TempDataDir.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

#include "engine/Application.h"
#include "engine/CommandLine.h"

TempDataDir::TempDataDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("tt-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::error_code error;
  std::filesystem::remove_all(path_, error);
  std::filesystem::create_directories(path_);
  previous_ = engine::CommandLine::Option("data-dir");
  engine::CommandLine::Set("data-dir", path_.string());
}

TempDataDir::~TempDataDir() {
  engine::Application::FlushStorage();
  engine::CommandLine::Set("data-dir", previous_);
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

const std::filesystem::path& TempDataDir::path() const {
  engine::Application::FlushStorage();
  return path_;
}
