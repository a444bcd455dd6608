#include "app/GameScenes.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "save/ZbFileIO.h"

namespace {

// Registers the game's scenes (the splash scene first, so it loads first) and templates.
void RegisterGame() { GameScenes::Register(); }

}  // namespace

int main(int argc, char** argv) {
  engine::CommandLine::Parse(argc, argv);
  engine::Random::SeedFromCommandLine();
  engine::Log::Info("Table tennis starting");
  const int exitCode = engine::MainLoop::Run(&RegisterGame);
  ZbFileIO::instance().Flush();  // every accepted save is on disk before the process ends
  return exitCode;
}
