// What a player waits for outside the rallies: the game's first start (every save file it reads
// and every authored asset it ships, read and decoded) and a frame of the match scene, both
// against the 16.7 ms of a frame.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/CommandLine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "match/setup/MatchParameters.h"
#include "save/records/CareerProgressDAO.h"
#include "save/records/CareerScoreDAO.h"
#include "save/records/PlayerModel.h"
#include "save/records/SmallProgressRecords.h"
#include "save/records/TournamentCareerDAO.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"
#include "shell/GameScenes.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"
#include "shell/ScreenNavigation.h"
#include "shell/testing/BenchDataFolder.h"

namespace {

constexpr double kFrameMicros = 1e6 / 60.0;

using shell_testing::BenchDataFolder;
using shell_testing::CpuMicros;

// A player some weeks into the game, with the other saved records.
void WriteSaves() {
  PlayerModel player;
  player.coins = 12'345;
  player.name = "Player One";
  player.eloRating = 1337.5f;
  for (int i = 0; i < 7; ++i) player.skills.push_back(SkillLevel{SkillType::Serve, 1.5f * i, i});
  for (int i = 0; i < 6; ++i) player.usedItems.push_back(UsedItemProperty{i, "item_" + std::to_string(i)});
  for (int i = 0; i < 5; ++i) player.multiplayerMessages.push_back("Good game " + std::to_string(i));
  ProtoIO::SaveToFile("player.bytes", player);
  ProtoIO::SaveToFile("cs.bytes", CareerScoreDAO{});
  ProtoIO::SaveToFile("pg.bytes", CareerProgressDAO{});
  ProtoIO::SaveToFile("tournamentCareerStats.bytes", TournamentCareerDAO{});
  ProtoIO::SaveToFile("mp.bytes", PlayedGamesTracker{});
  ZbFileIO::instance().Flush();
}

template <class T>
bool Read(const char* name) {
  std::optional<T> record;
  return ProtoIO::LoadFromFile(name, record) && record.has_value();
}

// Every save file the start reads and every asset the game ships, from cold caches of the
// process (the assets unloaded, the files read from the data folder).
void BM_FirstStart(benchmark::State& state) {
  BenchDataFolder folder("start");
  WriteSaves();
  const std::vector<std::string> assets = engine::Resources::RegisteredAssetNames();
  std::vector<double> micros;
  int loaded = 0;
  for (auto _ : state) {
    engine::Resources::UnloadAll();
    loaded = 0;
    const double t0 = CpuMicros();
    loaded += Read<PlayerModel>("player.bytes");
    loaded += Read<CareerScoreDAO>("cs.bytes");
    loaded += Read<CareerProgressDAO>("pg.bytes");
    loaded += Read<TournamentCareerDAO>("tournamentCareerStats.bytes");
    loaded += Read<PlayedGamesTracker>("mp.bytes");
    for (const std::string& name : assets) loaded += engine::Resources::LoadRegistered(name) != nullptr;
    micros.push_back(CpuMicros() - t0);
  }
  if (loaded != static_cast<int>(assets.size()) + 5) state.SkipWithError("a save file or an asset did not load");
  std::sort(micros.begin(), micros.end());
  const double median = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["median_ms"] = median / 1000.0;
  state.counters["frames"] = median / kFrameMicros;
  state.counters["assets"] = static_cast<double>(assets.size());
  engine::Resources::UnloadAll();
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond);

// Frames of the match scene as the game builds it, a match in play (the local player on its
// autopilot against the League opponent; a new match starts whenever one ends): processor time
// per frame, median, 99th percentile and worst, each as a share of the 16.7 ms frame.
void BM_MatchSceneFrame(benchmark::State& state) {
  BenchDataFolder folder("start");
  engine::Runtime::Reset();
  engine::CommandLine::Set("match", std::string());
  engine::CommandLine::Set("autopilot", std::string("1"));
  engine::CommandLine::Set("opponent", std::string("2"));
  HeadlessMatch::Register();  // scene registrations do not survive a reset
  MatchParameters::ResetInitParameters();
  engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
  engine::Ref<MatchReport> report = engine::Object::FindObjectOfType<MatchReport>();
  if (!report) {
    state.SkipWithError("the match scene did not load");
    return;
  }
  report->quitWhenDone = false;
  engine::Runtime::Run(10);
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    if (report && report->finished) {
      state.PauseTiming();
      engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
      report = engine::Object::FindObjectOfType<MatchReport>();
      if (report) report->quitWhenDone = false;
      state.ResumeTiming();
    }
    const double t0 = CpuMicros();
    engine::Runtime::Step();
    if (micros.size() < micros.capacity()) micros.push_back(CpuMicros() - t0);
  }
  std::sort(micros.begin(), micros.end());
  auto at = [&micros](double share) {
    return micros.empty() ? 0.0 : micros[std::min(micros.size() - 1, static_cast<size_t>(share * micros.size()))];
  };
  state.counters["median_of_frame"] = at(0.5) / kFrameMicros;
  state.counters["p99_of_frame"] = at(0.99) / kFrameMicros;
  state.counters["worst_of_frame"] = (micros.empty() ? 0.0 : micros.back()) / kFrameMicros;
  state.counters["median_us"] = at(0.5);
  engine::Runtime::Reset();
  for (const char* option : {"match", "autopilot", "opponent"}) engine::CommandLine::Set(option, std::nullopt);
}
BENCHMARK(BM_MatchSceneFrame);

}  // namespace
