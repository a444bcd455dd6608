#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/Seam.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "models/Module.h"
#include "physics/Module.h"
#include "services/backend/ZbServerConstants.h"
#include "shell/Module.h"
#include "tools/Module.h"
#include "tools/ToolCommands.h"

namespace {

// The game's registrations, lowest first, as the game makes them.
void RegisterAll() {
  RegisterModulesThroughShell();
  RegisterPhysicsModule();
  RegisterModelsModule();
  RegisterToolsModule();
  if (!engine::Resources::CheckRegistered()) throw engine::MissingAssetError("an asset cannot be read");
}

void PrintOptions(const std::vector<ToolCommands::Option>& options) {
  for (const ToolCommands::Option& option : options) {
    const std::string text =
        "--" + std::string(option.name) + (option.value.empty() ? "" : "=" + std::string(option.value));
    std::printf("    %-26s %.*s\n", text.c_str(), static_cast<int>(option.meaning.size()), option.meaning.data());
  }
}

void PrintTool(const ToolCommands::Tool& tool) {
  std::printf("  %.*s: %.*s\n", static_cast<int>(tool.name.size()), tool.name.data(),
              static_cast<int>(tool.summary.size()), tool.summary.data());
  PrintOptions(tool.options);
  if (tool.backend) PrintOptions(ToolCommands::Backend());
}

void PrintHelp() {
  std::printf(
      "Usage: tabletennis-tools <tool> [--option=value ...]\n"
      "       tabletennis-tools <tool> --help | --help | --version\n\n"
      "The table tennis game's developer tools. Each tool runs its tool scene headless, prints its\n"
      "report on standard output and its log on standard error. The exit status is 0 when the tool\n"
      "did its work, 1 when it failed and 2 for a bad command line or bad input.\n\nTools:\n");
  for (const ToolCommands::Tool& tool : ToolCommands::All()) PrintTool(tool);
  std::printf("\nOptions of every tool:\n");
  PrintOptions(ToolCommands::Common());
}

// One tool's help: its summary and options, and the options of every tool.
void PrintToolHelp(const ToolCommands::Tool& tool) {
  std::printf("Usage: tabletennis-tools %.*s [--option=value ...]\n\n", static_cast<int>(tool.name.size()),
              tool.name.data());
  PrintTool(tool);
  std::printf("\nOptions of every tool:\n");
  PrintOptions(ToolCommands::Common());
}

bool Known(const std::vector<ToolCommands::Option>& options, const std::string& name) {
  return std::any_of(options.begin(), options.end(), [&](const ToolCommands::Option& o) { return o.name == name; });
}

}  // namespace

namespace {

int RunTool(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "help") {
    PrintHelp();
    return argc < 2 ? 2 : 0;
  }
  if (std::string_view(argv[1]) == "--version") {
    if (argc > 2) {
      std::fprintf(stderr, "[error] --version takes nothing after it\n");
      return 2;
    }
    std::printf("tabletennis-tools %s\n", TT_VERSION);
    return 0;
  }
  const ToolCommands::Tool* tool = ToolCommands::Find(argv[1]);
  if (tool == nullptr) {
    std::string names;
    for (const ToolCommands::Tool& t : ToolCommands::All()) names += (names.empty() ? "" : ", ") + std::string(t.name);
    std::fprintf(stderr, "[error] Unknown tool '%s' (the tools are %s; --help lists them)\n", argv[1], names.c_str());
    return 2;
  }
  engine::CommandLine::Parse(argc - 1, argv + 1);
  // TOOL --help: that tool's help alone.
  if (engine::CommandLine::Option("help")) {
    if (!engine::CommandLine::Option("help")->empty()) {
      engine::Log::Error("--help takes no value");
      return 2;
    }
    PrintToolHelp(*tool);
    return 0;
  }
  for (const std::string& argument : engine::CommandLine::Arguments()) {
    engine::Log::Error("Unexpected argument '" + argument + "' (options are written --name=value)");
    return 2;
  }
  for (const std::string& name : engine::CommandLine::Names()) {
    if (!Known(tool->options, name) && !Known(ToolCommands::Common(), name) &&
        !(tool->backend && Known(ToolCommands::Backend(), name))) {
      engine::Log::Error("Unknown option --" + name + " of the tool " + std::string(tool->name) +
                         " (--help lists each tool's options)");
      return 2;
    }
  }
  const bool verbose = engine::CommandLine::Flag("verbose");
  engine::Log::SetEchoLevel(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  engine::CommandLine::Set("scene", std::string(tool->scene));
  engine::CommandLine::Set("headless", std::string());
  if (tool->backend) engine::CommandLine::Set("network-connected", std::string("1"));
  if (tool->endsOnItsOwn && !engine::CommandLine::Option("frames")) {
    engine::CommandLine::Set("frames", std::string("0"));
  }
  if (!engine::MainLoop::CheckOptions() || !engine::Random::SeedOptionValid() || !ZbServerConstants::UrlOptionValid()) {
    return 2;
  }
  engine::Random::SeedFromCommandLine();
  const int exitCode = engine::MainLoop::Run(&RegisterAll);
  // Tear-down mirrors start-up: the modules' registrations unregister, the last module's first.
  SeamRegistry::UnregisterAll();
  return exitCode;
}

}  // namespace

// The tool runs in one engine world, made first and destroyed last (after the saves are on disk).
int main(int argc, char** argv) {
  engine::World::Create();
  const int exitCode = RunTool(argc, argv);
  engine::World::Destroy();
  return exitCode;
}
