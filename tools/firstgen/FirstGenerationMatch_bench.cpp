// The first-generation match headless at a 1/60 s step against the current generation's match in
// the same run: match seconds per processor second and heap allocations per frame once warm (the
// first match of a run loads the assets and is not counted, nor the first frame of a match, which
// makes the scene's objects), all threads counted; then the frames' own allocations (the main
// thread's) split into the frames of play and, per match, the frames from the match-winning point
// on (the result screen and the save). Then the cost of one stroke
// (HitBall, HitServe) and of one frame step of a flight plan.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/BenchAllocationCounter.h"
#include "match/setup/MatchParameters.h"
#include "match/table/Table.h"
#include "progression/ZbPlayerSettings.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"
#include "shell/testing/BenchDataFolder.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/FirstGenerationReport.h"
#include "tools/firstgen/FirstGenerationScene.h"

namespace {

using engine::Vector3;
using shell_testing::BenchDataFolder;
using shell_testing::CpuMicros;

constexpr int kPoints = 11;

template <typename Report>
bool Finished(const engine::Ref<Report>& report) {
  return report->finished;
}

// Whether the report has heard the match-winning point: from then on the frames show the result
// screen and save the player's settings, and are counted apart from the frames of play.
template <typename Report>
bool Won(const Report& report, int gamesToWin) {
  return report.finished || std::max(report.gamesWon[0], report.gamesWon[1]) >= gamesToWin;
}

// Matches to 11 back to back, a new seed each, in the generation given.
template <typename Report>
void WholeMatches(benchmark::State& state, const char* generation) {
  BenchDataFolder folder(std::string("firstgen-") + generation);
  engine::CommandLine::Set("match", std::string());
  engine::CommandLine::Set("autopilot", std::string("1"));
  engine::CommandLine::Set("points", std::to_string(kPoints));
  engine::CommandLine::Set("generation", std::string(generation));
  engine::Runtime::Reset();
  engine::Runtime::SetFrameRate(60);
  ZbPlayerSettings::ResetInstance();
  MatchParameters::InitParameters(nullptr);
  HeadlessMatch::Register();
  firstgen::FirstGenerationScene::Register();
  double matchSeconds = 0, cpuMicros = 0;
  long long warmMatches = 0, warmFrames = 0, warmAllocations = 0;
  long long warmPlayFrames = 0, warmPlayAllocations = 0, warmEndAllocations = 0;
  int seed = 1;
  bool warm = false;
  for (auto _ : state) {
    engine::Random::InitState(seed++);
    engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
    engine::Ref<Report> report = engine::Object::FindObjectOfType<Report>();
    if (!report) {
      state.SkipWithError("the headless match did not start");
      break;
    }
    report->quitWhenDone = false;
    const int gamesToWin = MatchParameters::InitParameters()->gamesToWinMatch;
    const double start = engine::Time::unscaledTime();
    const double cpuStart = CpuMicros();
    // The first frame starts the scene (its objects are made then); the count begins after it.
    engine::Runtime::Step();
    const long long allocationsBefore = engine::testing::benchAllocations;
    const long long ownBefore = engine::testing::benchThreadAllocations;
    long long playAllocations = 0;
    int frames = 0, playFrames = 0;
    for (; frames < 60 * 3600 && !Finished(report); ++frames) {
      const long long frameStart = engine::testing::benchThreadAllocations;
      engine::Runtime::Step();
      if (Won(*report, gamesToWin)) continue;
      ++playFrames;
      playAllocations += engine::testing::benchThreadAllocations - frameStart;
    }
    cpuMicros += CpuMicros() - cpuStart;
    if (warm) {
      const long long own = engine::testing::benchThreadAllocations - ownBefore;
      ++warmMatches;
      warmFrames += frames;
      warmAllocations += engine::testing::benchAllocations - allocationsBefore;
      warmPlayFrames += playFrames;
      warmPlayAllocations += playAllocations;
      warmEndAllocations += own - playAllocations;
    }
    warm = true;
    if (!Finished(report)) state.SkipWithError("a match did not end within an hour of match time");
    matchSeconds += engine::Time::unscaledTime() - start;
  }
  engine::Runtime::Reset();
  engine::CommandLine::Clear();
  const double cpuSeconds = cpuMicros * 1e-6;
  state.counters["match_s_per_cpu_s"] = cpuSeconds > 0 ? matchSeconds / cpuSeconds : 0;
  const auto ratio = [](long long a, long long b) {
    return b > 0 ? static_cast<double>(a) / static_cast<double>(b) : 0;
  };
  state.counters["allocs_per_warm_frame"] = ratio(warmAllocations, warmFrames);
  state.counters["allocs_per_play_frame"] = ratio(warmPlayAllocations, warmPlayFrames);
  state.counters["allocs_at_match_end"] = ratio(warmEndAllocations, warmMatches);
}

void BM_CurrentGenerationMatch(benchmark::State& state) { WholeMatches<MatchReport>(state, "current"); }
void BM_FirstGenerationMatch(benchmark::State& state) { WholeMatches<firstgen::FirstGenerationReport>(state, "first"); }
BENCHMARK(BM_CurrentGenerationMatch)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_FirstGenerationMatch)->Unit(benchmark::kMillisecond)->Iterations(6);

// A first-generation ball alone, as the start script makes it.
class BallKit {
 public:
  BallKit() {
    engine::Runtime::Reset();
    engine::Runtime::SetFrameRate(60);
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Ball");
    object->AddComponent<engine::Rigidbody>()->mass = 0.0027f;
    engine::Ref<engine::SphereCollider> collider = object->AddComponent<engine::SphereCollider>();
    collider->radius = 0.02f;
    material_ = std::make_shared<engine::PhysicMaterial>();
    material_->bounciness = 0.85f;
    collider->sharedMaterial = material_;
    ball = object->AddComponent<firstgen::Ball>();
    ball->onCollision = [](Vector3, HitObjectTag) {};
  }
  ~BallKit() { engine::Runtime::Reset(); }
  BallKit(const BallKit&) = delete;
  BallKit& operator=(const BallKit&) = delete;

  void Shot() {
    ball->SetPosition(kStriker);
    ball->HitBall({0.2f, Table::tabletopy, 0.9f}, Table::netHeight + 0.15f, 0.7f, 0.1f, 0.2f, {}, true, 0.0f, 1.0f,
                  1.0f);
  }
  void Serve() {
    ball->SetPosition(kStriker);
    ball->HitServe({-0.3f, Table::tabletopy, 0.8f}, 0.25f, 0.9f, 0.1f, {}, 0.0f, 1.0f, 1.0f);
  }

  engine::Ref<firstgen::Ball> ball;

 private:
  const Vector3 kStriker{0.1f, Table::tabletopy + 0.2f, -1.6f};
  std::shared_ptr<engine::PhysicMaterial> material_;
};

void Allocations(benchmark::State& state, long long before) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(engine::testing::benchAllocations - before),
                                                benchmark::Counter::kAvgIterations);
}

// One stroke of the kind given, again and again from the same spot.
void Strokes(benchmark::State& state, void (BallKit::*stroke)()) {
  BallKit kit;
  (kit.*stroke)();
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    (kit.*stroke)();
    benchmark::DoNotOptimize(kit.ball->flightPlan.stageCount);
  }
  Allocations(state, before);
}
void BM_FirstGenerationHitBall(benchmark::State& state) { Strokes(state, &BallKit::Shot); }
void BM_FirstGenerationHitServe(benchmark::State& state) { Strokes(state, &BallKit::Serve); }
BENCHMARK(BM_FirstGenerationHitBall);
BENCHMARK(BM_FirstGenerationHitServe);

// One 1/60 s step of a serve's plan; a used-up plan is served again outside the timing.
void BM_FirstGenerationPlanStep(benchmark::State& state) {
  BallKit kit;
  kit.Serve();
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    kit.ball->flightPlan.Update(1.0f / 60.0f);
    if (!kit.ball->flightPlan.isActive()) {
      state.PauseTiming();
      kit.Serve();
      state.ResumeTiming();
    }
  }
  Allocations(state, before);
}
BENCHMARK(BM_FirstGenerationPlanStep);

}  // namespace
