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

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
void main() { gl_Position = uModel * vec4(aPosition, 1.0); }
)";
constexpr const char* kMeshFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";
// The 2D layers as the drawer draws them: pixels to clip space, a colour per vertex, a picture or
// glyph coverage by mode (a negative u is plain colour).
constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec4 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen.xy * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
  if (vUv.x < 0.0 || uMode == 0) fragColor = vColor;
  else if (uMode == 1) fragColor = texture(uTexture, vUv) * vColor;
  else fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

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

unsigned Compile(const engine::GlFunctions& gl, const char* vertex, const char* fragment) {
  auto stage = [&gl](GLenum type, const char* source) {
    const unsigned shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    return shader;
  };
  const unsigned program = gl.CreateProgram();
  gl.AttachShader(program, stage(GL_VERTEX_SHADER, vertex));
  gl.AttachShader(program, stage(GL_FRAGMENT_SHADER, fragment));
  gl.LinkProgram(program);
  return program;
}

// The reference: the scene's meshes (uploaded once, skinned ones as they rest), one program and
// one matrix and colour per mesh from the first camera over the whole frame, then the 2D batches
// the drawer sent in a frame (uploaded once, drawn with its textures); no scene walk, no shading,
// no sorting, no layout.
class PlainLoop {
 public:
  PlainLoop(const engine::GlFunctions& gl, const std::vector<engine::GlSceneDrawer::OverlayBatch>& overlays, int width,
            int height)
      : gl_(gl), width_(width), height_(height) {
    meshProgram_ = Compile(gl, kMeshVertex, kMeshFragment);
    uModel_ = gl.GetUniformLocation(meshProgram_, "uModel");
    uColor_ = gl.GetUniformLocation(meshProgram_, "uColor");
    quadProgram_ = Compile(gl, kQuadVertex, kQuadFragment);
    uScreen_ = gl.GetUniformLocation(quadProgram_, "uScreen");
    uMode_ = gl.GetUniformLocation(quadProgram_, "uMode");
    uTexture_ = gl.GetUniformLocation(quadProgram_, "uTexture");
    const engine::Camera* camera = engine::Camera::main().get();
    if (camera == nullptr) {
      for (const engine::Camera* c : engine::Camera::all()) {
        if (c->isActiveAndEnabled()) {
          camera = c;
          break;
        }
      }
    }
    gl.GenVertexArrays(1, &vao_);
    gl.GenVertexArrays(1, &quadVao_);
    if (camera != nullptr) AddMeshes(*camera);
    for (const auto& batch : overlays) {
      Quads quads;
      quads.texture = batch.texture;
      quads.mode = batch.mode;
      quads.count = static_cast<int>(batch.vertices.size() / 8);
      gl.GenBuffers(1, &quads.vbo);
      gl.BindBuffer(GL_ARRAY_BUFFER, quads.vbo);
      gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(float)),
                    batch.vertices.data(), GL_STATIC_DRAW);
      quads_.push_back(quads);
    }
  }
  ~PlainLoop() {
    for (const Item& item : items_) {
      gl_.DeleteBuffers(1, &item.vbo);
      gl_.DeleteBuffers(1, &item.ibo);
    }
    for (const Quads& q : quads_) gl_.DeleteBuffers(1, &q.vbo);
    gl_.DeleteVertexArrays(1, &vao_);
    gl_.DeleteVertexArrays(1, &quadVao_);
    gl_.DeleteProgram(meshProgram_);
    gl_.DeleteProgram(quadProgram_);
  }
  PlainLoop(const PlainLoop&) = delete;
  PlainLoop& operator=(const PlainLoop&) = delete;

  void DrawFrame() {
    gl_.Viewport(0, 0, width_, height_);
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    gl_.UseProgram(meshProgram_);
    gl_.BindVertexArray(vao_);
    gl_.EnableVertexAttribArray(0);
    for (const Item& item : items_) {
      gl_.UniformMatrix4fv(uModel_, 1, GL_FALSE, item.model.m);
      gl_.Uniform4f(uColor_, item.color.r, item.color.g, item.color.b, item.color.a);
      gl_.BindBuffer(GL_ARRAY_BUFFER, item.vbo);
      gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vector3), nullptr);
      gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, item.ibo);
      gl_.DrawElements(GL_TRIANGLES, item.count, GL_UNSIGNED_INT, nullptr);
    }
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.UseProgram(quadProgram_);
    gl_.Uniform4f(uScreen_, static_cast<float>(width_), static_cast<float>(height_), 0.0f, 0.0f);
    gl_.Uniform1i(uTexture_, 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindVertexArray(quadVao_);
    gl_.EnableVertexAttribArray(0);
    gl_.EnableVertexAttribArray(1);
    gl_.EnableVertexAttribArray(2);
    constexpr GLsizei kStride = 8 * sizeof(float);
    for (const Quads& q : quads_) {
      gl_.Uniform1i(uMode_, q.mode);
      gl_.BindTexture(GL_TEXTURE_2D, q.texture);
      gl_.BindBuffer(GL_ARRAY_BUFFER, q.vbo);
      gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
      gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(2 * sizeof(float)));
      gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(4 * sizeof(float)));
      gl_.DrawArrays(GL_TRIANGLES, 0, q.count);
    }
    gl_.BindVertexArray(0);
    gl_.Finish();
  }
  size_t drawCalls() const { return items_.size() + quads_.size(); }

 private:
  void AddMeshes(const engine::Camera& camera) {
    // The camera's projection and view (its forward is +z, OpenGL's -z).
    const auto c = camera.transform();
    const engine::Matrix4x4 view = engine::Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
                                   engine::Matrix4x4::Rotate(engine::Quaternion::Inverse(c->rotation())) *
                                   engine::Matrix4x4::Translate(-c->position());
    const engine::Matrix4x4 projection =
        engine::Matrix4x4::Perspective(camera.fieldOfView, static_cast<float>(width_) / static_cast<float>(height_),
                                       camera.nearClipPlane, camera.farClipPlane);
    for (engine::Renderer* renderer : engine::Renderer::all()) {
      if (!renderer->isActiveAndEnabled()) continue;
      std::shared_ptr<engine::Mesh> shared;
      if (const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(renderer)) {
        shared = skinned->sharedMesh;
      } else if (const auto filter = renderer->gameObject()->GetComponent<engine::MeshFilter>()) {
        shared = filter->sharedMesh;
      }
      if (!shared || shared->triangles.empty()) continue;
      const engine::Mesh& mesh = *shared;
      Item item;
      gl_.GenBuffers(1, &item.vbo);
      gl_.GenBuffers(1, &item.ibo);
      gl_.BindBuffer(GL_ARRAY_BUFFER, item.vbo);
      gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(engine::Vector3)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
      gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, item.ibo);
      gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(int)),
                     mesh.triangles.data(), GL_STATIC_DRAW);
      item.count = static_cast<int>(mesh.triangles.size());
      const auto t = renderer->transform();
      item.model = projection * view * engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
      item.color = renderer->material.color;
      items_.push_back(item);
    }
  }
  struct Item {
    unsigned vbo = 0, ibo = 0;
    int count = 0;
    engine::Matrix4x4 model;
    engine::Color color;
  };
  struct Quads {
    unsigned vbo = 0;
    unsigned texture = 0;
    int mode = 0;
    int count = 0;
  };
  const engine::GlFunctions& gl_;
  int width_, height_;
  unsigned meshProgram_ = 0, quadProgram_ = 0;
  unsigned vao_ = 0, quadVao_ = 0;
  int uModel_ = -1, uColor_ = -1, uScreen_ = -1, uMode_ = -1, uTexture_ = -1;
  std::vector<Item> items_;
  std::vector<Quads> quads_;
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
  PlainLoop plain(drawer.gl(), overlays, width, height);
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
