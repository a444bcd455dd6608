// Feeds arbitrary command lines (one argument a line, the program name first) to the option
// parser and to the readers of the options the engine uses: nothing crashes, the last
// `--name=value` of a name wins, and every parsed option is a flag too.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);  // refused inputs log errors by design
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words{"game"};
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // An argument is a C string: it ends at a NUL.
    const std::string_view word = text.substr(start, end - start);
    words.emplace_back(word.substr(0, word.find('\0')));
    start = end + 1;
  }
  std::vector<const char*> argv;
  for (const auto& w : words) argv.push_back(w.c_str());

  engine::CommandLine::Clear();
  engine::CommandLine::Parse(static_cast<int>(argv.size()), argv.data());

  // An argument "--name=value" after which no argument names the option again gives that value.
  std::map<std::string, std::string, std::less<>> last;
  for (const auto& w : words) {
    std::string_view arg = w;
    if (arg.substr(0, 2) != "--") continue;
    arg.remove_prefix(2);
    const auto eq = arg.find('=');
    const std::string name(arg.substr(0, eq));
    if (eq == std::string_view::npos) {
      last.erase(name);
    } else {
      last[name] = std::string(arg.substr(eq + 1));
    }
    if (!engine::CommandLine::Flag(name)) __builtin_trap();
    if (!engine::CommandLine::Option(name)) __builtin_trap();
  }
  for (const auto& [name, value] : last) {
    if (engine::CommandLine::Option(name) != value) __builtin_trap();
  }

  for (const char* name : {"frames", "fps", "scene", "data-dir", "assets-dir", "seed"}) {
    (void)engine::CommandLine::Option(name);
    (void)engine::CommandLine::Flag(name);
  }
  engine::Random::SeedFromCommandLine();
  engine::CommandLine::Clear();
  return 0;
}
