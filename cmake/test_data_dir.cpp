// Linked into every test executable: each test process gets a data folder of its own, so
// tests that save files never see each other's, even when ctest runs them in parallel. A test
// that does not point the back end at a stand-in of its own sends to the discard port, which no
// test's server can be given, instead of the shipped address.
#include <unistd.h>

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
    if (::mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    ::setenv("TT_DATA_DIR", dir_.c_str(), 1);
  }
  ~TestDataDir() {
    if (dir_.empty()) return;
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
