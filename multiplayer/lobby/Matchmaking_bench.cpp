// The ranked search between two sides on an in-process room service: the lobby time from both
// sides opening (or the second opening once the first hosts) to both having accepted the other's
// intro, in frames of 1/60 s, against the schedule's own minimum (the spacing of its attempts);
// and the processor time one whole search takes.
#include <algorithm>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "core/config/ConfigBase.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "multiplayer/lobby/RankedConnectionDescription.h"
#include "multiplayer/lobby/RankedMatchmaker.h"
#include "multiplayer/network/RoomHub.h"
#include "multiplayer/network/ZbNetworkRoomService.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 60 * 120;

struct Side {
  explicit Side(RoomHub& hub, const std::string& name, const std::string& pid) : network(hub.NewClient(), "bench") {
    network.Init();
    lobby = engine::GameObject::Create(name)->AddComponent<RankedMatchmaker>();
    lobby->UseNetwork(&network);
    lobby->roomType = MultiplayerRoomType::Rookie;
    lobby->skillLevel = 1500;
    lobby->exchange.pid = pid;
    lobby->exchange.createIntro = [name] {
      MIntro intro;
      intro.myName = name;
      intro.eloRank = 1500;
      return intro;
    };
    lobby->exchange.now = [] { return engine::Time::unscaledTime(); };
    lobby->exchange.introTimeStamp = lobby->exchange.DrawTimeStamp(10.0f);
  }
  bool matched() const { return lobby->exchange.isHandShakeReceived; }
  ZbNetworkRoomService network;
  engine::Ref<RankedMatchmaker> lobby;
};

// Simulated seconds until both sides are matched (negative when they never meet).
float Search(int seed, bool staggered) {
  engine::Runtime::Reset();
  engine::Log::SetEchoToStderr(false);
  engine::Random::InitState(seed);
  ConfigBase::SetInstance(std::make_shared<ConfigBase>());
  RankedConnectionDescription::SetInstance(std::make_shared<RankedConnectionDescription>());
  RoomHub hub;
  Side a(hub, "A", "100001");
  Side b(hub, "B", "100002");
  a.lobby->Open();
  int frame = 0;
  if (staggered) {
    while (frame < kMaxFrames && a.lobby->phase() != RankedMatchmaker::Phase::Hosting) {
      engine::Runtime::Step(kFrame);
      ++frame;
    }
  }
  b.lobby->Open();
  const int opened = frame;
  while (frame < kMaxFrames && !(a.matched() && b.matched())) {
    engine::Runtime::Step(kFrame);
    ++frame;
  }
  const bool met = a.matched() && b.matched();
  a.lobby->Stop();
  b.lobby->Stop();
  // The lobbies go before their facades.
  engine::Runtime::Reset();
  RankedConnectionDescription::SetInstance(nullptr);
  ConfigBase::SetInstance(nullptr);
  return met ? static_cast<float>(frame - opened) * kFrame : -1.0f;
}

void Run(benchmark::State& state, bool staggered) {
  const RankedConnectionDescription::ConnectionTry step;
  const double minimum = step.numConnectionTries * step.timeBetweenConnectTries;
  double total = 0;
  double shortest = 0;
  double longest = 0;
  int runs = 0;
  int missed = 0;
  int seed = 1;
  for (auto _ : state) {
    const float seconds = Search(seed++, staggered);
    if (seconds < 0) {
      ++missed;
    } else {
      shortest = runs == 0 ? seconds : std::min<double>(shortest, seconds);
      longest = std::max<double>(longest, seconds);
      total += seconds;
      ++runs;
    }
  }
  const double mean = runs > 0 ? total / runs : 0;
  // The spread is over the seeds of one run (each repetition draws the same seeds).
  state.counters["lobby_s"] = mean;
  state.counters["lobby_min_s"] = shortest;
  state.counters["lobby_max_s"] = longest;
  state.counters["schedule_min_s"] = minimum;
  state.counters["ratio"] = minimum > 0 ? mean / minimum : 0;
  state.counters["missed"] = missed;
}

// Both open together: both search, both host, and the first to end its wait finds the other.
void BM_RankedSearchBothOpenTogether(benchmark::State& state) { Run(state, false); }
// The second opens while the first hosts: its first, narrowest attempt finds the room.
void BM_RankedSearchSecondFindsTheHost(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_RankedSearchBothOpenTogether)->Iterations(20)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RankedSearchSecondFindsTheHost)->Iterations(20)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace
