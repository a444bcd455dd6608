// Opening the item shop on a grid page of 500 items: the first opening (its 500 tiles built, each
// priced) and a later one (the tiles reused and filled again), with the heap allocations of a
// later opening, for 50 and 500 items, so that what the tiles add shows as the difference. Each
// against the 16.7 ms frame; BM_GridShopEmptyFrame is the reference of the same run. Run with
// --benchmark_repetitions=5 for the spread.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/BenchAllocations.h"
#include "engine/testing/TempDataDir.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/store/ShopControlLayer.h"
#include "progression/store/ShopLayer.h"
#include "progression/store/StoreItemsConfig.h"
#include "screens/UITabButton.h"
#include "screens/navigation/NavigationManager.h"

namespace {

constexpr int kItems = 500;

struct Fixture {
  TempDataDir dir;
  engine::Ref<NavigationManager> navigation;
  engine::Ref<ShopLayer> shop;

  explicit Fixture(int items = kItems) {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    auto catalogue = std::make_shared<StoreItemsConfig>();
    catalogue->stockpilableItems = {StoreItemsConfig::ItemType::Food};
    for (int i = 0; i < items; ++i) {
      StoreItemsConfig::StoreItem item;
      item.name = "Food " + std::to_string(i);
      item.previewSpriteName = "food-" + std::to_string(i);
      item.type = StoreItemsConfig::ItemType::Food;
      item.cost = 5 + i;
      item.currency = i % 2 == 0 ? CurrencyType::coins : CurrencyType::zbdollars;
      catalogue->storeItems.push_back(item);
    }
    StoreItemsConfig::SetInstance(catalogue);
    navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    navigation->Push(engine::GameObject::Create("Menu"), true);
  }
  ~Fixture() {
    StoreItemsConfig::ResetInstance();
    ZbPlayerSettings::ResetInstance();
    engine::Runtime::Reset();
  }
  // Pushed on its Food page, one frame for the page to show and one for its alignment.
  void Open() {
    for (const ShopLayer::PageTab& page : shop->pages) {
      if (page.itemType == StoreItemsConfig::ItemType::Food) shop->mTabController->activeTab = page.button;
    }
    navigation->Push(shop->gameObject(), true);
    engine::Runtime::Step();
    engine::Runtime::Step();
  }
  void Close() { navigation->Pop(false, true); }
  size_t Tiles() const {
    for (const ShopLayer::PageTab& page : shop->pages) {
      if (page.itemType == StoreItemsConfig::ItemType::Food) return page.page->shopItems.size();
    }
    return 0;
  }
};

void BM_OpenGridShopFirst500(benchmark::State& state) {
  Fixture fixture;
  const engine::Ref<engine::GameObject> root = engine::GameObject::Create("Root");
  size_t tiles = 0;
  for (auto _ : state) {
    fixture.shop = ShopLayer::Build(root, "ItemShop");
    fixture.Open();
    tiles = fixture.Tiles();
    state.PauseTiming();
    fixture.Close();
    engine::Object::DestroyImmediate(fixture.shop->gameObject());
    // The destroyed shop is freed at the end of a frame: that frame is not the next opening's.
    engine::Runtime::Step();
    state.ResumeTiming();
  }
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_OpenGridShopFirst500)->Unit(benchmark::kMillisecond);

void BM_OpenGridShopAgain(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  fixture.shop = ShopLayer::Build(engine::GameObject::Create("Root"), "ItemShop");
  fixture.Open();
  fixture.Close();
  long long allocations = 0;
  size_t tiles = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    fixture.Open();
    allocations += engine::testing::benchAllocations - before;
    tiles = fixture.Tiles();
    state.PauseTiming();
    fixture.Close();
    state.ResumeTiming();
  }
  state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_OpenGridShopAgain)->Arg(50)->Arg(kItems)->Unit(benchmark::kMillisecond);

// The reference: a frame of an empty engine.
void BM_GridShopEmptyFrame(benchmark::State& state) {
  engine::Runtime::Reset();
  for (auto _ : state) engine::Runtime::Step();
}
BENCHMARK(BM_GridShopEmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
