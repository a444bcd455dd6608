// Feeds arbitrary text to the reader of every registered asset type, through the loader: the
// text is the file of each registered asset name in a scratch assets folder (links to one file,
// parsed once per input). Each load gives the asset or null with an error line; nothing crashes
// or throws.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// A scratch assets folder whose every registered asset file is a link to one input file.
class ScratchAssets {
 public:
  ScratchAssets() : root_(std::filesystem::temp_directory_path() / ("tt-asset-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    names_ = engine::Resources::RegisteredAssetNames();
    if (names_.empty()) __builtin_trap();  // the registrations did not run
    for (const auto& name : names_) {
      const auto link = root_ / (name + ".json");
      std::filesystem::create_directories(link.parent_path());
      std::filesystem::create_symlink(input(), link);
    }
    engine::Resources::SetRoot(root_.string());
  }
  ~ScratchAssets() {
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }
  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

  std::filesystem::path input() const { return root_ / "input.data"; }
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::filesystem::path root_;
  std::vector<std::string> names_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);  // refused inputs log errors by design
  static ScratchAssets assets;
  {
    std::ofstream out(assets.input(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) __builtin_trap();
  }
  // Every name links to the input: the loader parses it once and reads each type from that.
  engine::Resources::KeepParsedFiles(true);
  for (const auto& name : assets.names()) {
    engine::LogCapture log;
    const auto asset = engine::Resources::LoadRegistered(name);
    if (!asset && log.Count(engine::LogLevel::Error) == 0) __builtin_trap();  // refused without a word
  }
  engine::Resources::UnloadAll();
  engine::Resources::KeepParsedFiles(false);
  return 0;
}
