// The room facade's write and read of every message kind: nanoseconds per message (written,
// stored as a received payload and read back by the kind's reader) against copying the same
// bytes, and the heap allocations per message once warm.
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/testing/BenchAllocationCounter.h"
#include "multiplayer/network/MIntro.h"
#include "multiplayer/network/MStartSwipe.h"
#include "multiplayer/network/MatchMessages.h"
#include "multiplayer/network/RoomHub.h"
#include "multiplayer/network/ZbNetworkRoomService.h"

namespace {

// A facade whose sends go nowhere (its client is in no room) and whose reads take what the
// benchmark hands it.
struct Facade {
  Facade() : network(hub.NewClient(), "bench") { network.Init(); }
  RoomHub hub;
  ZbNetworkRoomService network;
};

template <class Record>
struct ReadInto : ZbNetworkDeserializer {
  Record record;
  void Deserialize(int32_t, ZbNetwork& n) override { record.Deserialize(n); }
};

MIntro Intro() {
  MIntro m;
  m.version = MIntro::currentVersion;
  m.myName = "A player name";
  m.supportRoomNameGUID = "tabletennisRookie-5d7c3f2a-8e41-4b9a-a6d2-1f0e9b3c7a55";
  m.remoteRacketId = "racket_pro";
  m.remoteLooks.assign(8, {1, 2});
  m.remoteSkills.assign(6, {SkillType::Attack, 0.5f, 3});
  m.opponentPid = "1234567890";
  m.opponentImageUrl = "https://pictures.example/player/1234567890.png";
  m.shoeId = "shoe_fast";
  return m;
}

template <class Record, class Send>
void WriteAndRead(benchmark::State& state, Record sent, Send send) {
  engine::Log::SetEchoToStderr(false);
  Facade f;
  ReadInto<Record> reader;
  const auto once = [&] {
    send(sent, f.network);
    f.network.OnMessage(f.network.written());
    f.network.PollMessage(reader);
  };
  for (int i = 0; i < 100; ++i) once();  // warm: the reader's texts and lists have their room
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    once();
    benchmark::DoNotOptimize(reader.record);
  }
  state.counters["allocations_per_message"] =
      static_cast<double>(engine::testing::benchAllocations - before) / static_cast<double>(state.iterations());
  state.counters["bytes"] = static_cast<double>(f.network.written().size());
}

void BM_PositionMessage(benchmark::State& state) {
  WriteAndRead(state, MRemotePosInfo{{1, 2, 3}, {4, 5, 6}, 0.5f, 1, 12.0f, 80, 1.0f, 0},
               [](const MRemotePosInfo& m, ZbNetwork& n) { m.Send(n); });
}
void BM_HitBallMessage(benchmark::State& state) {
  WriteAndRead(state, MHitBall{}, [](const MHitBall& m, ZbNetwork& n) { m.Send(n); });
}
void BM_HitBallAvatarMessage(benchmark::State& state) {
  WriteAndRead(state, MHitBallAvatar{}, [](const MHitBallAvatar& m, ZbNetwork& n) { m.Send(n); });
}
void BM_StartSwipeMessage(benchmark::State& state) {
  MStartSwipe s;
  s.hitName = "ForehandTopspinLong";
  WriteAndRead(state, s, [](const MStartSwipe& m, ZbNetwork& n) { m.Send(n); });
}
void BM_ScoreSyncMessage(benchmark::State& state) {
  WriteAndRead(state, MGameScoreSync{}, [](const MGameScoreSync& m, ZbNetwork& n) { m.Send(n); });
}
void BM_ChatMessage(benchmark::State& state) {
  WriteAndRead(state, MPresetMessage{"Well played, see you at the next match!"},
               [](const MPresetMessage& m, ZbNetwork& n) { m.Send(n, 1); });
}
void BM_RematchMessage(benchmark::State& state) {
  WriteAndRead(state, MRematchAccept{3, 100, 1200}, [](const MRematchAccept& m, ZbNetwork& n) { m.Send(n); });
}
void BM_ServeTossMessage(benchmark::State& state) {
  WriteAndRead(state, MStartServeToss{40, 1}, [](const MStartServeToss& m, ZbNetwork& n) { m.Send(n); });
}
void BM_IntroMessage(benchmark::State& state) {
  WriteAndRead(state, Intro(), [](const MIntro& m, ZbNetwork& n) { m.Send(n); });
}

// The reference: copying a message's bytes in and out of two buffers of the same size.
void BM_ReferenceCopy(benchmark::State& state) {
  std::vector<uint8_t> in(static_cast<size_t>(state.range(0)), 7);
  std::vector<uint8_t> buffer(1024);
  std::vector<uint8_t> out(in.size());
  for (auto _ : state) {
    std::memcpy(buffer.data(), in.data(), in.size());
    benchmark::ClobberMemory();
    std::memcpy(out.data(), buffer.data(), in.size());
    benchmark::DoNotOptimize(out.data());
  }
}

BENCHMARK(BM_ReferenceCopy)->Arg(48)->Arg(200);
BENCHMARK(BM_PositionMessage);
BENCHMARK(BM_HitBallMessage);
BENCHMARK(BM_HitBallAvatarMessage);
BENCHMARK(BM_StartSwipeMessage);
BENCHMARK(BM_ScoreSyncMessage);
BENCHMARK(BM_ChatMessage);
BENCHMARK(BM_RematchMessage);
BENCHMARK(BM_ServeTossMessage);
BENCHMARK(BM_IntroMessage);

}  // namespace
