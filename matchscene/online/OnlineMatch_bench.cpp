// Whole matches in the game's match scene, back to back in one run: offline (the autopilot
// against the computer player) and online (the autopilot against the scripted peer through the
// in-process room hub, the remote player replaying the peer's messages). Counters per kind: the
// match scene's frame time (the engine step only; the peer's own frame is the other phone's),
// match seconds per wall second, and heap allocations per frame; online also the in-match
// messages per frame both ways. The online figures are read against the offline ones of the
// same run.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "match/setup/MatchEventsDelegate.h"
#include "matchscene/MatchSceneContent.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "matchscene/rules/TableTennisClassic.h"
#include "matchscene/testing/MatchTestKit.h"
#include "matchscene/testing/ScriptedPeer.h"
#include "multiplayer/network/RoomHub.h"
#include "multiplayer/network/ZbNetworkRoomService.h"
#include "platform/local/LocalSupportMenu.h"
#include "presentation/screens/IntroLayer.h"

namespace {

std::atomic<int64_t> gAllocations{0};
std::atomic<bool> gCounting{false};

}  // namespace

// Forwarded to malloc and free, which GCC's inliner takes for a mismatched pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace match_testing;
using Steady = std::chrono::steady_clock;

// Ends the match through the controller with the rules' winner, and says so.
struct EndingDelegate : MatchEventsDelegate {
  bool complete = false;
  void StartMatch(MatchControllerInterface&) override {}
  void MatchComplete(MatchControllerInterface& m) override {
    complete = true;
    auto* controller = dynamic_cast<TableTennisMatchController*>(&m);
    auto* classic = controller ? dynamic_cast<TableTennisClassic*>(controller->gameType.get()) : nullptr;
    const engine::Ref<TableTennisPlayerBase> winner =
        classic ? classic->playerThatWon() : engine::Ref<TableTennisPlayerBase>();
    m.OnGameWon(winner && winner->teamTag == 0);
  }
};

// Argument 0: offline; 1: online against the scripted peer.
void BM_WholeMatchFrames(benchmark::State& state) {
  const bool online = state.range(0) == 1;
  engine::Log::SetEchoToStderr(false);
  engine::CommandLine::Set("autopilot", std::string("1"));
  MatchEndServices::Set(std::make_unique<RecordingEndServices>(std::make_shared<RecordingEndServices::Log>()));
  auto support = std::make_shared<LocalSupportMenu>();
  support->SetNetworkConnected(true);
  ZbSupportMenu::SetInstance(support);
  double stepSeconds = 0, matchSeconds = 0, wallSeconds = 0;
  int64_t frames = 0, allocations = 0, messages = 0;
  int seed = 1;
  for (auto _ : state) {
    engine::Runtime::Reset();
    engine::Random::InitState(seed++);
    RoomHub hub;
    std::shared_ptr<ZbNetworkRoomService> local;
    std::unique_ptr<ScriptedPeer> peer;
    if (online) {
      local = std::make_shared<ZbNetworkRoomService>(hub.NewClient(), "app-id");
      local->Init();
      ZbNetwork::SetInstance(local);
      peer = std::make_unique<ScriptedPeer>(hub.NewClient());
      local->Start("tabletennis");
      peer->network().Start("tabletennis");
      for (int i = 0; i < 600 && !(local->isReady() && peer->network().isReady()); ++i) engine::Runtime::Step();
      local->CreateRoom("bench-room", "", 2, false);
      for (int i = 0; i < 600 && local->client().roomName() != "bench-room"; ++i) engine::Runtime::Step();
      peer->network().JoinRoom("bench-room");
      for (int i = 0; i < 600 && local->ConnectedPlayers() != 1; ++i) engine::Runtime::Step();
      if (local->ConnectedPlayers() != 1) {
        state.SkipWithError("the phones did not meet");
        return;
      }
    }
    MatchParameters::MatchParams& params = FreshMatchParams();
    params.matchType = online ? MatchType::MultiPlayer : MatchType::SinglePlayer;
    params.pointsToWinGame = 11;
    params.gamesToWinMatch = 1;
    params.multiplayerParams.activeTag = 0;
    params.multiplayerParams.supportRoomNameGUID = "tabletennis-support";
    auto ending = std::make_shared<EndingDelegate>();
    params.eventsDelegate = ending;
    if (peer) peer->score.pointsToWin = 11;
    MatchSceneContent content = MatchSceneContent::Build();
    engine::Runtime::Step();
    const engine::Ref<TableTennisMultiplayerMatchController> controller =
        content.match().As<TableTennisMultiplayerMatchController>();
    if (online && !controller) {
      state.SkipWithError("no online controller");
      return;
    }
    // Warm: the intro passed and the first frames of play behind it.
    for (int i = 0; i < 600; ++i) {
      engine::Runtime::Step();
      if (peer) peer->Update(engine::Time::unscaledDeltaTime());
      if (content.intro && content.intro->touchToContinue && content.intro->touchToContinue->activeSelf()) {
        content.intro->OnTouchToContinue();
      }
    }
    const int messagesBefore = [&] {
      int n = 0;
      if (controller) {
        for (int k : controller->sentKinds) n += k;
        for (int k : controller->receivedKinds) n += k;
      }
      return n;
    }();
    const double matchStart = engine::Time::unscaledTime();
    const auto wallStart = Steady::now();
    for (int frame = 0; frame < 60 * 60 * 30 && !ending->complete; ++frame) {
      const int64_t allocationsBefore = gAllocations.load();
      gCounting = true;
      const auto t0 = Steady::now();
      engine::Runtime::Step();
      stepSeconds += std::chrono::duration<double>(Steady::now() - t0).count();
      gCounting = false;
      allocations += gAllocations.load() - allocationsBefore;
      ++frames;
      if (peer) peer->Update(engine::Time::unscaledDeltaTime());
    }
    wallSeconds += std::chrono::duration<double>(Steady::now() - wallStart).count();
    matchSeconds += engine::Time::unscaledTime() - matchStart;
    if (!ending->complete) state.SkipWithError("a match did not end within 30 minutes of match time");
    if (controller) {
      int n = 0;
      for (int k : controller->sentKinds) n += k;
      for (int k : controller->receivedKinds) n += k;
      messages += n - messagesBefore;
    }
    engine::Runtime::Reset();
    ZbNetwork::SetInstance(nullptr);
  }
  ZbSupportMenu::SetInstance(nullptr);
  MatchEndServices::Set(nullptr);
  engine::CommandLine::Set("autopilot", std::nullopt);
  state.counters["frame_us"] = frames ? 1e6 * stepSeconds / frames : 0;
  state.counters["match_s_per_wall_s"] = wallSeconds > 0 ? matchSeconds / wallSeconds : 0;
  state.counters["match_s_per_step_s"] = stepSeconds > 0 ? matchSeconds / stepSeconds : 0;
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
  state.counters["messages_per_frame"] = frames ? static_cast<double>(messages) / frames : 0;
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_WholeMatchFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
