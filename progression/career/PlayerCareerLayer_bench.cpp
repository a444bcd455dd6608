// Opening the career map as the menu scene does after every match (the screen built, its
// buttons, lines and brackets laid out, one step of the fit to the width): with the authored
// career and with a synthetic one of 200 stages in 20 groups. A second of the map with a chain's
// countdown running counts its heap allocations. A stage's MatchComplete after a won match, with
// both saves. Each against the 16.7 ms frame; BM_EmptyFrame is the reference of the same run.
// Run with --benchmark_repetitions=5 for the spread.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WallClock.h"
#include "engine/testing/BenchAllocations.h"
#include "engine/testing/TempDataDir.h"
#include "match/controller/MatchControllerInterface.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/career/PlayerCareerLayer.h"
#include "progression/career/PlayerCareerStages.h"
#include "progression/seasons/TournamentCareerDialog.h"
#include "progression/seasons/TournamentLayer.h"
#include "save/records/PlayerModel.h"

namespace {

using Stage = PlayerCareerStageDefinition::StageDefinition;

constexpr int64_t kNow = engine::WallClock::kUnixEpochTicks + 1'773'144'000LL * engine::WallClock::kTicksPerSecond;

// A match scene's controller reduced to the result a career stage reads.
class WonMatch : public MatchControllerInterface {
 public:
  MatchOutcome outcome;
  void StartGame() override {}
  void StartServe(TableTennisPlayerBase&) override {}
  void OnPlayerHitBall(TableTennisPlayerBase&, const HitBallParams&) override {}
  void OnPlayerHitBall(TableTennisPlayerBase&, const HitBallParamsPhysicsFlight&) override {}
  void OnSwipe(TableTennisPlayerBase&) override {}
  void OnGameWon(bool) override {}
  engine::Ref<TableTennisPlayerBase> CreateHumanPlayer(int, bool) override { return {}; }
  engine::Ref<TableTennisPlayerBase> CreateOpponentPlayer(int, bool) override { return {}; }
  void PlayerWillMissShot(TableTennisPlayerBase&) override {}
  engine::Ref<TableTennisPlayerBase> Other(const TableTennisPlayerBase&) override { return {}; }
  engine::Ref<TableTennisPlayerBase> GetPlayer(int) override { return {}; }
  void OnHitPlanAdded(const SwipeToHitParams&) override {}
  void OnStartServeToss() override {}
  void OnMissedServe() override {}
  MatchOutcome Outcome() override { return outcome; }
};

struct Fixture {
  TempDataDir dir;
  Fixture() {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    engine::WallClock::SetUtcTicks(kNow, 0);
    ZbPlayerSettings::instance().Model().version = 1;
  }
  ~Fixture() {
    PlayerCareerStages::ResetInstance();
    ZbPlayerSettings::ResetInstance();
    engine::Runtime::Reset();
    engine::WallClock::UseSystemClock();
  }
};

// 200 stages along a line, a group marker every ten, every fifth stage a chain of three.
std::shared_ptr<PlayerCareerStages> SyntheticCareer() {
  auto asset = std::make_shared<PlayerCareerStages>();
  for (int g = 0; g < 20; ++g) {
    PlayerCareerStageDefinition::StageGroupDefinition group;
    group.name = "Group " + std::to_string(g);
    group.position = {260.0f * static_cast<float>(10 * g), -200, 0};
    asset->stageGroups.push_back(group);
  }
  for (int i = 0; i < 200; ++i) {
    auto stage = std::make_shared<Stage>();
    stage->stageId = "S" + std::to_string(i);
    stage->name = "Stage " + std::to_string(i);
    stage->position = {260.0f * static_cast<float>(i), i % 2 == 0 ? 120.0f : -80.0f, 0};
    stage->coachSays = "Go [name]";
    if (i % 10 == 0) stage->prevGroup.index = i / 10;
    if (i % 5 == 4) {
      for (int k = 0; k < 3; ++k) {
        Stage::SubStageDefinition sub;
        sub.name = "Match " + std::to_string(k);
        stage->subStages.push_back(sub);
      }
    }
    asset->stages.push_back(stage);
  }
  asset->Init();
  return asset;
}

void OpenMap(benchmark::State& state) {
  const engine::Ref<engine::GameObject> root = engine::GameObject::Create("Menu");
  size_t buttons = 0;
  for (auto _ : state) {
    const engine::Ref<PlayerCareerLayer> layer = PlayerCareerLayer::Build(root);
    layer->gameObject()->SetActive(true);
    layer->ScaleToWidth();
    buttons = layer->buttons.size();
    state.PauseTiming();
    engine::Object::DestroyImmediate(layer->tournamentLayer->gameObject());
    engine::Object::DestroyImmediate(layer->tournamentDialog->gameObject());
    engine::Object::DestroyImmediate(layer->gameObject());
    state.ResumeTiming();
  }
  state.counters["buttons"] = static_cast<double>(buttons);
}

void BM_OpenMapAuthored(benchmark::State& state) {
  Fixture fixture;
  if (!PlayerCareerStages::instance()) {
    state.SkipWithError("the authored career did not load (set TT_ASSETS_DIR)");
    return;
  }
  OpenMap(state);
}
BENCHMARK(BM_OpenMapAuthored)->Unit(benchmark::kMillisecond);

void BM_OpenMapSynthetic200(benchmark::State& state) {
  Fixture fixture;
  PlayerCareerStages::SetInstance(SyntheticCareer());
  OpenMap(state);
}
BENCHMARK(BM_OpenMapSynthetic200)->Unit(benchmark::kMillisecond);

// One frame of a second's step with the map shown and a chain's countdown ticking (the first
// stage is a waiting chain, and the current stage's marker pulses).
void BM_MapSecondWithCountdown(benchmark::State& state) {
  Fixture fixture;
  auto asset = SyntheticCareer();
  Stage::SubStageDefinition heat;
  heat.name = "Heat";
  asset->stages[0]->subStages.push_back(heat);
  asset->stages[0]->subStages[0].gameParams->timeoutMinutes = 1'000'000;
  PlayerCareerStages::SetInstance(asset);
  asset->stages[0]->stageProgress().stage().lastPlayedTime = kNow;
  const engine::Ref<PlayerCareerLayer> layer = PlayerCareerLayer::Build(engine::GameObject::Create("Menu"));
  layer->gameObject()->SetActive(true);
  for (int i = 0; i < 10; ++i) {
    engine::WallClock::Advance(engine::WallClock::kTicksPerSecond);
    engine::Runtime::Step(1.0f);
  }
  long long allocations = 0;
  for (auto _ : state) {
    engine::WallClock::Advance(engine::WallClock::kTicksPerSecond);
    const long long before = engine::testing::benchAllocations;
    engine::Runtime::Step(1.0f);
    allocations += engine::testing::benchAllocations - before;
  }
  state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MapSecondWithCountdown)->Unit(benchmark::kMillisecond);

// A won classic match of a single stage: stars, coins, the next stage and both saves.
void BM_MatchCompleteBothSaves(benchmark::State& state) {
  Fixture fixture;
  auto asset = SyntheticCareer();
  PlayerCareerStages::SetInstance(asset);
  const engine::Ref<WonMatch> match = engine::GameObject::Create("Match")->AddComponent<WonMatch>();
  match->outcome.kind = MatchOutcome::Kind::Classic;
  match->outcome.isGameWon = true;
  match->outcome.winnerTeamTag = 0;
  match->outcome.playerTotalPoints = 11;
  match->outcome.opponentTotalPoints = 6;
  const std::shared_ptr<Stage> stage = asset->stages[1];
  for (auto _ : state) stage->MatchComplete(*match);
  engine::Application::FlushStorage();
}
BENCHMARK(BM_MatchCompleteBothSaves)->Unit(benchmark::kMillisecond);

// The reference: a frame of an empty engine.
void BM_EmptyFrame(benchmark::State& state) {
  engine::Runtime::Reset();
  for (auto _ : state) engine::Runtime::Step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
