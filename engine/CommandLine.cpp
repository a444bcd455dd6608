/*
 * Keeps the parsed options in one sorted map and the other arguments in a list, both shared by the
 * whole process and made on first use. Parse adds to what is there, so a later value replaces an
 * earlier one, whether it came from Parse or Set. Clear empties both.
 */
#include "engine/CommandLine.h"

#include <cstdlib>
#include <map>

namespace engine {
namespace {

std::map<std::string, std::string, std::less<>>& Options() {
  static std::map<std::string, std::string, std::less<>> options;
  return options;
}

std::vector<std::string>& Plain() {
  static std::vector<std::string> arguments;
  return arguments;
}

}  // namespace

void CommandLine::Parse(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.substr(0, 2) != "--") {
      Plain().emplace_back(arg);
      continue;
    }
    arg.remove_prefix(2);
    auto eq = arg.find('=');
    // Only the first '=' splits, so "--a=b=c" gives a the value "b=c".
    if (eq != std::string_view::npos) {
      Options()[std::string(arg.substr(0, eq))] = std::string(arg.substr(eq + 1));
    } else if (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--") {
      // The increment consumes the value, which would otherwise also land among the plain
      // arguments. A value that itself starts with "--" has to be given with '='.
      Options()[std::string(arg)] = argv[++i];
    } else {
      // Stored with empty text so that Flag finds it; Option then returns an empty string and does
      // not look at the environment.
      Options()[std::string(arg)] = "";
    }
  }
}

std::optional<std::string> CommandLine::Option(std::string_view name, const char* env) {
  auto it = Options().find(name);
  if (it != Options().end()) return it->second;
  if (env != nullptr) {
    if (const char* value = std::getenv(env)) return std::string(value);
  }
  return std::nullopt;
}

bool CommandLine::Flag(std::string_view name) { return Options().find(name) != Options().end(); }

void CommandLine::Set(std::string_view name, std::optional<std::string> value) {
  if (value) {
    Options()[std::string(name)] = *value;
  } else if (auto it = Options().find(name); it != Options().end()) {
    Options().erase(it);
  }
}

std::vector<std::string> CommandLine::Names() {
  std::vector<std::string> names;
  names.reserve(Options().size());
  for (const auto& [name, value] : Options()) names.push_back(name);
  return names;
}

const std::vector<std::string>& CommandLine::Arguments() { return Plain(); }

void CommandLine::Clear() {
  Options().clear();
  Plain().clear();
}

}  // namespace engine
