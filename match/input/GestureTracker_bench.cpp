#include <benchmark/benchmark.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "match/input/GestureTracker.h"
#include "match/table/Table.h"

namespace {

struct CameraScene {
  CameraScene() {
    engine::Runtime::Reset();
    engine::Screen::SetResolution(1280, 720);
    auto object = engine::GameObject::Create("Main Camera");
    object->transform()->SetPosition({0, 2.4f, -3.8f});
    object->transform()->SetRotation(engine::Quaternion::AngleAxis(28.0f, engine::Vector3::right()));
    camera = object->AddComponent<engine::Camera>();
  }
  ~CameraScene() { engine::Runtime::Reset(); }
  // A long press wandering over the table: distinct pixels, so nothing merges.
  engine::Vector3 Sample(int i) const {
    return {400.0f + static_cast<float>(i % 480), 150.0f + static_cast<float>((i / 480) % 200), 0.0f};
  }
  engine::Ref<engine::Camera> camera;
};

// One swipe sample as the human player adds it: ray, plane, merge test, append, trim to 200.
void BM_GestureSample(benchmark::State& state) {
  CameraScene scene;
  GestureTracker tracker;
  tracker.minDistance = 0.0f;
  tracker.MaxQueueSize = 200;
  int i = 0;
  for (auto _ : state) {
    tracker.AddScreenPos(scene.Sample(i), *scene.camera, Table::tablePlane, static_cast<float>(i + 1));
    ++i;
  }
  benchmark::DoNotOptimize(tracker.Count());
  state.counters["samplesKept"] = tracker.Count();
}
BENCHMARK(BM_GestureSample);

// The reference: the camera ray and its table-plane intersection alone.
void BM_RayOnTablePlane(benchmark::State& state) {
  CameraScene scene;
  int i = 0;
  float sum = 0.0f;
  for (auto _ : state) {
    const engine::Ray ray = scene.camera->ScreenPointToRay(scene.Sample(i++));
    float enter = 0.0f;
    if (Table::tablePlane.Raycast(ray, enter)) sum += ray.GetPoint(enter).z;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RayOnTablePlane);

}  // namespace
