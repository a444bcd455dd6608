// What the header and the profile screens read every frame: the energy with its regeneration and
// the mood with its loss, against reading the stored numbers; and the gear's normalised visual
// speed that 10 shop buttons ask for over a 500-item catalogue, against one plain walk over the
// same items. Counts heap allocations and file writes per call, which should be none.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/WallClock.h"
#include "engine/testing/BenchAllocations.h"
#include "engine/testing/TempDataDir.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerMood.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/EnergyManager.h"
#include "progression/store/StoreItemsConfig.h"
#include "progression/testing/CountingFileStore.h"
#include "save/records/PlayerModel.h"

namespace {

constexpr int64_t kNow = engine::WallClock::kUnixEpochTicks + 1'773'144'000LL * engine::WallClock::kTicksPerSecond;

// A fresh engine over a store in memory, the player at 20 energy 45 s ago and mood 0.5 a day old.
struct Player {
  Player() {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    engine::Services::Put<ZbFileIO>(store);
    EnergyControlConfig::SetInstance(std::make_shared<EnergyControlConfig>());
    engine::WallClock::SetUtcTicks(kNow, 0);
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    model.energy = 20.0f;
    model.lastTimeTookEnergy = kNow - 45 * engine::WallClock::kTicksPerSecond;
    model.mood = 0.5f;
    model.lastTimeMoodBoost = kNow - 86400LL * engine::WallClock::kTicksPerSecond / 2;
    writesBefore = store->WritesOf(ZbPlayerSettings::PlayerFilename);
  }
  ~Player() {
    ZbPlayerSettings::ResetInstance();
    engine::Runtime::Reset();
    engine::WallClock::UseSystemClock();
  }
  void Report(benchmark::State& state, long long allocations) const {
    const auto calls = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocations) / calls;
    state.counters["writes"] = store->WritesOf(ZbPlayerSettings::PlayerFilename) - writesBefore;
  }

  TempDataDir dir;
  std::shared_ptr<CountingFileStore> store = std::make_shared<CountingFileStore>();
  int writesBefore = 0;
};

void BM_GetCurrentEnergyValue(benchmark::State& state) {
  Player player;
  EnergyManager::instance();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    benchmark::DoNotOptimize(EnergyManager::instance()->GetCurrentEnergyValue());
    allocations += engine::testing::benchAllocations - before;
  }
  player.Report(state, allocations);
}
BENCHMARK(BM_GetCurrentEnergyValue);

void BM_GetMood(benchmark::State& state) {
  Player player;
  const PlayerMood* mood = ZbPlayerSettings::instance().statsManager()->playerMood();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    benchmark::DoNotOptimize(mood->GetMood());
    allocations += engine::testing::benchAllocations - before;
  }
  player.Report(state, allocations);
}
BENCHMARK(BM_GetMood);

// The reference of both: the stored numbers read through the accessor.
void BM_ReadStoredEnergyAndMood(benchmark::State& state) {
  Player player;
  for (auto _ : state) {
    const PlayerModel& model = ZbPlayerSettings::instance().Model();
    benchmark::DoNotOptimize(model.energy + model.mood);
  }
}
BENCHMARK(BM_ReadStoredEnergyAndMood);

std::shared_ptr<StoreItemsConfig> Catalogue(int items) {
  auto config = std::make_shared<StoreItemsConfig>();
  for (int i = 0; i < items; ++i) {
    StoreItemsConfig::StoreItem item;
    item.previewSpriteName = "item" + std::to_string(i);
    item.type = i % 2 == 0 ? StoreItemsConfig::ItemType::Racket : StoreItemsConfig::ItemType::Shoe;
    item.topspinMult = 1.0f + 0.001f * static_cast<float>(i);
    item.moveSpeed = {2.0f, 3.0f + 0.001f * static_cast<float>(i)};
    item.shotsToMinSpeed = 8;
    config->storeItems.push_back(item);
  }
  return config;
}

constexpr int kItems = 500;
constexpr int kButtons = 10;

void BM_NormalizedVisualSpeedOfTenButtons(benchmark::State& state) {
  engine::Runtime::Reset();
  StoreItemsConfig::SetInstance(Catalogue(kItems));
  const auto config = StoreItemsConfig::instance();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    float sum = 0.0f;
    for (int b = 0; b < kButtons; ++b) sum += config->storeItems[static_cast<size_t>(b * 37)].NormalizedVisualSpeed();
    benchmark::DoNotOptimize(sum);
    allocations += engine::testing::benchAllocations - before;
  }
  state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  engine::Runtime::Reset();
}
BENCHMARK(BM_NormalizedVisualSpeedOfTenButtons);

// The reference: one plain walk over the same items for the lowest and highest visual speed.
void BM_PlainWalkOverTheCatalogue(benchmark::State& state) {
  const auto config = Catalogue(kItems);
  for (auto _ : state) {
    float low = 1e30f;
    float high = -1e30f;
    for (const auto& item : config->storeItems) {
      const float speed = item.VisualSpeed();
      low = speed < low ? speed : low;
      high = speed > high ? speed : high;
    }
    benchmark::DoNotOptimize(low + high);
  }
}
BENCHMARK(BM_PlainWalkOverTheCatalogue);

}  // namespace
