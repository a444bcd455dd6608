// Linked into every test executable beside test_data_dir.cpp: each test runs in a data folder of
// its own inside the process's, removed when it ends. A whole test program run in one process
// then starts every test from no saves, as ctest's one process per test does, and what one test
// (or its tear-down's last writes) saves never reaches the next.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace {

std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

class TestCaseDataDir : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    dataDir_ = Env("TT_DATA_DIR");
    xdg_ = Env("XDG_DATA_HOME");
    std::error_code ec;
    const std::filesystem::path root =
        dataDir_ && !dataDir_->empty() ? std::filesystem::path(*dataDir_) : std::filesystem::temp_directory_path(ec);
    std::string pattern = (root / "test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "Cannot make a data folder under %s\n", root.string().c_str());
      std::_Exit(1);
    }
    dir_ = pattern;
    ::setenv("TT_DATA_DIR", dir_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (std::filesystem::path(dir_) / "xdg").c_str(), 1);
  }
  void OnTestEnd(const testing::TestInfo&) override {
    Restore("TT_DATA_DIR", dataDir_);
    Restore("XDG_DATA_HOME", xdg_);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    dir_.clear();
  }

 private:
  std::optional<std::string> dataDir_;
  std::optional<std::string> xdg_;
  std::string dir_;
};

struct RegisterTestCaseDataDir {
  RegisterTestCaseDataDir() { testing::UnitTest::GetInstance()->listeners().Append(new TestCaseDataDir); }
};

const RegisterTestCaseDataDir registerTestCaseDataDir;

}  // namespace
