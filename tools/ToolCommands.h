#pragma once

#include <string_view>
#include <vector>

// The subcommands of the developer tools program, `tabletennis-tools <tool> [--option=value ...]`:
// each runs its tool scene headless for a bounded time, prints its report on standard output and
// its log on standard error, and exits 0 when the tool did its work, 1 when it failed and 2 for a
// bad command line or bad input.
class ToolCommands {
 public:
  struct Option {
    std::string_view name;
    std::string_view value;  // empty for a switch
    std::string_view meaning;
  };
  struct Tool {
    std::string_view name;
    std::string_view scene;  // the tool scene it loads
    std::string_view summary;
    std::vector<Option> options;
    // Talks to the configured back end: --backend-url is taken, the network counts as there and
    // frames are unlimited (the tool paces them and has its own time limit).
    bool backend = false;
    // Ends on its own (within its own limit): frames are unlimited unless --frames is given.
    bool endsOnItsOwn = false;
  };

  // Every tool, in the order --help lists them.
  static const std::vector<Tool>& All();
  // Null for an unknown tool.
  static const Tool* Find(std::string_view name);
  // The options every tool takes (frames, seed, folders, verbose).
  static const std::vector<Option>& Common();
  // The options of the tools that talk to the back end.
  static const std::vector<Option>& Backend();
};
