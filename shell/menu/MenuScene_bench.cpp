#include <benchmark/benchmark.h>

#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"

namespace {

// One frame of the game's main menu (shown, its hand swinging, its labels refreshed), against
// the 16.7 ms frame budget.
void BM_MainMenuFrame(benchmark::State& state) {
  TempDataDir dir;
  engine::Runtime::Reset();
  ZbPlayerSettings::ResetInstance();
  MenuParameters::InitParameters(nullptr);
  GameScenes::Register();
  ZbPlayerSettings::instance().Model().shownMainMenuTutorial = true;
  ZbPlayerSettings::instance().Model().version = 1;
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  for (int i = 0; i < 30; ++i) engine::Runtime::Step();
  for (auto _ : state) engine::Runtime::Step();
  ZbPlayerSettings::ResetInstance();
  engine::Runtime::Reset();
}
BENCHMARK(BM_MainMenuFrame);

// The reference: a frame of an empty engine.
void BM_EmptyFrame(benchmark::State& state) {
  engine::Runtime::Reset();
  for (auto _ : state) engine::Runtime::Step();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
