// A match frame drawn at 1280x720 by Mesa's software renderer (off screen): the drawer's frame
// against a plain OpenGL loop that draws the same vertex buffers with the same matrices and
// colours and nothing else, in the same run (and in turns, frame by frame); the drawer's draw
// calls per frame and its heap allocations per frame once warm; the whole frame (the match's step
// and the drawing) against the 16.7 ms budget. Each figure is the mean of the repetitions, with
// its spread.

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
#include "progression/ZbPlayerSettings.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"
#include "shell/testing/BenchDataFolder.h"

namespace {

constexpr const char* kPlainVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
void main() { gl_Position = uModel * vec4(aPosition, 1.0); }
)";
constexpr const char* kPlainFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// The match scene after a few seconds of play, drawn off screen at 1280x720.
struct DrawFixture {
  shell_testing::BenchDataFolder folder{"match-draw"};
  engine::OffscreenBackend* backend = nullptr;

  bool Start() {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
    engine::CommandLine::Clear();
    engine::CommandLine::Set("match", std::string());
    engine::CommandLine::Set("autopilot", std::string("1"));
    engine::Random::InitState(7);
    engine::Screen::SetResolution(1280, 720);
    auto offscreen = engine::OffscreenBackend::Create();
    if (!offscreen) return false;
    backend = offscreen.get();
    engine::Display::SetBackend(std::move(offscreen));
    HeadlessMatch::Register();
    engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
    if (auto report = engine::Object::FindObjectOfType<MatchReport>()) report->quitWhenDone = false;
    for (int frame = 0; frame < 300; ++frame) engine::Runtime::Step();
    return true;
  }
  ~DrawFixture() {
    engine::Display::Reset();
    engine::Runtime::Reset();
  }
};

// The reference: the same meshes' buffers (uploaded once, skinned ones unbent), one program, one matrix and colour per
// mesh from the main camera, the same clear and the same frame size; no scene walk, no shading,
// no see-through pass and no overlays.
class PlainLoop {
 public:
  explicit PlainLoop(const engine::GlFunctions& gl) : gl_(gl) {
    auto stage = [&gl](GLenum type, const char* source) {
      const unsigned shader = gl.CreateShader(type);
      gl.ShaderSource(shader, 1, &source, nullptr);
      gl.CompileShader(shader);
      return shader;
    };
    program_ = gl.CreateProgram();
    gl.AttachShader(program_, stage(GL_VERTEX_SHADER, kPlainVertex));
    gl.AttachShader(program_, stage(GL_FRAGMENT_SHADER, kPlainFragment));
    gl.LinkProgram(program_);
    uModel_ = gl.GetUniformLocation(program_, "uModel");
    uColor_ = gl.GetUniformLocation(program_, "uColor");
    // The main camera's projection and view (its forward is +z, OpenGL's -z).
    const engine::Ref<engine::Camera> camera = engine::Camera::main();
    const auto c = camera->transform();
    const engine::Matrix4x4 view = engine::Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
                                   engine::Matrix4x4::Rotate(engine::Quaternion::Inverse(c->rotation())) *
                                   engine::Matrix4x4::Translate(-c->position());
    const engine::Matrix4x4 projection = engine::Matrix4x4::Perspective(camera->fieldOfView, 1280.0f / 720.0f,
                                                                        camera->nearClipPlane, camera->farClipPlane);
    for (engine::Renderer* renderer : engine::Renderer::all()) {
      if (!renderer->isActiveAndEnabled()) continue;
      // A skinned mesh as it rests (the drawer bends it on the CPU first).
      std::shared_ptr<engine::Mesh> shared;
      if (const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(renderer)) {
        shared = skinned->sharedMesh;
      } else if (const auto filter = renderer->gameObject()->GetComponent<engine::MeshFilter>()) {
        shared = filter->sharedMesh;
      }
      if (!shared || shared->triangles.empty()) continue;
      const engine::Mesh& mesh = *shared;
      Item item;
      gl.GenBuffers(1, &item.vbo);
      gl.GenBuffers(1, &item.ibo);
      gl.BindBuffer(GL_ARRAY_BUFFER, item.vbo);
      gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(engine::Vector3)),
                    mesh.vertices.data(), GL_STATIC_DRAW);
      gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, item.ibo);
      gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(int)),
                    mesh.triangles.data(), GL_STATIC_DRAW);
      item.count = static_cast<int>(mesh.triangles.size());
      const auto t = renderer->transform();
      item.model = projection * view * engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
      item.color = renderer->material.color;
      items_.push_back(item);
    }
    gl.GenVertexArrays(1, &vao_);
  }
  ~PlainLoop() {
    for (const Item& item : items_) {
      gl_.DeleteBuffers(1, &item.vbo);
      gl_.DeleteBuffers(1, &item.ibo);
    }
    gl_.DeleteVertexArrays(1, &vao_);
    gl_.DeleteProgram(program_);
  }
  PlainLoop(const PlainLoop&) = delete;
  PlainLoop& operator=(const PlainLoop&) = delete;

  void DrawFrame() {
    gl_.Viewport(0, 0, 1280, 720);
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.Disable(GL_BLEND);
    gl_.UseProgram(program_);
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
    gl_.BindVertexArray(0);
    gl_.Finish();
  }
  size_t drawCalls() const { return items_.size(); }

 private:
  struct Item {
    unsigned vbo = 0, ibo = 0;
    int count = 0;
    engine::Matrix4x4 model;
    engine::Color color;
  };
  const engine::GlFunctions& gl_;
  unsigned program_ = 0;
  unsigned vao_ = 0;
  int uModel_ = -1, uColor_ = -1;
  std::vector<Item> items_;
};

void DrawerFrame(engine::GlSceneDrawer& drawer) {
  drawer.DrawFrame(1280, 720);
  drawer.gl().Finish();
}

void BM_MatchFrameDrawer(benchmark::State& state) {
  DrawFixture fixture;
  if (!fixture.Start()) {
    state.SkipWithError("no off-screen OpenGL 3.3 core context");
    return;
  }
  engine::GlSceneDrawer& drawer = fixture.backend->drawer();
  // Warm: meshes uploaded, glyphs baked, the renderer's shader variants built.
  for (int i = 0; i < 3; ++i) DrawerFrame(drawer);
  // Counted around each frame only (the benchmark library allocates as its loop starts).
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    DrawerFrame(drawer);
    allocations += engine::testing::benchAllocations - before;
  }
  state.counters["draw_calls"] = drawer.drawCalls();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MatchFrameDrawer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_MatchFramePlainLoop(benchmark::State& state) {
  DrawFixture fixture;
  if (!fixture.Start()) {
    state.SkipWithError("no off-screen OpenGL 3.3 core context");
    return;
  }
  PlainLoop plain(fixture.backend->drawer().gl());
  for (int i = 0; i < 3; ++i) plain.DrawFrame();
  for (auto _ : state) plain.DrawFrame();
  state.counters["draw_calls"] = static_cast<double>(plain.drawCalls());
}
BENCHMARK(BM_MatchFramePlainLoop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The two frames in turns, each timed on its own, so that both see the same load of the machine
// (Mesa's software renderer runs on threads of every core): the ratio of their sums per
// repetition, the drawer's frame against the 16.7 ms budget, its draw calls and its allocations
// per frame; the benchmark's own time is the pair's.
void BM_MatchFrameDrawerOverPlain(benchmark::State& state) {
  DrawFixture fixture;
  if (!fixture.Start()) {
    state.SkipWithError("no off-screen OpenGL 3.3 core context");
    return;
  }
  engine::GlSceneDrawer& drawer = fixture.backend->drawer();
  PlainLoop plain(drawer.gl());
  for (int i = 0; i < 3; ++i) {
    DrawerFrame(drawer);
    plain.DrawFrame();
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration drawerTime{}, plainTime{};
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    const Clock::time_point start = Clock::now();
    DrawerFrame(drawer);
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
  state.counters["of_budget"] =
      std::chrono::duration<double, std::milli>(drawerTime).count() / frames / (1000.0 / 60.0);
  state.counters["draw_calls"] = drawer.drawCalls();
  state.counters["plain_draw_calls"] = static_cast<double>(plain.drawCalls());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_MatchFrameDrawerOverPlain)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The whole frame as the game's loop runs it with the off-screen backend: the match's step
// (play, animation, the screens) and the drawn frame, against the 16.7 ms budget.
void BM_MatchFrameWhole(benchmark::State& state) {
  DrawFixture fixture;
  if (!fixture.Start()) {
    state.SkipWithError("no off-screen OpenGL 3.3 core context");
    return;
  }
  engine::DisplayBackend& backend = engine::Display::backend();
  for (int i = 0; i < 3; ++i) {
    engine::Runtime::Step();
    backend.Present();
  }
  using Clock = std::chrono::steady_clock;
  Clock::duration total{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    engine::Runtime::Step();
    backend.Present();
    total += Clock::now() - start;
  }
  state.counters["of_budget"] = std::chrono::duration<double, std::milli>(total).count() /
                                static_cast<double>(state.iterations()) / (1000.0 / 60.0);
  state.counters["draw_calls"] = backend.drawCallsLastFrame();
}
BENCHMARK(BM_MatchFrameWhole)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
