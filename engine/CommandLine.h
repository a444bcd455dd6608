#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Options of the form --name=value or --name value, with an environment fallback.
class CommandLine {
 public:
  static void Parse(int argc, const char* const* argv);
  // The option's value from the command line, else from the environment variable env (if given).
  static std::optional<std::string> Option(std::string_view name, const char* env = nullptr);
  static bool Flag(std::string_view name);
  // The names of the options given on the command line, sorted.
  static std::vector<std::string> Names();
  // The arguments that are neither an option nor an option's value.
  static const std::vector<std::string>& Arguments();
  // Sets or clears an option (tests, and the game's own defaults).
  static void Set(std::string_view name, std::optional<std::string> value);
  static void Clear();
};

}  // namespace engine
