#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/Module.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "match/Module.h"
#include "matchscene/Module.h"
#include "multiplayer/Module.h"
#include "platform/Module.h"
#include "presentation/Module.h"
#include "progression/Module.h"
#include "save/Module.h"
#include "save/store/DataFolderLock.h"
#include "screens/Module.h"
#include "services/Module.h"
#include "shell/FirstStartTutorial.h"
#include "shell/HeadlessMatch.h"
#include "shell/Module.h"
#include "social/Module.h"

namespace {

// Every module registers what it owns, lowest first (the shell last, with the game's scenes).
void RegisterGame() {
  RegisterCoreModule();
  RegisterPlatformModule();
  RegisterScreensModule();
  RegisterSaveModule();
  RegisterMatchModule();
  RegisterServicesModule();
  RegisterMultiplayerModule();
  RegisterProgressionModule();
  RegisterSocialModule();
  RegisterPresentationModule();
  RegisterMatchsceneModule();
  RegisterShellModule();
}

// Every option the game reads; anything else is refused before the game starts.
constexpr std::array<std::string_view, 18> kOptions = {
    "frames",    "fps",        "scene",          "data-dir", "assets-dir", "seed",  "backend-url", "network-connected",
    "pause-key", "autopilot",  "keyboard-moves", "match",    "points",     "games", "opponent",    "racket",
    "drill",     "room-server"};
constexpr std::array<std::string_view, 5> kMatchOptions = {"points", "games", "opponent", "racket", "drill"};

bool OptionsKnown() {
  std::string known;
  for (std::string_view name : kOptions) known += (known.empty() ? "--" : ", --") + std::string(name);
  for (const std::string& argument : engine::CommandLine::Arguments()) {
    engine::Log::Error("Unexpected argument '" + argument + "' (options are written --name=value: " + known + ")");
    return false;
  }
  for (const std::string& name : engine::CommandLine::Names()) {
    if (std::find(kOptions.begin(), kOptions.end(), name) == kOptions.end()) {
      engine::Log::Error("Unknown option --" + name + " (the game takes " + known + ")");
      return false;
    }
    const bool matchOption = std::find(kMatchOptions.begin(), kMatchOptions.end(), name) != kMatchOptions.end();
    if (matchOption && !HeadlessMatch::Requested()) {
      engine::Log::Error("--" + name + " is an option of the headless match: add --match");
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  engine::CommandLine::Parse(argc, argv);
  // Options are checked before the data folder is used.
  if (!OptionsKnown() || !engine::MainLoop::CheckOptions()) return 2;
  if (HeadlessMatch::Requested() && !HeadlessMatch::Prepare()) return 2;
  FirstStartTutorial::PrepareRun();
  // One game per data folder; a second one stops before it writes anything.
  if (!DataFolderLock::TakeForGame()) return 1;
  engine::Random::SeedFromCommandLine();
  engine::Log::Info("Table tennis starting");
  const int exitCode = engine::MainLoop::Run(&RegisterGame);
  // Every accepted save is on disk before the process ends; a run whose saves are lost fails.
  if (!engine::Application::FlushStorage()) {
    engine::Log::Error("The last saves could not be written to " + engine::Application::persistentDataPath());
    return exitCode != 0 ? exitCode : 1;
  }
  return exitCode;
}
