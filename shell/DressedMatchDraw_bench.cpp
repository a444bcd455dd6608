// A match frame with both characters dressed (their skinned parts bent on the CPU and drawn lit),
// drawn at 1280x720 by Mesa's software renderer off screen, in turns frame by frame against two
// references in the same run: the same frame with the simple solids the characters were drawn as
// before their dressed bodies (legs, torso, head, hand, a two-bone arm and the racket's disc on
// the same bones), and a plain OpenGL loop drawing the same meshes' buffers (uploaded once,
// skinned ones as they rest) with one program. The dressed frame is timed as the game draws it (the
// far player in its parts' lighter bodies) and again with every part in full. Counters: each
// frame's time, the ratios, the dressed frame's heap allocations once warm, the parts' triangles
// in full and lighter, and how large each player stands (pixels per metre at its root). Each figure is the mean of its
// repetition, with the repetitions' spread (min, median, max).

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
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
#include "engine/display/GlLitMeshes.h"
#include "engine/display/OffscreenBackend.h"
#include "engine/display/PrimitiveMeshes.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/BenchAllocations.h"
#include "match/setup/MatchParameters.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "presentation/looks/CharacterRig.h"
#include "progression/ZbPlayerSettings.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"
#include "shell/testing/BenchDataFolder.h"
#include "shell/testing/PlainGlLoop.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vector3;

constexpr int kWidth = 1280, kHeight = 720;

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

template <class B>
B* WithSpread(B* bench) {
  return bench->Unit(benchmark::kMillisecond)
      ->Repetitions(5)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("min", Min)
      ->ComputeStatistics("max", Max);
}

// The match after a few seconds of play, drawn off screen.
struct DressedFixture {
  shell_testing::BenchDataFolder folder{"dressed-match-draw"};
  engine::OffscreenBackend* backend = nullptr;

  bool Start() {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
    engine::CommandLine::Clear();
    engine::CommandLine::Set("match", std::string());
    engine::CommandLine::Set("autopilot", std::string("1"));
    engine::Random::InitState(7);
    engine::Screen::SetResolution(kWidth, kHeight);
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
  ~DressedFixture() {
    engine::Display::Reset();
    engine::Runtime::Reset();
  }
  void Frame() {
    backend->drawer().DrawFrame(kWidth, kHeight);
    backend->drawer().gl().Finish();
  }
};

// The characters' dressed parts: every lit renderer of the scene.
std::vector<engine::Renderer*> DressedParts() {
  std::vector<engine::Renderer*> parts;
  for (engine::Renderer* renderer : engine::Renderer::all()) {
    if (renderer->isActiveAndEnabled() && engine::GlLitMeshes::LitMesh(*renderer) != nullptr) parts.push_back(renderer);
  }
  return parts;
}

// The solids each character was drawn as before: legs, torso and head on the body, a cube on the
// hand, an arm skinned between a shoulder and the hand, and the racket's disc; switched off.
std::vector<engine::Renderer*> AddFormerSolids() {
  std::vector<engine::Renderer*> solids;
  const auto solid = [&solids](const char* name, const engine::Ref<engine::Transform>& parent,
                               const std::shared_ptr<engine::Mesh>& mesh, Vector3 position, Vector3 size,
                               engine::Color colour) {
    const auto go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(size);
    go->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    const auto renderer = go->AddComponent<engine::Renderer>();
    renderer->material.color = colour;
    solids.push_back(renderer.get());
    return go;
  };
  const Vector3 shoulder{0.24f, 1.38f, 0.0f}, restHand{0.24f, 0.83f, 0.0f};
  auto arm = std::make_shared<engine::Mesh>();
  {
    // A cube about the shoulder and one about the hand, joined along their edges.
    const float h = 0.04f;
    for (const Vector3 centre : {shoulder, restHand}) {
      const int bone = arm->vertices.empty() ? 0 : 1;
      for (int corner = 0; corner < 8; ++corner) {
        arm->vertices.push_back(centre + Vector3((corner & 1) ? h : -h, (corner & 2) ? h : -h, (corner & 4) ? h : -h));
        engine::BoneWeight w;
        w.boneIndex0 = bone;
        w.weight0 = 1.0f;
        arm->boneWeights.push_back(w);
      }
    }
    constexpr std::array<std::array<int, 4>, 6> faces = {
        {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}};
    const auto quad = [&arm](int a, int b, int c, int d) {
      arm->triangles.insert(arm->triangles.end(), {a, b, c, a, c, d});
    };
    for (const int offset : {0, 8}) {
      for (const auto& f : faces) quad(f[0] + offset, f[1] + offset, f[2] + offset, f[3] + offset);
    }
    for (int a = 0; a < 8; ++a) {
      for (const int bit : {1, 2, 4}) {
        if ((a & bit) == 0) quad(a, a | bit, (a | bit) + 8, a + 8);
      }
    }
    arm->bindposes = {engine::Matrix4x4::Translate(-shoulder), engine::Matrix4x4::Translate(-restHand)};
  }
  const auto cube = engine::PrimitiveMeshes::Cube();
  const engine::Color shirt{0.2f, 0.55f, 0.3f, 1.0f}, pants{0.15f, 0.15f, 0.2f, 1.0f}, skin{0.92f, 0.74f, 0.62f, 1.0f};
  for (const auto& rig : engine::Object::FindObjectsOfType<CharacterRig>()) {
    const engine::Ref<engine::Transform> t = rig->transform();
    solid("LegLeft", t, cube, {-0.11f, 0.42f, 0.0f}, {0.13f, 0.84f, 0.15f}, pants);
    solid("LegRight", t, cube, {0.11f, 0.42f, 0.0f}, {0.13f, 0.84f, 0.15f}, pants);
    solid("Torso", t, cube, {0.0f, 1.14f, 0.0f}, {0.4f, 0.6f, 0.22f}, shirt);
    solid("Head", t, engine::PrimitiveMeshes::Sphere(), {0.0f, 1.62f, 0.0f}, {0.24f, 0.27f, 0.24f}, skin);
    const auto shoulderBone = engine::GameObject::Create("FormerShoulder", t);
    shoulderBone->transform()->SetLocalPosition(shoulder);
    if (rig->hand) {
      solid("HandSolid", rig->hand, cube, Vector3::zero(), {0.08f, 0.08f, 0.08f}, skin);
      const auto skinned = engine::GameObject::Create("FormerArm", t)->AddComponent<engine::SkinnedMeshRenderer>();
      skinned->sharedMesh = arm;
      skinned->bones = {shoulderBone->transform(), rig->hand};
      skinned->material.color = shirt;
      solids.push_back(skinned.get());
      if (const auto racket = rig->hand->Find("RUBBER001")) {
        const auto blade = solid("RacketSolid", racket, engine::PrimitiveMeshes::Cylinder(), Vector3::zero(),
                                 {0.15f, 0.01f, 0.16f}, {0.8f, 0.1f, 0.1f, 1.0f});
        blade->transform()->SetLocalRotation(engine::Quaternion::AngleAxis(90.0f, Vector3::right()));
      }
    }
  }
  for (engine::Renderer* renderer : solids) renderer->SetEnabled(false);
  return solids;
}

void Enable(const std::vector<engine::Renderer*>& renderers, bool on) {
  for (engine::Renderer* renderer : renderers) renderer->SetEnabled(on);
}

double Ms(Clock::duration d, double frames) { return std::chrono::duration<double, std::milli>(d).count() / frames; }

// Takes the lighter bodies of the dressed parts away while it lives, so that every part is drawn
// in full wherever it stands.
class FullDetail {
 public:
  explicit FullDetail(const std::vector<engine::Renderer*>& parts) {
    for (engine::Renderer* part : parts) {
      const auto* skinned = dynamic_cast<const engine::SkinnedMeshRenderer*>(part);
      if (skinned == nullptr || !skinned->sharedMesh) continue;
      if (auto lighter = engine::GlLitMeshes::Lighter(*skinned->sharedMesh)) {
        taken_.emplace_back(skinned->sharedMesh, std::move(lighter));
        engine::GlLitMeshes::AddLighter(skinned->sharedMesh, nullptr);
      }
    }
  }
  ~FullDetail() {
    for (auto& [full, lighter] : taken_) engine::GlLitMeshes::AddLighter(full, lighter);
  }
  FullDetail(const FullDetail&) = delete;
  FullDetail& operator=(const FullDetail&) = delete;

 private:
  std::vector<std::pair<std::shared_ptr<const engine::Mesh>, std::shared_ptr<const engine::Mesh>>> taken_;
};

// The dressed frame against the same frame with the former solids, in turns; `fullDetail` draws
// every part in full, the far player too.
void DressedOverFormerSolids(benchmark::State& state, bool fullDetail) {
  DressedFixture fixture;
  if (!fixture.Start()) {
    state.SkipWithError("no off-screen OpenGL 3.3 core context");
    return;
  }
  const std::vector<engine::Renderer*> dressed = DressedParts();
  std::unique_ptr<FullDetail> full;
  if (fullDetail) full = std::make_unique<FullDetail>(dressed);
  const std::vector<engine::Renderer*> solids = AddFormerSolids();
  const auto dressedFrame = [&] {
    Enable(solids, false);
    Enable(dressed, true);
    fixture.Frame();
  };
  const auto solidsFrame = [&] {
    Enable(dressed, false);
    Enable(solids, true);
    fixture.Frame();
  };
  for (int i = 0; i < 3; ++i) {
    dressedFrame();
    solidsFrame();
  }
  Clock::duration dressedTime{}, solidsTime{};
  long long allocations = 0;
  for (auto _ : state) {
    Enable(solids, false);
    Enable(dressed, true);
    const long long before = engine::testing::benchAllocations;
    const Clock::time_point start = Clock::now();
    fixture.Frame();
    const Clock::time_point middle = Clock::now();
    allocations += engine::testing::benchAllocations - before;
    solidsFrame();
    solidsTime += Clock::now() - middle;
    dressedTime += middle - start;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["dressed_ms"] = Ms(dressedTime, frames);
  state.counters["solids_ms"] = Ms(solidsTime, frames);
  state.counters["ratio"] =
      std::chrono::duration<double>(dressedTime).count() / std::chrono::duration<double>(solidsTime).count();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["dressed_parts"] = static_cast<double>(dressed.size());
  double vertices = 0.0, triangles = 0.0, lighterTriangles = 0.0;
  for (engine::Renderer* part : dressed) {
    const engine::Mesh* mesh = engine::GlLitMeshes::LitMesh(*part);
    vertices += static_cast<double>(mesh->vertices.size());
    triangles += static_cast<double>(mesh->triangles.size() / 3);
    const auto lighter = engine::GlLitMeshes::Lighter(*mesh);
    lighterTriangles += static_cast<double>((lighter ? lighter->triangles.size() : mesh->triangles.size()) / 3);
  }
  state.counters["vertices"] = vertices;
  state.counters["triangles"] = triangles;
  state.counters["lighter_triangles"] = lighterTriangles;
  // How large each character stands: pixels of the frame's height per metre at its root.
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  std::vector<double> perMetre;
  for (const auto& rig : engine::Object::FindObjectsOfType<CharacterRig>()) {
    const auto c = camera->transform();
    const float depth = Vector3::Dot(rig->transform()->position() - c->position(), c->forward());
    const float focal = 1.0f / std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
    if (depth > 0.0f) perMetre.push_back(focal * 0.5f * kHeight / depth);
  }
  std::sort(perMetre.begin(), perMetre.end());
  if (!perMetre.empty()) {
    state.counters["far_px_per_m"] = perMetre.front();
    state.counters["near_px_per_m"] = perMetre.back();
  }
}

// As the game draws it: the far player's lighter bodies.
void BM_DressedMatchFrameOverFormerSolids(benchmark::State& state) { DressedOverFormerSolids(state, false); }
BENCHMARK(BM_DressedMatchFrameOverFormerSolids)->Apply([](benchmark::internal::Benchmark* b) { WithSpread(b); });

// Every part in full detail, as before the lighter bodies: what they save.
void BM_FullDetailDressedMatchFrameOverFormerSolids(benchmark::State& state) { DressedOverFormerSolids(state, true); }
BENCHMARK(BM_FullDetailDressedMatchFrameOverFormerSolids)->Apply([](benchmark::internal::Benchmark* b) {
  WithSpread(b);
});

// The dressed frame against the plain loop over the same meshes' buffers, in turns.
void BM_DressedMatchFrameOverPlainLoop(benchmark::State& state) {
  DressedFixture fixture;
  if (!fixture.Start()) {
    state.SkipWithError("no off-screen OpenGL 3.3 core context");
    return;
  }
  shell_testing::PlainGlLoop plain(fixture.backend->drawer().gl(), kWidth, kHeight,
                                   shell_testing::PlainGlLoop::SkinnedAt::FirstBone);
  for (int i = 0; i < 3; ++i) {
    fixture.Frame();
    plain.DrawFrame();
  }
  Clock::duration drawerTime{}, plainTime{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    fixture.Frame();
    const Clock::time_point middle = Clock::now();
    plain.DrawFrame();
    plainTime += Clock::now() - middle;
    drawerTime += middle - start;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["dressed_ms"] = Ms(drawerTime, frames);
  state.counters["plain_ms"] = Ms(plainTime, frames);
  state.counters["ratio"] =
      std::chrono::duration<double>(drawerTime).count() / std::chrono::duration<double>(plainTime).count();
}
BENCHMARK(BM_DressedMatchFrameOverPlainLoop)->Apply([](benchmark::internal::Benchmark* b) { WithSpread(b); });

}  // namespace
