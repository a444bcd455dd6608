// Opening the currency-pack store on a tab of 500 packs: the first opening (its 500 rows built,
// each with the store's price) and a later one (the rows reused, the prices asked for again), with
// the heap allocations of a later opening, for 50 and 500 packs: what the rows add shows as the
// difference (the billing service's query and answers allocate once per opening). Each against
// the 16.7 ms frame; BM_StoreEmptyFrame is the reference of the same run. Run with
// --benchmark_repetitions=5 for the spread.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/BenchAllocations.h"
#include "engine/testing/TempDataDir.h"
#include "platform/InAppPurchase.h"
#include "platform/local/LocalInAppPurchase.h"
#include "platform/local/LocalStoreCatalogue.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/store/CurrencyPurchaseLayer.h"
#include "progression/store/CurrencyPurchaseTab.h"
#include "progression/store/PurchaseLayer.h"
#include "screens/UITabButton.h"
#include "screens/navigation/NavigationManager.h"

namespace {

constexpr int kPacks = 500;

struct Fixture {
  TempDataDir dir;
  engine::Ref<NavigationManager> navigation;
  engine::Ref<CurrencyPurchaseLayer> store;

  explicit Fixture(int packs = kPacks) {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    IInAppPurchaseInternals::SetInstance(std::make_shared<LocalInAppPurchase>((dir.path() / "store.json").string()));
    auto catalogue = std::make_shared<LocalStoreCatalogue>();
    auto asset = std::make_shared<InAppPurchase>();
    for (int i = 0; i < packs; ++i) {
      InAppPurchase::InAppObject pack;
      pack.productId = "coins_" + std::to_string(i);
      pack.getsCoins = 100 * (i + 1);
      pack.isConsumable = true;
      asset->inAppProducts.push_back(pack);
      catalogue->products.push_back({pack.productId, "€" + std::to_string(i) + ".99", "EUR", 990000});
    }
    LocalStoreCatalogue::SetInstance(catalogue);
    InAppPurchase::SetInstance(asset);
    asset->Init();
    navigation = engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    navigation->Push(engine::GameObject::Create("Menu"), true);
  }
  ~Fixture() {
    ZbPlayerSettings::ResetInstance();
    engine::Runtime::Reset();
  }
  // Shown, one frame for the tab's start and one for the store's answers.
  void Open() {
    store->Show(CurrencyType::coins, nullptr);
    engine::Runtime::Step();
    engine::Runtime::Step();
  }
};

void BM_OpenPackStoreFirst500(benchmark::State& state) {
  Fixture fixture;
  const engine::Ref<engine::GameObject> root = engine::GameObject::Create("Root");
  size_t rows = 0;
  for (auto _ : state) {
    fixture.store = CurrencyPurchaseLayer::Build(root, "CurrencyStore");
    fixture.Open();
    rows = fixture.store->tabController->tabs[0].layer->GetComponent<CurrencyPurchaseTab>()->rows.size();
    state.PauseTiming();
    fixture.store->GoBack();
    engine::Object::DestroyImmediate(fixture.store->purchaseLayer->gameObject());
    engine::Object::DestroyImmediate(fixture.store->gameObject());
    // The destroyed store is freed at the end of a frame: that frame is not the next opening's.
    engine::Runtime::Step();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenPackStoreFirst500)->Unit(benchmark::kMillisecond);

void BM_OpenPackStoreAgain(benchmark::State& state) {
  Fixture fixture(static_cast<int>(state.range(0)));
  fixture.store = CurrencyPurchaseLayer::Build(engine::GameObject::Create("Root"), "CurrencyStore");
  fixture.Open();
  fixture.store->GoBack();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    fixture.Open();
    allocations += engine::testing::benchAllocations - before;
    state.PauseTiming();
    fixture.store->GoBack();
    state.ResumeTiming();
  }
  state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OpenPackStoreAgain)->Arg(50)->Arg(kPacks)->Unit(benchmark::kMillisecond);

// The reference: a frame of an empty engine.
void BM_StoreEmptyFrame(benchmark::State& state) {
  engine::Runtime::Reset();
  for (auto _ : state) engine::Runtime::Step();
}
BENCHMARK(BM_StoreEmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
