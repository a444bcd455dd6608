#include "core/Module.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "match/Module.h"
#include "multiplayer/Module.h"
#include "platform/Module.h"
#include "presentation/Module.h"
#include "progression/Module.h"
#include "save/DataFolderLock.h"
#include "save/Module.h"
#include "services/Module.h"
#include "shell/Module.h"

namespace {

// Every module registers what it owns, lowest first (the shell last, with the game's scenes).
void RegisterGame() {
  RegisterCoreModule();
  RegisterPlatformModule();
  RegisterSaveModule();
  RegisterServicesModule();
  RegisterMultiplayerModule();
  RegisterProgressionModule();
  RegisterMatchModule();
  RegisterPresentationModule();
  RegisterShellModule();
}

}  // namespace

int main(int argc, char** argv) {
  engine::CommandLine::Parse(argc, argv);
  if (!engine::MainLoop::CheckOptions()) return 2;  // before the data folder is used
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
