// Whole matches in the game's match scene, back to back in one run: offline (the autopilot
// against the computer player) and online (the autopilot against the scripted peer through the
// in-process room hub, the remote player replaying the peer's messages). Counters per kind: the
// match scene's frame time (the engine step only; the peer's own frame is the other phone's), its
// CPU time (this thread's, less the clock's own cost), match seconds per wall second, and heap
// allocations per frame; online also the in-match messages per frame both ways and sent (every
// message sent hands one payload to the room service). The online figures are read against the
// offline ones of the same run.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/Seam.h"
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
#include "multiplayer/network/RoomServiceClient.h"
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

// This thread's CPU time in seconds: unlike the wall clock, it leaves out the time the thread
// waits while other processes run.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The CPU time of one pair of ThreadCpuSeconds calls with nothing between, the least of many.
double CpuClockPairSeconds() {
  double least = 1.0;
  for (int i = 0; i < 2000; ++i) {
    const double a = ThreadCpuSeconds();
    const double b = ThreadCpuSeconds();
    least = std::min(least, b - a);
  }
  return least;
}

// The other phone's room client: while deferred, what arrives for it is delivered only when the
// benchmark pumps it after the local frame, so the peer's reading is not timed as the local one.
class DeferredClient : public RoomServiceClient, private RoomServiceListener {
 public:
  explicit DeferredClient(std::unique_ptr<RoomServiceClient> inner) : inner_(std::move(inner)) {
    inner_->AddListener(this);
  }
  ~DeferredClient() override { inner_->RemoveListener(this); }

  bool deferred = false;
  void Pump() { inner_->Service(); }

  bool Connect(const std::string& appId, const std::string& appName) override {
    return inner_->Connect(appId, appName);
  }
  bool ConnectToBestRegion(const std::string& appId, const std::string& appName) override {
    return inner_->ConnectToBestRegion(appId, appName);
  }
  void Disconnect() override { inner_->Disconnect(); }
  ClientState connectionState() const override { return inner_->connectionState(); }
  PeerState peerState() const override { return inner_->peerState(); }
  bool isReady() const override { return inner_->isReady(); }
  void SetAutoJoinLobby(bool join) override { inner_->SetAutoJoinLobby(join); }
  bool JoinLobby(const TypedLobby& lobby) override { return inner_->JoinLobby(lobby); }
  bool CreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby) override {
    return inner_->CreateRoom(name, options, lobby);
  }
  bool JoinRoom(const std::string& name) override { return inner_->JoinRoom(name); }
  bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby) override {
    return inner_->JoinOrCreateRoom(name, options, lobby);
  }
  bool JoinRandomRoom(const RoomProperties& expected, int maxPlayers, MatchmakingMode mode, const TypedLobby& lobby,
                      const std::string& filter) override {
    return inner_->JoinRandomRoom(expected, maxPlayers, mode, lobby, filter);
  }
  bool LeaveRoom() override { return inner_->LeaveRoom(); }
  bool SetRoomProperties(const RoomProperties& properties) override { return inner_->SetRoomProperties(properties); }
  const std::string& roomName() const override { return inner_->roomName(); }
  const RoomProperties& roomProperties() const override { return inner_->roomProperties(); }
  int actorNumber() const override { return inner_->actorNumber(); }
  const std::vector<int>& otherPlayers() const override { return inner_->otherPlayers(); }
  bool RaiseEvent(uint8_t code, std::span<const uint8_t> content, bool reliable, uint8_t channel) override {
    return inner_->RaiseEvent(code, content, reliable, channel);
  }
  int ping() const override { return inner_->ping(); }
  void Service() override {
    if (!deferred) inner_->Service();
  }

 private:
  void OnConnectedToMaster() override {
    Report([](RoomServiceListener& l) { l.OnConnectedToMaster(); });
  }
  void OnFailedToConnect(RoomError cause) override {
    Report([&](RoomServiceListener& l) { l.OnFailedToConnect(cause); });
  }
  void OnMaxCcuReached() override {
    Report([](RoomServiceListener& l) { l.OnMaxCcuReached(); });
  }
  void OnConnectionFail() override {
    Report([](RoomServiceListener& l) { l.OnConnectionFail(); });
  }
  void OnDisconnected() override {
    Report([](RoomServiceListener& l) { l.OnDisconnected(); });
  }
  void OnJoinedLobby() override {
    Report([](RoomServiceListener& l) { l.OnJoinedLobby(); });
  }
  void OnCreatedRoom() override {
    Report([](RoomServiceListener& l) { l.OnCreatedRoom(); });
  }
  void OnCreateRoomFailed(RoomError cause) override {
    Report([&](RoomServiceListener& l) { l.OnCreateRoomFailed(cause); });
  }
  void OnJoinedRoom() override {
    Report([](RoomServiceListener& l) { l.OnJoinedRoom(); });
  }
  void OnJoinRoomFailed(RoomError cause) override {
    Report([&](RoomServiceListener& l) { l.OnJoinRoomFailed(cause); });
  }
  void OnJoinRandomFailed(RoomError cause) override {
    Report([&](RoomServiceListener& l) { l.OnJoinRandomFailed(cause); });
  }
  void OnLeftRoom() override {
    Report([](RoomServiceListener& l) { l.OnLeftRoom(); });
  }
  void OnPlayerEntered(int actor) override {
    Report([&](RoomServiceListener& l) { l.OnPlayerEntered(actor); });
  }
  void OnPlayerLeft(int actor) override {
    Report([&](RoomServiceListener& l) { l.OnPlayerLeft(actor); });
  }
  void OnEvent(uint8_t code, std::span<const uint8_t> content, int senderActor) override {
    Report([&](RoomServiceListener& l) { l.OnEvent(code, content, senderActor); });
  }

  std::unique_ptr<RoomServiceClient> inner_;
};

// Ends the match through the controller with the rules' winner, and says so.
struct EndingDelegate : MatchEventsDelegate {
  bool complete = false;
  void StartMatch(MatchControllerInterface&) override {}
  std::optional<MatchEndScreen> MatchComplete(MatchControllerInterface& m) override {
    complete = true;
    m.OnGameWon(m.Outcome().winnerTeamTag == 0);
    return std::nullopt;
  }
};

// Argument 0: offline; 1: online against the scripted peer, whose reading of the local side's
// messages is timed with the local frame when argument 1 is 1 (as the peer's room client runs in
// the same engine step) and after it when 0.
void BM_WholeMatchFrames(benchmark::State& state) {
  const bool online = state.range(0) == 1;
  const bool peerReadsInTheFrame = state.range(1) == 1;
  engine::Log::SetEchoToStderr(false);
  engine::CommandLine::Set("autopilot", std::string("1"));
  Seam<MatchEndServices>::Emplace<RecordingEndServices>(std::make_shared<RecordingEndServices::Log>());
  auto support = std::make_shared<LocalSupportMenu>();
  support->SetNetworkConnected(true);
  ZbSupportMenu::SetInstance(support);
  double stepSeconds = 0, stepCpuSeconds = 0, matchSeconds = 0, wallSeconds = 0;
  const double clockPair = CpuClockPairSeconds();
  int64_t frames = 0, allocations = 0, sent = 0, received = 0;
  int seed = 1;
  for (auto _ : state) {
    engine::Runtime::Reset();
    engine::Random::InitState(seed++);
    RoomHub hub;
    std::shared_ptr<ZbNetworkRoomService> local;
    std::unique_ptr<ScriptedPeer> peer;
    DeferredClient* peerClient = nullptr;
    if (online) {
      local = std::make_shared<ZbNetworkRoomService>(hub.NewClient(), "app-id");
      local->Init();
      ZbNetwork::SetInstance(local);
      auto client = std::make_unique<DeferredClient>(hub.NewClient());
      peerClient = client.get();
      peer = std::make_unique<ScriptedPeer>(std::move(client));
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
    const auto count = [](const std::array<int, 17>& kinds) {
      int n = 0;
      for (int k : kinds) n += k;
      return n;
    };
    const int sentBefore = controller ? count(controller->sentKinds) : 0;
    const int receivedBefore = controller ? count(controller->receivedKinds) : 0;
    if (peerClient != nullptr) peerClient->deferred = !peerReadsInTheFrame;
    const double matchStart = engine::Time::unscaledTime();
    const auto wallStart = Steady::now();
    for (int frame = 0; frame < 60 * 60 * 30 && !ending->complete; ++frame) {
      const int64_t allocationsBefore = gAllocations.load();
      gCounting = true;
      const double c0 = ThreadCpuSeconds();
      const auto t0 = Steady::now();
      engine::Runtime::Step();
      const auto t1 = Steady::now();
      stepCpuSeconds += ThreadCpuSeconds() - c0 - clockPair;
      stepSeconds += std::chrono::duration<double>(t1 - t0).count();
      gCounting = false;
      allocations += gAllocations.load() - allocationsBefore;
      ++frames;
      if (peerClient != nullptr && peerClient->deferred) peerClient->Pump();
      if (peer) peer->Update(engine::Time::unscaledDeltaTime());
    }
    wallSeconds += std::chrono::duration<double>(Steady::now() - wallStart).count();
    matchSeconds += engine::Time::unscaledTime() - matchStart;
    if (!ending->complete) state.SkipWithError("a match did not end within 30 minutes of match time");
    if (controller) {
      sent += count(controller->sentKinds) - sentBefore;
      received += count(controller->receivedKinds) - receivedBefore;
    }
    engine::Runtime::Reset();
    ZbNetwork::SetInstance(nullptr);
  }
  ZbSupportMenu::SetInstance(nullptr);
  Seam<MatchEndServices>::Emplace();
  engine::CommandLine::Set("autopilot", std::nullopt);
  state.counters["frame_us"] = frames ? 1e6 * stepSeconds / frames : 0;
  state.counters["frame_cpu_us"] = frames ? 1e6 * stepCpuSeconds / frames : 0;
  state.counters["match_s_per_wall_s"] = wallSeconds > 0 ? matchSeconds / wallSeconds : 0;
  state.counters["match_s_per_step_s"] = stepSeconds > 0 ? matchSeconds / stepSeconds : 0;
  state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
  state.counters["messages_per_frame"] = frames ? static_cast<double>(sent + received) / frames : 0;
  state.counters["sent_per_frame"] = frames ? static_cast<double>(sent) / frames : 0;
  state.counters["received_per_frame"] = frames ? static_cast<double>(received) / frames : 0;
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_WholeMatchFrames)->Args({0, 0})->Args({1, 1})->Args({1, 0})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
