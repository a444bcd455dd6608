// Two hundred gameplay achievements: a match result reported to all of them (each counting kind
// updates its record, which is saved), and the gameplay list built for them (a row per
// achievement with its stages). Each against the 16.7 ms frame; the goal is under one frame.
// Run with --benchmark_repetitions=5 for the spread.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/testing/TempDataDir.h"
#include "match/setup/MatchParameters.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/achievements/GameplayAchievementsLayer.h"
#include "progression/achievements/ZbStoryAchivementsController.h"

namespace {

constexpr int kAchievements = 200;

std::vector<AchievementStage> Stages() { return {{1, "10 coins"}, {10, "50 coins"}, {100, "100 coins"}}; }

// A controller of 200 achievements of the three kinds a match result reaches, in equal shares.
struct Fixture {
  TempDataDir dir;
  std::shared_ptr<ZbStoryAchivementsController> controller = std::make_shared<ZbStoryAchivementsController>();

  Fixture() {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    ConfigBase::SetInstance(std::make_shared<ConfigBase>());
    MultiplayerRooms::SetInstance(std::make_shared<MultiplayerRooms>());
    for (int i = 0; i < kAchievements; ++i) {
      const std::string id = "a" + std::to_string(i);
      const std::string name = "Achievement " + std::to_string(i);
      switch (i % 3) {
        case 0: {
          MatchAchievement a;
          a.id = id;
          a.name = name;
          a.stages = Stages();
          controller->matchAchievements.push_back(a);
          break;
        }
        case 1: {
          SuccessInARowAchievement a;
          a.id = id;
          a.name = name;
          a.stages = Stages();
          controller->successInARowAchievements.push_back(a);
          break;
        }
        default: {
          CollectorAchievement a;
          a.id = id;
          a.name = name;
          a.collectionType = CollectionType::Coins;
          a.ignoreMatchType = true;
          a.stages = Stages();
          controller->collectorAchievements.push_back(a);
          break;
        }
      }
      controller->achievements.push_back({name, id});
    }
    controller->Init();
    ZbStoryAchivementsController::SetInstance(controller);
  }
  ~Fixture() {
    ZbStoryAchivementsController::ResetInstance();
    ZbPlayerSettings::ResetInstance();
    engine::Runtime::Reset();
    MultiplayerRooms::ResetInstance();
    ConfigBase::ResetInstance();
  }
};

void BM_MatchResultTo200Achievements(benchmark::State& state) {
  Fixture fixture;
  MatchParameters::MatchParams params;
  bool won = false;
  for (auto _ : state) {
    won = !won;
    ZbStoryAchivementsController::ReportMatchResult(params, won, 5, 10);
  }
  state.counters["achievements"] = static_cast<double>(fixture.controller->achievementsInOrder.size());
}
BENCHMARK(BM_MatchResultTo200Achievements)->Unit(benchmark::kMicrosecond);

void BM_GameplayListOf200(benchmark::State& state) {
  Fixture fixture;
  const engine::Ref<engine::GameObject> root = engine::GameObject::Create("Root");
  const engine::Ref<GameplayAchievementsLayer> list = GameplayAchievementsLayer::Build(root, "Achievements");
  list->GenerateAchievementTable();
  for (auto _ : state) list->GenerateAchievementTable();
  state.counters["rows"] = static_cast<double>(list->buttons.size());
}
BENCHMARK(BM_GameplayListOf200)->Unit(benchmark::kMicrosecond);

}  // namespace
