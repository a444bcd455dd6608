#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/CommandLine.h"
#include "save/records/PlayerModel.h"
#include "save/records/ProtoSerializer.h"
#include "save/records/proto/player_model.pb.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"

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

// The same record through the standard protocol-buffers library, the reference of the codec: its
// bytes are checked to be ours.
void LibprotobufEncode(benchmark::State& state, const PlayerModel& model) {
  const auto ours = *ProtoSerializer::Encode(model);
  wirecheck::PlayerModel message;
  if (!message.ParseFromArray(ours.data(), static_cast<int>(ours.size()))) state.SkipWithError("not parsed");
  std::string bytes;
  for (auto _ : state) {
    bytes = message.SerializeAsString();
    benchmark::DoNotOptimize(bytes);
  }
  if (bytes.size() != ours.size() || std::memcmp(bytes.data(), ours.data(), ours.size()) != 0) {
    state.SkipWithError("the library's bytes differ from ours");
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void LibprotobufDecode(benchmark::State& state, const PlayerModel& model) {
  const auto ours = *ProtoSerializer::Encode(model);
  for (auto _ : state) {
    wirecheck::PlayerModel message;
    if (!message.ParseFromArray(ours.data(), static_cast<int>(ours.size()))) state.SkipWithError("not parsed");
    benchmark::DoNotOptimize(message);
  }
  state.counters["bytes"] = static_cast<double>(ours.size());
}

void BM_EncodeTypicalPlayer(benchmark::State& state) { Encode(state, TypicalPlayer()); }
void BM_LibprotobufEncodeTypicalPlayer(benchmark::State& state) { LibprotobufEncode(state, TypicalPlayer()); }
void BM_LibprotobufDecodeTypicalPlayer(benchmark::State& state) { LibprotobufDecode(state, TypicalPlayer()); }
void BM_LibprotobufEncodeLargePlayer(benchmark::State& state) { LibprotobufEncode(state, LargePlayer()); }
void BM_LibprotobufDecodeLargePlayer(benchmark::State& state) { LibprotobufDecode(state, LargePlayer()); }
void BM_DecodeTypicalPlayer(benchmark::State& state) { Decode(state, TypicalPlayer()); }
void BM_EncodeLargePlayer(benchmark::State& state) { Encode(state, LargePlayer()); }
void BM_DecodeLargePlayer(benchmark::State& state) { Decode(state, LargePlayer()); }

// A save as the frame thread sees it: encode and write a temporary file; the flush to disk and
// the rename finish on the store's worker. With `flush`, each save also waits for them. The
// frame thread's time per save is also given as a share of a 16.7 ms frame.
void SavePlayer(benchmark::State& state, const PlayerModel& model, bool flush) {
  const auto folder = std::filesystem::temp_directory_path() / ("tt-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  engine::CommandLine::Set("data-dir", folder.string());
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    timespec t0{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    if (!ProtoIO::SaveToFile("player.bytes", model)) state.SkipWithError("save failed");
    if (flush) ZbFileIO::instance().Flush();
    timespec t1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
    if (micros.size() < micros.capacity()) {
      micros.push_back(static_cast<double>(t1.tv_sec - t0.tv_sec) * 1e6 +
                       static_cast<double>(t1.tv_nsec - t0.tv_nsec) * 1e-3);
    }
  }
  ZbFileIO::instance().Flush();
  engine::CommandLine::Set("data-dir", std::nullopt);
  std::filesystem::remove_all(folder);
  std::sort(micros.begin(), micros.end());
  const double median = micros.empty() ? 0 : micros[micros.size() / 2];
  state.counters["frame_thread_us"] = median;
  state.counters["of_frame"] = median / (1e6 / 60.0);
}

void BM_SaveTypicalPlayerThroughTheFileLayer(benchmark::State& state) { SavePlayer(state, TypicalPlayer(), false); }
void BM_SaveTypicalPlayerDurably(benchmark::State& state) { SavePlayer(state, TypicalPlayer(), true); }
void BM_SaveLargePlayerThroughTheFileLayer(benchmark::State& state) { SavePlayer(state, LargePlayer(), false); }

BENCHMARK(BM_EncodeTypicalPlayer);
BENCHMARK(BM_LibprotobufEncodeTypicalPlayer);
BENCHMARK(BM_DecodeTypicalPlayer);
BENCHMARK(BM_LibprotobufDecodeTypicalPlayer);
BENCHMARK(BM_EncodeLargePlayer);
BENCHMARK(BM_LibprotobufEncodeLargePlayer);
BENCHMARK(BM_DecodeLargePlayer);
BENCHMARK(BM_LibprotobufDecodeLargePlayer);
BENCHMARK(BM_SaveTypicalPlayerThroughTheFileLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveTypicalPlayerDurably)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveLargePlayerThroughTheFileLayer)->Unit(benchmark::kMicrosecond);

}  // namespace
