// Linked into every test, benchmark and fuzz executable: each process gets a data folder of its
// own, so programs that save files never see each other's (even when ctest runs them in
// parallel) nor the player's own saves in the home folder. TT_DATA_DIR, when set, is where the
// folder goes; XDG_DATA_HOME points into it as well, so code that looks past TT_DATA_DIR still
// lands inside. A program that does not point the back end at a stand-in of its own sends to the
// discard port, which no test's server can be given, instead of the shipped address.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class TestDataDir {
 public:
  TestDataDir() {
    std::error_code ec;
    const char* base = std::getenv("TT_DATA_DIR");
    std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path(ec);
    std::filesystem::create_directories(root, ec);
    std::string pattern = (root / "run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      // Without a folder of its own the program would fall back to the player's saves.
      std::fprintf(stderr, "Cannot make a data folder under %s\n", root.string().c_str());
      std::_Exit(1);
    }
    dir_ = pattern;
    ::setenv("TT_DATA_DIR", dir_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (std::filesystem::path(dir_) / "xdg").c_str(), 1);
  }
  ~TestDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TestDataDir(const TestDataDir&) = delete;
  TestDataDir& operator=(const TestDataDir&) = delete;

 private:
  std::string dir_;
};

const TestDataDir testDataDir;

struct TestBackendAddress {
  TestBackendAddress() { ::setenv("TT_BACKEND_URL", "http://127.0.0.1:9/", 0); }
};

const TestBackendAddress testBackendAddress;

}  // namespace
