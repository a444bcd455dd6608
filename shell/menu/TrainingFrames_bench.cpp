// The trainings in the game's menu scene:
// - BM_TrainingTabFrame: the per-frame steps of the training tab (every training button, its
//   list and the timer) with nothing changed, and (whole_frame:1) the menu's whole frame with the
//   tab open, against the 16.7 ms frame, with the heap allocations and label writes per frame,
//   which should be none.
// - BM_InMenuTrainingGameFrame and BM_MatchSceneDrillFrame: a whole frame of the menu's game
//   screen playing a training's drill (as --training runs it), and a whole frame of the match
//   scene playing the same drill (as --match --drill runs it); the ratio of the two is the cost of
//   playing in the menu. Each iteration plays one drill to its end and reports the mean frame,
//   after one drill played unmeasured.
// Run with --benchmark_repetitions=5 for the spread.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/testing/BenchAllocations.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/challenges/GameScreen.h"
#include "progression/character/TrainingButton.h"
#include "progression/character/TrainingListLayer.h"
#include "progression/character/TrainingTimer.h"
#include "save/records/PlayerModel.h"
#include "shell/GameScenes.h"
#include "shell/HeadlessMatch.h"
#include "shell/HeadlessTraining.h"
#include "shell/MatchReport.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "shell/testing/BenchDataFolder.h"
#include "ui/Label.h"

namespace {

using shell_testing::BenchDataFolder;

constexpr double kFrameMicros = 1e6 / 60.0;
constexpr int64_t kNow = engine::WallClock::kUnixEpochTicks + 1'780'308'000LL * engine::WallClock::kTicksPerSecond;

void ResetAll() {
  engine::Runtime::Reset();
  ZbPlayerSettings::ResetInstance();
  MatchParameters::InitParameters(nullptr);
  MenuParameters::InitParameters(nullptr);
  engine::Application::CancelQuit();
}

void BM_TrainingTabFrame(benchmark::State& state) {
  BenchDataFolder folder("trainingtab");
  ResetAll();
  GameScenes::Register();
  engine::WallClock::SetUtcTicks(kNow, 0);
  PlayerModel& model = ZbPlayerSettings::instance().Model();
  model.shownMainMenuTutorial = true;
  model.version = 1;
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  const auto navigation = TableTennisMainNavigation::instance();
  for (int i = 0; i < 60 && !navigation->loadingOver; ++i) engine::Runtime::Step();
  navigation->PushTraining(PlayerStatsManager::AttributeType::Strength);
  for (int i = 0; i < 120; ++i) engine::Runtime::Step();
  const engine::Ref<engine::GameObject> tab = navigation->trainingView.trainingLayer;
  if (!tab || !tab->activeInHierarchy()) {
    state.SkipWithError("the training tab did not open");
    return;
  }

  // The tab's per-frame steps, in the order the frame runs them.
  std::vector<engine::Ref<engine::Component>> steps;
  for (const auto& list : tab->GetComponentsInChildren<TrainingListLayer>()) {
    steps.push_back(list);
    for (const auto& button : list->trainingButtons) {
      if (button && button->gameObject()->activeInHierarchy()) steps.push_back(button);
    }
  }
  const int buttons =
      static_cast<int>(steps.size()) - static_cast<int>(tab->GetComponentsInChildren<TrainingListLayer>().size());
  for (const auto& timer : tab->GetComponentsInChildren<TrainingTimer>()) steps.push_back(timer);
  // Every label of the tab holds a text no step would write, so any write shows.
  std::vector<engine::Ref<ui::Label>> labels = tab->GetComponentsInChildren<ui::Label>();
  std::vector<std::string> marks;
  for (size_t i = 0; i < labels.size(); ++i) {
    marks.push_back("\x01unchanged label " + std::to_string(i));
    labels[i]->SetText(marks.back());
  }

  const bool wholeFrame = state.range(0) != 0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = engine::testing::benchAllocations;
    if (wholeFrame) {
      engine::Runtime::Step();
    } else {
      for (const auto& step : steps) step->Update();
    }
    allocations += engine::testing::benchAllocations - before;
  }
  int labelWrites = 0;
  for (size_t i = 0; i < labels.size(); ++i) labelWrites += labels[i]->text() != marks[i] ? 1 : 0;
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["labels_written"] = labelWrites;
  state.counters["labels"] = static_cast<double>(labels.size());
  state.counters["buttons"] = buttons;
  ResetAll();
  engine::WallClock::UseSystemClock();
}
BENCHMARK(BM_TrainingTabFrame)->ArgName("whole_frame")->Arg(0)->Arg(1);

// Steps the scene until `playing` holds, then plays while it holds; the wall and processor time
// of those frames (the processor's is this thread's: the frame's own work), or false when it
// never started or never ended.
struct Played {
  double wallMicros = 0;
  double cpuMicros = 0;
  int frames = 0;
};
template <typename Playing>
bool PlayWhile(Playing playing, Played& played) {
  int frame = 0;
  for (; frame < 60 * 120 && !playing(); ++frame) engine::Runtime::Step();
  if (!playing()) return false;
  const auto wall = std::chrono::steady_clock::now();
  const double cpu = shell_testing::CpuMicros();
  for (; frame < 60 * 600 && playing(); ++frame) {
    engine::Runtime::Step();
    ++played.frames;
  }
  played.cpuMicros += shell_testing::CpuMicros() - cpu;
  played.wallMicros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wall).count();
  return !playing();
}

void Report(benchmark::State& state, const Played& played) {
  const double frames = played.frames > 0 ? played.frames : 1;
  state.counters["frame_cpu_us"] = played.cpuMicros / frames;
  state.counters["frame_wall_us"] = played.wallMicros / frames;
  state.counters["cpu_of_budget"] = played.cpuMicros / frames / kFrameMicros;
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
}

// One training's drill in the menu's game screen, to its end; the reason when it could not be
// played.
std::optional<std::string> PlayInMenuTraining(Played& played) {
  BenchDataFolder folder("traininggame");
  engine::CommandLine::Set("training", std::string("Attack Basics"));
  engine::CommandLine::Set("scene", std::nullopt);
  ResetAll();
  engine::Random::InitState(7);
  if (!HeadlessTraining::Prepare()) return "--training was refused";
  GameScenes::Register();
  HeadlessTraining::Register();
  engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
  const bool ended = PlayWhile(
      [] {
        const engine::Ref<GameScreen> screen = GameScreen::instance();
        return screen && screen->gameObject()->activeInHierarchy() && !screen->lastStats &&
               !engine::Application::quitRequested();
      },
      played);
  if (!ended) return "the training game did not start or did not end";
  engine::Application::FlushStorage();
  ResetAll();
  return std::nullopt;
}

// The same drill in the match scene, to its end.
std::optional<std::string> PlayMatchSceneDrill(Played& played) {
  BenchDataFolder folder("drill");
  engine::CommandLine::Set("match", std::string());
  engine::CommandLine::Set("autopilot", std::string("1"));
  engine::CommandLine::Set("drill", std::string("ForehandBasics"));
  ResetAll();
  engine::Random::InitState(7);
  HeadlessMatch::Register();
  engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
  const engine::Ref<MatchReport> report = engine::Object::FindObjectOfType<MatchReport>();
  if (!report) return "the drill did not start";
  report->quitWhenDone = false;
  if (!PlayWhile([&report] { return report && !report->finished; }, played)) return "the drill did not end";
  ResetAll();
  return std::nullopt;
}

// Plays once unmeasured, so that what the process loads once (the animation database at the
// first stroke, the heap's first growth) falls on neither side, then measures each iteration.
void MeasureDrills(benchmark::State& state, std::optional<std::string> (*play)(Played&)) {
  Played warm;
  if (const auto error = play(warm)) {
    state.SkipWithError(error->c_str());
    return;
  }
  Played played;
  for (auto _ : state) {
    if (const auto error = play(played)) {
      state.SkipWithError(error->c_str());
      return;
    }
  }
  engine::CommandLine::Clear();
  Report(state, played);
}

void BM_InMenuTrainingGameFrame(benchmark::State& state) { MeasureDrills(state, PlayInMenuTraining); }
BENCHMARK(BM_InMenuTrainingGameFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MatchSceneDrillFrame(benchmark::State& state) { MeasureDrills(state, PlayMatchSceneDrill); }
BENCHMARK(BM_MatchSceneDrillFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
