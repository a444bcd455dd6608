// Drawn frames of the game at 1280x720 and 1920x1080 by Mesa's software renderer (off screen): the
// match in play and the main menu. Each drawer's frame is timed against a plain OpenGL loop over
// the same vertex buffers and pixels in the same run and in turns, frame by frame (the scene's
// meshes with one matrix and colour each, and the 2D layers' batches as the drawer sent them, with
// its own textures), with the drawer's draw calls and its heap allocations per frame once warm.
// The match's drawn frame is also given as a share of the 16.7 ms frame budget (median, 90th and
// 99th percentile over the frames of a run, the match playing on between them), and the whole
// frame (the match's step and the drawing) likewise.

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/OffscreenBackend.h"
#include "engine/math/Matrix4x4.h"
#include "engine/testing/BenchAllocations.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "shell/GameScenes.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"
#include "shell/ScreenNavigation.h"
#include "shell/testing/BenchDataFolder.h"
#include "shell/testing/PlainGlLoop.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

enum class Scene { Match, Menu };

// The scene after a few seconds, drawn off screen at its size.
struct DrawFixture {
  shell_testing::BenchDataFolder folder{"frame-draw"};
  engine::OffscreenBackend* backend = nullptr;

  bool Start(Scene scene, int width, int height) {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
    MenuParameters::InitParameters(nullptr);
    engine::CommandLine::Clear();
    engine::Random::InitState(7);
    engine::Screen::SetResolution(width, height);
    auto offscreen = engine::OffscreenBackend::Create();
    if (!offscreen) return false;
    backend = offscreen.get();
    engine::Display::SetBackend(std::move(offscreen));
    if (scene == Scene::Match) {
      engine::CommandLine::Set("match", std::string());
      engine::CommandLine::Set("autopilot", std::string("1"));
      HeadlessMatch::Register();
      engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
      if (auto report = engine::Object::FindObjectOfType<MatchReport>()) report->quitWhenDone = false;
      for (int frame = 0; frame < 300; ++frame) engine::Runtime::Step();
    } else {
      GameScenes::Register();
      PlayerModel& model = ZbPlayerSettings::instance().Model();
      model.shownMainMenuTutorial = true;
      model.version = 1;
      engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
      for (int frame = 0; frame < 60; ++frame) engine::Runtime::Step();
    }
    return true;
  }
  ~DrawFixture() {
    engine::Display::Reset();
    engine::Runtime::Reset();
  }
};

void DrawerFrame(engine::GlSceneDrawer& drawer, int width, int height) {
  drawer.DrawFrame(width, height);
  drawer.gl().Finish();
}

// The drawer's frame and the plain loop's in turns, each timed on its own, so that both see the
// same load of the machine (Mesa's software renderer runs on threads of every core): the ratio of
// their sums per repetition, the drawer's frame against the budget, its draw calls and its
// allocations per frame; the benchmark's own time is the pair's.
void DrawerOverPlain(benchmark::State& state, Scene scene) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  DrawFixture fixture;
  if (!fixture.Start(scene, width, height)) {
    state.SkipWithError("no off-screen OpenGL 3.3 core context");
    return;
  }
  engine::GlSceneDrawer& drawer = fixture.backend->drawer();
  // Warm: meshes uploaded, glyphs baked and the skin's pictures made; then one frame's batches kept.
  for (int i = 0; i < 3; ++i) DrawerFrame(drawer, width, height);
  std::vector<engine::GlSceneDrawer::OverlayBatch> overlays;
  drawer.CaptureOverlays(&overlays);
  DrawerFrame(drawer, width, height);
  drawer.CaptureOverlays(nullptr);
  shell_testing::PlainGlLoop plain(drawer.gl(), width, height, shell_testing::PlainGlLoop::SkinnedAt::Renderer,
                                   overlays);
  for (int i = 0; i < 3; ++i) plain.DrawFrame();
  using Clock = std::chrono::steady_clock;
  Clock::duration drawerTime{}, plainTime{};
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    const Clock::time_point start = Clock::now();
    DrawerFrame(drawer, width, height);
    const Clock::time_point middle = Clock::now();
    allocations += engine::testing::benchAllocations - before;
    plain.DrawFrame();
    plainTime += Clock::now() - middle;
    drawerTime += middle - start;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["drawer_ms"] = std::chrono::duration<double, std::milli>(drawerTime).count() / frames;
  state.counters["plain_ms"] = std::chrono::duration<double, std::milli>(plainTime).count() / frames;
  state.counters["ratio"] =
      std::chrono::duration<double>(drawerTime).count() / std::chrono::duration<double>(plainTime).count();
  state.counters["of_budget"] = std::chrono::duration<double, std::milli>(drawerTime).count() / frames / kBudgetMs;
  state.counters["draw_calls"] = drawer.drawCalls();
  state.counters["plain_draw_calls"] = static_cast<double>(plain.drawCalls());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

void BM_MatchFrameDrawerOverPlain(benchmark::State& state) { DrawerOverPlain(state, Scene::Match); }
void BM_MenuFrameDrawerOverPlain(benchmark::State& state) { DrawerOverPlain(state, Scene::Menu); }

void Sizes(benchmark::internal::Benchmark* bench) {
  bench->Args({1280, 720})
      ->Args({1920, 1080})
      ->ArgNames({"w", "h"})
      ->Unit(benchmark::kMillisecond)
      ->Repetitions(5)
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
      ->ReportAggregatesOnly(true);
}
BENCHMARK(BM_MatchFrameDrawerOverPlain)->Apply(Sizes);
BENCHMARK(BM_MenuFrameDrawerOverPlain)->Apply(Sizes);

// The share of a frame's budget that a part of the frame takes over every frame of a run: its
// median, 90th and 99th percentile.
void Percentiles(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&ms](double q) {
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
  };
  state.counters["budget_median"] = at(0.5) / kBudgetMs;
  state.counters["budget_p90"] = at(0.9) / kBudgetMs;
  state.counters["budget_p99"] = at(0.99) / kBudgetMs;
}

// The match's drawn frame, the match playing on between frames (its step untimed).
void BM_MatchDrawnFrameOfBudget(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  DrawFixture fixture;
  if (!fixture.Start(Scene::Match, width, height)) {
    state.SkipWithError("no off-screen OpenGL 3.3 core context");
    return;
  }
  engine::GlSceneDrawer& drawer = fixture.backend->drawer();
  for (int i = 0; i < 3; ++i) DrawerFrame(drawer, width, height);
  std::vector<double> ms;
  ms.reserve(4096);
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Runtime::Step();
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    DrawerFrame(drawer, width, height);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  Percentiles(state, ms);
  state.counters["draw_calls"] = drawer.drawCalls();
}
BENCHMARK(BM_MatchDrawnFrameOfBudget)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->ArgNames({"w", "h"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// The whole frame as the game's loop runs it with the off-screen backend: the match's step (play,
// animation, the screens) and the drawn frame.
void BM_MatchFrameWhole(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  DrawFixture fixture;
  if (!fixture.Start(Scene::Match, width, height)) {
    state.SkipWithError("no off-screen OpenGL 3.3 core context");
    return;
  }
  engine::DisplayBackend& backend = engine::Display::backend();
  for (int i = 0; i < 3; ++i) {
    engine::Runtime::Step();
    backend.Present();
  }
  std::vector<double> ms;
  ms.reserve(4096);
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    engine::Runtime::Step();
    backend.Present();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  Percentiles(state, ms);
  state.counters["draw_calls"] = backend.drawCallsLastFrame();
}
BENCHMARK(BM_MatchFrameWhole)->Args({1280, 720})->ArgNames({"w", "h"})->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
