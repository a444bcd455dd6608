#include <vector>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace {

class Spinner : public engine::Component {
 public:
  void Update() override { transform()->Rotate({0.0f, 1.0f, 0.0f}); }
};

class Waiter : public engine::Component {
 public:
  void Start() override { StartCoroutine(Loop()); }
  engine::Routine Loop() {
    for (;;) {
      co_await engine::NextFrame{};
      ++ticks;
    }
  }
  int ticks = 0;
};

// One frame over n objects, each with an updating component and a routine, half of them children.
void BM_FrameStep(benchmark::State& state) {
  engine::Runtime::Reset();
  const int n = static_cast<int>(state.range(0));
  engine::Ref<engine::Transform> parent;
  for (int i = 0; i < n; ++i) {
    auto go = engine::GameObject::Create("o", i % 2 == 1 ? parent : engine::Ref<engine::Transform>());
    go->AddComponent<Spinner>();
    go->AddComponent<Waiter>();
    if (i % 2 == 0) parent = go->transform();
  }
  engine::Runtime::Step();
  for (auto _ : state) engine::Runtime::Step();
  state.SetItemsProcessed(state.iterations() * n);
  engine::Runtime::Reset();
}
BENCHMARK(BM_FrameStep)->Arg(100)->Arg(1000);

// The reference of a frame: a plain loop over the same components doing the same work (the
// update, and the routine's step as a call).
void BM_FramePlainLoop(benchmark::State& state) {
  engine::Runtime::Reset();
  const int n = static_cast<int>(state.range(0));
  engine::Ref<engine::Transform> parent;
  std::vector<Spinner*> spinners;
  std::vector<Waiter*> waiters;
  for (int i = 0; i < n; ++i) {
    auto go = engine::GameObject::Create("o", i % 2 == 1 ? parent : engine::Ref<engine::Transform>());
    spinners.push_back(go->AddComponent<Spinner>().get());
    waiters.push_back(go->AddComponent<Waiter>().get());
    if (i % 2 == 0) parent = go->transform();
  }
  engine::Runtime::Step();
  for (auto _ : state) {
    for (Spinner* s : spinners) s->Update();
    for (Waiter* w : waiters) benchmark::DoNotOptimize(++w->ticks);
  }
  state.SetItemsProcessed(state.iterations() * n);
  engine::Runtime::Reset();
}
BENCHMARK(BM_FramePlainLoop)->Arg(100)->Arg(1000);

// Adding a component to a live object (its type name made once per type).
void BM_AddComponent(benchmark::State& state) {
  engine::Runtime::Reset();
  auto go = engine::GameObject::Create("o");
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(go->AddComponent<Spinner>().get());
    if (++i % 1000 == 0) {
      state.PauseTiming();
      engine::Object::DestroyImmediate(go);
      engine::Runtime::Step();
      go = engine::GameObject::Create("o");
      state.ResumeTiming();
    }
  }
  engine::Runtime::Reset();
}
BENCHMARK(BM_AddComponent);

// Creating and destroying an object with one component.
void BM_CreateDestroy(benchmark::State& state) {
  engine::Runtime::Reset();
  int i = 0;
  for (auto _ : state) {
    auto go = engine::GameObject::Create("o");
    go->AddComponent<Spinner>();
    engine::Object::DestroyImmediate(go);
    if (++i % 1000 == 0) engine::Runtime::Step();
  }
  engine::Runtime::Reset();
}
BENCHMARK(BM_CreateDestroy);

// GetComponent through a handle.
void BM_GetComponent(benchmark::State& state) {
  engine::Runtime::Reset();
  auto go = engine::GameObject::Create("o");
  go->AddComponent<Waiter>();
  go->AddComponent<Spinner>();
  for (auto _ : state) benchmark::DoNotOptimize(go->GetComponent<Spinner>().get());
  engine::Runtime::Reset();
}
BENCHMARK(BM_GetComponent);

}  // namespace
