#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/CommandLine.h"
#include "save/ZbFileIO.h"
#include "save/records/PlayerModel.h"
#include "save/records/ProtoSerializer.h"
#include "save/store/ProtoIO.h"

namespace {

// A player some weeks into the game.
PlayerModel TypicalPlayer() {
  PlayerModel m;
  m.creationTime = 638'700'000'000'000'000;
  m.coins = 12'345;
  m.zarboDollars = 40;
  m.diamonds = 17;
  m.mood = 0.75f;
  m.lastTimeMoodBoost = m.creationTime + 1;
  m.version = 2;
  m.musicVolume = 50;
  m.sfxVolume = 60;
  m.eloRating = 1337.5f;
  m.name = "Player One";
  m.flag = 42;
  m.shownTutorial = true;
  m.multiplayerWins = 31;
  m.multiplayerLoses = 29;
  m.energy = 35;
  m.lastTimeTookEnergy = m.creationTime + 99;
  for (int i = 0; i < 7; ++i) m.skills.push_back(SkillLevel{SkillType::Serve, 1.5f * i, i});
  for (int i = 0; i < 4; ++i) m.attributes.push_back(SkillLevel{SkillType::Serve, 2.0f * i, i});
  for (int i = 0; i < 9; ++i) m.look.push_back(CharacterLookProperty{i, i % 3});
  for (int i = 0; i < 6; ++i) m.usedItems.push_back(UsedItemProperty{i, "item_" + std::to_string(i)});
  for (int i = 0; i < 3; ++i) m.trainings.push_back(ActiveTraining{i, m.creationTime + i});
  for (int i = 0; i < 5; ++i) m.multiplayerMessages.push_back("Good game " + std::to_string(i));
  auto& profile = m.profileData.emplace();
  profile.playerName = "Player One";
  profile.avatarImageUrl = "https://example.invalid/avatar/123456.png";
  profile.isPidKnown = true;
  return m;
}

// A record grown far beyond anything the game writes.
PlayerModel LargePlayer() {
  PlayerModel m = TypicalPlayer();
  for (int i = 0; i < 2000; ++i) {
    m.skills.push_back(SkillLevel{SkillType::Attack, 0.5f * i, i});
    m.usageDataList.push_back(PlayerModel::UsageData{i, i + 1, i + 2, i, i, i});
    m.multiplayerMessages.push_back("A longer favourite chat message number " + std::to_string(i));
  }
  return m;
}

void Encode(benchmark::State& state, const PlayerModel& model) {
  size_t size = 0;
  for (auto _ : state) {
    auto bytes = ProtoSerializer::Encode(model);
    size = bytes->size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(size);
}

void Decode(benchmark::State& state, const PlayerModel& model) {
  const auto bytes = *ProtoSerializer::Encode(model);
  for (auto _ : state) {
    auto back = ProtoSerializer::Decode<PlayerModel>(bytes);
    benchmark::DoNotOptimize(back);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_EncodeTypicalPlayer(benchmark::State& state) { Encode(state, TypicalPlayer()); }
void BM_DecodeTypicalPlayer(benchmark::State& state) { Decode(state, TypicalPlayer()); }
void BM_EncodeLargePlayer(benchmark::State& state) { Encode(state, LargePlayer()); }
void BM_DecodeLargePlayer(benchmark::State& state) { Decode(state, LargePlayer()); }

// A save as the frame thread sees it: encode and write a temporary file; the flush to disk and
// the rename finish on the store's worker. With `flush`, each save also waits for them.
void SaveTypicalPlayer(benchmark::State& state, bool flush) {
  const auto folder = std::filesystem::temp_directory_path() / ("tt-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  engine::CommandLine::Set("data-dir", folder.string());
  const PlayerModel model = TypicalPlayer();
  for (auto _ : state) {
    if (!ProtoIO::SaveToFile("player.bytes", model)) state.SkipWithError("save failed");
    if (flush) ZbFileIO::instance().Flush();
  }
  ZbFileIO::instance().Flush();
  engine::CommandLine::Set("data-dir", std::nullopt);
  std::filesystem::remove_all(folder);
}

void BM_SaveTypicalPlayerThroughTheFileLayer(benchmark::State& state) { SaveTypicalPlayer(state, false); }
void BM_SaveTypicalPlayerDurably(benchmark::State& state) { SaveTypicalPlayer(state, true); }

BENCHMARK(BM_EncodeTypicalPlayer);
BENCHMARK(BM_DecodeTypicalPlayer);
BENCHMARK(BM_EncodeLargePlayer);
BENCHMARK(BM_DecodeLargePlayer);
BENCHMARK(BM_SaveTypicalPlayerThroughTheFileLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveTypicalPlayerDurably)->Unit(benchmark::kMicrosecond);

}  // namespace
