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
  engine::Random::SeedFromCommandLine();
  engine::Log::Info("Table tennis starting");
  const int exitCode = engine::MainLoop::Run(&RegisterGame);
  engine::Application::FlushStorage();  // every accepted save is on disk before the process ends
  return exitCode;
}
