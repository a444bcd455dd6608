// One frame of the menu header with nothing changed: the coin, cash and diamond counters, the
// energy bar and the free gift's countdown, as their per-frame steps run in the game's menu scene.
// Against the 16.7 ms frame; counts heap allocations and label writes per frame, which should be
// none.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/testing/BenchAllocationCounter.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/EnergyControl.h"
#include "progression/economy/HeaderControl.h"
#include "progression/economy/PresentButton.h"
#include "progression/economy/TableTennisCoinController.h"
#include "save/records/PlayerModel.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "ui/Label.h"

namespace {

constexpr int64_t kNow = engine::WallClock::kUnixEpochTicks + 1'773'144'000LL * engine::WallClock::kTicksPerSecond;

void BM_HeaderFrameUnchanged(benchmark::State& state) {
  TempDataDir dir;
  engine::Runtime::Reset();
  ZbPlayerSettings::ResetInstance();
  MenuParameters::InitParameters(nullptr);
  GameScenes::Register();
  engine::WallClock::SetUtcTicks(kNow, 0);
  PlayerModel& model = ZbPlayerSettings::instance().Model();
  model.shownMainMenuTutorial = true;
  model.version = 1;
  model.coins = 1500;
  model.energy = 22.45f;
  model.lastTimeTookEnergy = kNow;
  // The gift is waiting, so its countdown runs.
  model.timeWhenLastCollectedFreeCoins = kNow;
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  const auto navigation = TableTennisMainNavigation::instance();
  navigation->SetHeader(TableTennisMainNavigation::HeaderType::CoinsCashEnergy);
  navigation->SetHeader(TableTennisMainNavigation::HeaderType::Diamonds);
  navigation->header->gameObject()->SetActive(true);
  for (int i = 0; i < 120; ++i) engine::Runtime::Step();

  std::vector<engine::Ref<engine::Component>> steps;
  std::vector<engine::Ref<ui::Label>> labels;
  for (const auto& entry : navigation->currencyControls) {
    steps.push_back(entry.control);
    labels.push_back(entry.control->coins);
  }
  steps.push_back(navigation->energyControl);
  labels.push_back(navigation->energyControl->energyValues);
  const auto gift = navigation->header->gameObject()->GetComponentInChildren<PresentButton>();
  steps.push_back(gift);
  labels.push_back(gift->coinText);
  std::vector<const char*> texts;
  for (const auto& label : labels) texts.push_back(label->text().data());

  long long allocations = 0;
  long long labelWrites = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    for (const auto& step : steps) step->Update();
    allocations += engine::testing::benchAllocations - before;
    for (size_t i = 0; i < labels.size(); ++i) {
      if (labels[i]->text().data() != texts[i]) {
        ++labelWrites;
        texts[i] = labels[i]->text().data();
      }
    }
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs"] = static_cast<double>(allocations) / frames;
  state.counters["labelWrites"] = static_cast<double>(labelWrites) / frames;
  state.counters["steps"] = static_cast<double>(steps.size());
  ZbPlayerSettings::ResetInstance();
  engine::Runtime::Reset();
  engine::WallClock::UseSystemClock();
}
BENCHMARK(BM_HeaderFrameUnchanged);

}  // namespace
