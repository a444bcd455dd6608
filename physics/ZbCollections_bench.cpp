// The engine's collections against std::vector in the same run, on the broad phase's own
// element (an axis item, 56 bytes) and list sizes of a table (16 balls and cushions) up to a
// large world: refilling after Clear (AddLast, Add), removing an element and putting it back,
// and sorting a nearly ordered list (the engine's insertion sort against std::sort). Heap
// allocations per iteration are counted once the lists have grown.

#include <algorithm>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/testing/BenchAllocationCounter.h"
#include "physics/SweepBroadPhase.h"
#include "physics/ZbBetterList.h"
#include "physics/ZbLinkedList.h"

namespace {

using ZbPhysics::SweepBroadPhase;
using ZbPhysics::ZbBetterList;
using ZbPhysics::ZbLinkedList;
using Item = SweepBroadPhase::AxisItem;

// Items whose left edges rise by 1 with a little noise: nearly in order, as the sweep's list is
// from one step to the next.
std::vector<Item> NearlyOrdered(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> jitter(-1.5f, 1.5f);
  std::vector<Item> items(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float x = static_cast<float>(i) + jitter(rng);
    items[static_cast<size_t>(i)].bounds =
        ZbPhysics::AABBBounds(engine::Vector2(x, 0), engine::Vector2(x + 0.06f, 0.06f));
  }
  return items;
}

bool Less(const Item& a, const Item& b) { return a.bounds.bottomLeftBound.x < b.bounds.bottomLeftBound.x; }

void Report(benchmark::State& state, long long allocations) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LinkedListClearAndAddLast(benchmark::State& state) {
  const std::vector<Item> items = NearlyOrdered(static_cast<int>(state.range(0)), 1);
  ZbLinkedList<Item> list;
  for (const Item& i : items) list.AddLast(i);
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    list.Clear();
    for (const Item& i : items) list.AddLast(i);
    benchmark::DoNotOptimize(list.Last());
  }
  Report(state, engine::testing::benchAllocations - before);
}

void BM_BetterListClearAndAdd(benchmark::State& state) {
  const std::vector<Item> items = NearlyOrdered(static_cast<int>(state.range(0)), 1);
  ZbBetterList<Item> list;
  for (const Item& i : items) list.Add(i);
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    list.Clear();
    for (const Item& i : items) list.Add(i);
    benchmark::DoNotOptimize(list[list.Count() - 1]);
  }
  Report(state, engine::testing::benchAllocations - before);
}

void BM_VectorClearAndPushBack(benchmark::State& state) {
  const std::vector<Item> items = NearlyOrdered(static_cast<int>(state.range(0)), 1);
  std::vector<Item> list;
  list.reserve(items.size());
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    list.clear();
    for (const Item& i : items) list.push_back(i);
    benchmark::DoNotOptimize(list.back());
  }
  Report(state, engine::testing::benchAllocations - before);
}

// Removing one element in the middle and appending it again (a body leaving and joining).
struct Tagged {
  int id = 0;
  Item item;
  bool operator==(const Tagged& o) const { return id == o.id; }
};

void BM_BetterListRemove(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZbBetterList<Tagged> list;
  for (int i = 0; i < n; ++i) list.Add({i, {}});
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    const Tagged victim = list[n / 2];
    list.Remove(victim);
    list.Add(victim);
    benchmark::DoNotOptimize(list[0]);
  }
  Report(state, engine::testing::benchAllocations - before);
}

void BM_VectorRemove(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<Tagged> list;
  list.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) list.push_back({i, {}});
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    const Tagged victim = list[static_cast<size_t>(n / 2)];
    list.erase(std::find(list.begin(), list.end(), victim));
    list.push_back(victim);
    benchmark::DoNotOptimize(list[0]);
  }
  Report(state, engine::testing::benchAllocations - before);
}

void BM_LinkedListRemove(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZbLinkedList<Tagged> list;
  for (int i = 0; i < n; ++i) list.AddLast({i, {}});
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    auto* node = list.First();
    for (int i = 0; i < n / 2; ++i) node = node->Next;
    const Tagged victim = node->Value;
    list.Remove(node);
    list.AddLast(victim);
    benchmark::DoNotOptimize(list.Last());
  }
  Report(state, engine::testing::benchAllocations - before);
}

// Removing the element in the middle with its place at hand (a node, an index) and appending
// it again: the operation itself, without the search above. The middle of the list moves on to
// the next node each time, as the removed one goes to the end.
void BM_LinkedListRemoveAtHand(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ZbLinkedList<Tagged> list;
  for (int i = 0; i < n; ++i) list.AddLast({i, {}});
  auto* middle = list.First();
  for (int i = 0; i < n / 2; ++i) middle = middle->Next;
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    auto* next = middle->Next;
    const Tagged victim = middle->Value;
    list.Remove(middle);
    list.AddLast(victim);
    middle = next;
    benchmark::DoNotOptimize(list.Last());
  }
  Report(state, engine::testing::benchAllocations - before);
}

void BM_VectorRemoveAtHand(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<Tagged> list;
  list.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) list.push_back({i, {}});
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    const auto at = list.begin() + n / 2;
    const Tagged victim = *at;
    list.erase(at);
    list.push_back(victim);
    benchmark::DoNotOptimize(list[0]);
  }
  Report(state, engine::testing::benchAllocations - before);
}

// A step's re-sort: the values are written afresh (nearly in order) and sorted.
void BM_LinkedListInsertionSort(benchmark::State& state) {
  const std::vector<Item> items = NearlyOrdered(static_cast<int>(state.range(0)), 2);
  ZbLinkedList<Item> list;
  for (const Item& i : items) list.AddLast(i);
  SweepBroadPhase::XAxisComparer comparer;
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    auto* node = list.First();
    for (const Item& i : items) {
      node->Value = i;
      node = node->Next;
    }
    list.InsertionSort(comparer);
    benchmark::DoNotOptimize(list.First()->Value);
  }
  Report(state, engine::testing::benchAllocations - before);
}

void BM_VectorStdSort(benchmark::State& state) {
  const std::vector<Item> items = NearlyOrdered(static_cast<int>(state.range(0)), 2);
  std::vector<Item> list = items;
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    std::copy(items.begin(), items.end(), list.begin());
    std::sort(list.begin(), list.end(), Less);
    benchmark::DoNotOptimize(list.front());
  }
  Report(state, engine::testing::benchAllocations - before);
}

#define COLLECTION_SIZES Arg(16)->Arg(64)->Arg(1024)
BENCHMARK(BM_LinkedListClearAndAddLast)->COLLECTION_SIZES;
BENCHMARK(BM_BetterListClearAndAdd)->COLLECTION_SIZES;
BENCHMARK(BM_VectorClearAndPushBack)->COLLECTION_SIZES;
BENCHMARK(BM_BetterListRemove)->COLLECTION_SIZES;
BENCHMARK(BM_LinkedListRemove)->COLLECTION_SIZES;
BENCHMARK(BM_VectorRemove)->COLLECTION_SIZES;
BENCHMARK(BM_LinkedListRemoveAtHand)->COLLECTION_SIZES;
BENCHMARK(BM_VectorRemoveAtHand)->COLLECTION_SIZES;
BENCHMARK(BM_LinkedListInsertionSort)->COLLECTION_SIZES;
BENCHMARK(BM_VectorStdSort)->COLLECTION_SIZES;

}  // namespace
