#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Runtime.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/kinetic/KineticElementHit.h"
#include "match/player/PlayerAnimationsController.h"
#include "match/player/testing/PlayerBodyKit.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;
using Clock = std::chrono::steady_clock;
constexpr double kFrameMicros = 1e6 / 60.0;

// Median and worst of the timed iterations, in microseconds and as shares of a 60 Hz frame.
void Report(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  const double median = micros[micros.size() / 2];
  const double worst = micros.back();
  state.counters["median_us"] = median;
  state.counters["worst_us"] = worst;
  state.counters["median_per_frame"] = median / kFrameMicros;
  state.counters["worst_per_frame"] = worst / kFrameMicros;
}

struct Scene {
  std::optional<flight_testing::ScopedFlightConstants> constants;
  MagnusForceAndAirResistanceSquaredBallFlight model;
  body_testing::Body body;
  engine::Ref<PhysicsBall> ball;
  std::vector<PlayerAnimationsController::HitPlan> plans;
  int ballIndex = 0;

  Scene() {
    engine::Runtime::Reset();
    constants.emplace(flight_testing::Vacuum);
    engine::Runtime::SetFrameRate(60);
    body = body_testing::MakeBody(-1, {0.0f, 0.0f, -2.0f});
    ball = body_testing::MakeBall();
    plans.reserve(32);
    engine::Runtime::Step();
  }
  ~Scene() { engine::Runtime::Reset(); }

  // The next incoming ball of a cycle across the half, near and far.
  void Launch() {
    const float f = static_cast<float>(ballIndex % 9);
    const Vector3 landing(-0.7f + 0.175f * f, Table::tabletopy + 0.02f, -0.25f - 0.12f * f);
    body_testing::Launch(*ball, body_testing::ShotTo(-1, landing, 0.45f + 0.02f * static_cast<float>(ballIndex % 5)),
                         model);
    ++ballIndex;
  }
  void Plan(float symDeltaTime) {
    body.controller->CreateHitPlans(body.controller->hitAnimations, *body.plan, *ball, symDeltaTime, false, plans);
  }
};

// Planning one incoming ball: every candidate stroke's hit-point search and the choice. The
// argument is the search step in milliseconds (the players use 100).
void BM_PlanIncomingBall(benchmark::State& state) {
  Scene scene;
  const float step = static_cast<float>(state.range(0)) / 1000.0f;
  scene.Launch();
  scene.Plan(step);
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    state.PauseTiming();
    scene.Launch();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    scene.Plan(step);
    benchmark::DoNotOptimize(scene.body.controller->ChooseHitPlan(scene.plans));
    const auto t1 = Clock::now();
    if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  state.counters["strokes"] = static_cast<double>(scene.plans.size());
  Report(state, micros);
}
BENCHMARK(BM_PlanIncomingBall)->Arg(100)->Arg(20);

// One frame of a body on its plan (approach and timed stroke): the whole engine frame with the
// body, its animator, IK and the ball. Re-planning after each stroke is not timed.
void BM_BodyFrameOnPlan(benchmark::State& state) {
  Scene scene;
  std::vector<double> micros;
  micros.reserve(1 << 16);
  auto replan = [&] {
    scene.body.plan->CancelAll(true);
    scene.body.body->transform()->SetPosition({0.0f, 0.0f, -2.0f});
    scene.Launch();
    scene.Plan(0.1f);
    if (const auto* chosen = scene.body.controller->ChooseHitPlan(scene.plans)) {
      scene.body.controller->AddHitAnimation(*scene.body.plan, *chosen, scene.ball, {});
    }
  };
  replan();
  for (auto _ : state) {
    if (scene.body.plan->Count() == 0) {
      state.PauseTiming();
      replan();
      state.ResumeTiming();
    }
    const auto t0 = Clock::now();
    engine::Runtime::Step();
    const auto t1 = Clock::now();
    if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  Report(state, micros);
}
BENCHMARK(BM_BodyFrameOnPlan);

// The reference: an engine frame of the same scene with the body idle.
void BM_IdleFrame(benchmark::State& state) {
  Scene scene;
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine::Runtime::Step();
    const auto t1 = Clock::now();
    if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  Report(state, micros);
}
BENCHMARK(BM_IdleFrame);

}  // namespace
