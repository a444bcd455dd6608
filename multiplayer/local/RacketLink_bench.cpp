// The racket link's samples over loopback in one process: the racket phone's sender and the
// game's link on 127.0.0.1, the game's receiver stepping the engine as fast as it can until the
// sample is applied. Per sample: the latency from the send to the racket turned (median and
// p99), the delivery ratio, the heap allocations per datagram (sender, socket and receiver; none
// once warm is the goal) and the frames between samples at 20 and at 60 samples a second, whose
// cost is the receiver's cost per frame with nothing to read. The references, in the same run:
// BM_PlainUdpEcho, the same bytes between two plain loopback sockets, sent, echoed back and read
// again (the goal is the link within 1.5x of it), and BM_PlainUdpOneWay, sent and read once.
// Run with --benchmark_repetitions=10 for the spread.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/testing/BenchAllocations.h"
#include "multiplayer/local/CallibrationGameLayer.h"
#include "multiplayer/local/ConnectionHandler.h"
#include "multiplayer/local/RacketCallibrationDB.h"
#include "multiplayer/local/RacketControlDataReceiver.h"
#include "multiplayer/local/RacketControlDataSender.h"
#include "multiplayer/local/UDPMessageBase.h"
#include "multiplayer/local/testing/LanTestKit.h"
#include "ui/Label.h"

namespace {

using Clock = std::chrono::steady_clock;
using PositionType = RacketCallibrationDB::ReferencePointDefinition::PositionType;

constexpr float kFrame = 1.0f / 60.0f;
// Most frames a sample may take before it counts as lost.
constexpr int kGiveUpFrames = 2000;

double Micros(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

void Percentiles(benchmark::State& state, std::vector<double>& latencies) {
  std::sort(latencies.begin(), latencies.end());
  const auto at = [&latencies](double share) {
    return latencies.empty() ? 0.0
                             : latencies[std::min(latencies.size() - 1, static_cast<size_t>(share * latencies.size()))];
  };
  state.counters["latency_median_us"] = at(0.5);
  state.counters["latency_p99_us"] = at(0.99);
}

// The game's link with a calibrated racket, and the racket phone's link and sender.
struct Link {
  engine::Ref<ZbUDPNetworkServer> game;
  engine::Ref<ZbUDPNetworkServer> racketLink;
  std::shared_ptr<ConnectionHandler> controller;
  engine::Ref<RacketControlDataReceiver> receiver;
  engine::Ref<RacketControlDataSender> sender;
  bool ready = false;

  Link() {
    engine::Log::SetEchoToStderr(false);
    engine::Runtime::Reset();
    auto db = std::make_shared<RacketCallibrationDB>();
    db->referencePoints.push_back(
        {PositionType::PointAtScreen, engine::Vector3(0, 0, 0.5f), engine::Vector3(10, 20, 30)});
    RacketCallibrationDB::SetInstance(db);
    const int base = lan_testing::FreePortRange();
    if (base == 0) return;
    game = ZbUDPNetworkServer::instance();
    game->listenAddress = ZbIPAddress::Loopback();
    game->broadcastAddress = ZbIPAddress{lan_testing::kLoopbackBroadcast};
    game->firstPort = base;
    game->appName = "Demo";
    game->StartServer();
    game->AddHandler(std::make_shared<AcceptConnectionsHandler>());
    racketLink = lan_testing::MakeLink("Racket", base);
    controller = std::make_shared<ConnectionHandler>(ZbIPAddress::Loopback(), game->localEndPoint()->Port);
    racketLink->AddHandler(controller);
    lan_testing::Frames(20);
    if (!controller->isActive()) return;
    auto wrapper = engine::GameObject::Create("Wrapper");
    auto racketObject = engine::GameObject::Create("Racket", wrapper->transform());
    receiver = racketObject->AddComponent<RacketControlDataReceiver>();
    receiver->racketCallibrationWrapper = wrapper;
    racketObject->SetActive(false);
    auto layerObject = engine::GameObject::Create("GameCallibration");
    layerObject->SetActive(false);
    const auto layer = layerObject->AddComponent<CallibrationGameLayer>();
    layer->instructionsText = engine::GameObject::Create("Text")->AddComponent<ui::Label>();
    layer->rackets.push_back(receiver);
    layer->callibrations.push_back({"Point at the screen", PositionType::PointAtScreen});
    layerObject->SetActive(true);
    sender = engine::GameObject::Create("Sender")->AddComponent<RacketControlDataSender>();
    sender->link = racketLink;
    sender->SendDataNow(true);
    lan_testing::Frames(5);
    ready = layer->isCallibrated();
  }
  ~Link() {
    RacketCallibrationDB::ResetInstance();
    engine::Runtime::Reset();
    engine::Log::SetEchoToStderr(true);
  }
};

void BM_RacketLinkSample(benchmark::State& state) {
  Link link;
  if (!link.ready) {
    state.SkipWithError("the racket link did not connect and calibrate");
    return;
  }
  const int framesBetween = static_cast<int>(60 / state.range(0)) - 1;
  std::vector<double> latencies;
  latencies.reserve(1 << 16);
  long long allocations = 0, sent = 0, delivered = 0, idleFrames = 0, framesToApply = 0;
  double idleMicros = 0;
  // Warm: the buffers and queues reach their size.
  for (int i = 0; i < 50; ++i) {
    link.sender->SendDataNow(false);
    for (int f = 0; f < 20; ++f) engine::Runtime::Step(kFrame);
  }
  for (auto _ : state) {
    const int applied = link.receiver->samplesApplied;
    const long long before = engine::testing::benchAllocations;
    const auto start = Clock::now();
    link.sender->SendDataNow(false);
    ++sent;
    int frames = 0;
    while (link.receiver->samplesApplied == applied && frames++ < kGiveUpFrames) engine::Runtime::Step(kFrame);
    const auto end = Clock::now();
    allocations += engine::testing::benchAllocations - before;
    if (link.receiver->samplesApplied != applied) {
      ++delivered;
      framesToApply += frames;
      latencies.push_back(Micros(start, end));
    }
    // The frames until the next sample, with nothing to read.
    const auto idle = Clock::now();
    for (int f = 0; f < framesBetween; ++f) engine::Runtime::Step(kFrame);
    idleMicros += Micros(idle, Clock::now());
    idleFrames += framesBetween;
  }
  Percentiles(state, latencies);
  state.counters["delivery_ratio"] = sent ? static_cast<double>(delivered) / static_cast<double>(sent) : 0;
  state.counters["allocs_per_datagram"] = sent ? static_cast<double>(allocations) / static_cast<double>(sent) : 0;
  // Frames stepped until the sample was applied: 1 when it is read in the frame after the send.
  state.counters["frames_to_apply"] =
      delivered ? static_cast<double>(framesToApply) / static_cast<double>(delivered) : 0;
  state.counters["idle_frame_us"] = idleFrames ? idleMicros / static_cast<double>(idleFrames) : 0;
}
BENCHMARK(BM_RacketLinkSample)->ArgName("per_second")->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

// A three-sample burst read in one frame: only the newest is applied.
void BM_RacketLinkBurstOfThree(benchmark::State& state) {
  Link link;
  if (!link.ready) {
    state.SkipWithError("the racket link did not connect and calibrate");
    return;
  }
  long long bursts = 0, appliedTotal = 0;
  for (auto _ : state) {
    const int applied = link.receiver->samplesApplied;
    for (int i = 0; i < 3; ++i) link.sender->SendDataNow(false);
    int frames = 0;
    while (link.receiver->samplesApplied == applied && frames++ < kGiveUpFrames) engine::Runtime::Step(kFrame);
    // A frame more, for any sample left over.
    engine::Runtime::Step(kFrame);
    appliedTotal += link.receiver->samplesApplied - applied;
    ++bursts;
  }
  state.counters["applied_per_burst"] = bursts ? static_cast<double>(appliedTotal) / static_cast<double>(bursts) : 0;
}
BENCHMARK(BM_RacketLinkBurstOfThree)->Unit(benchmark::kMicrosecond);

// A non-blocking socket on 127.0.0.1 at a free port; -1 when none.
int LoopbackSocket(sockaddr_in& address) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
  address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(lan_testing::kLoopback);
  socklen_t length = sizeof address;
  if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    return fd;
  }
  if (fd >= 0) ::close(fd);
  return -1;
}

// Reads one datagram from fd in a spin; false when none came.
bool SpinReceive(int fd, std::vector<uint8_t>& buffer, ssize_t& size) {
  for (int spins = 0; spins < 1'000'000; ++spins) {
    size = ::recv(fd, buffer.data(), buffer.size(), 0);
    if (size > 0) return true;
  }
  return false;
}

// The references: a datagram of a sample's size between two plain loopback sockets in the same
// thread, read in a spin. One way: sent and read. Echo: sent, read, sent back and read again.
void PlainUdp(benchmark::State& state, bool echo) {
  sockaddr_in fromAddress{};
  sockaddr_in toAddress{};
  const int from = LoopbackSocket(fromAddress);
  const int to = LoopbackSocket(toAddress);
  if (from < 0 || to < 0) {
    state.SkipWithError("no loopback socket");
    if (from >= 0) ::close(from);
    if (to >= 0) ::close(to);
    return;
  }
  ControllerData sample;
  sample.app = "Demo";
  const std::vector<uint8_t> bytes = sample.SerializeToBytes();
  std::vector<uint8_t> buffer(2048);
  std::vector<double> latencies;
  latencies.reserve(1 << 16);
  long long lost = 0, sent = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    ::sendto(from, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&toAddress), sizeof toAddress);
    ++sent;
    ssize_t size = 0;
    bool got = SpinReceive(to, buffer, size);
    if (got && echo) {
      ::sendto(to, buffer.data(), static_cast<size_t>(size), 0, reinterpret_cast<const sockaddr*>(&fromAddress),
               sizeof fromAddress);
      got = SpinReceive(from, buffer, size);
    }
    if (got) {
      latencies.push_back(Micros(start, Clock::now()));
    } else {
      ++lost;
    }
  }
  Percentiles(state, latencies);
  state.counters["delivery_ratio"] = sent ? static_cast<double>(sent - lost) / static_cast<double>(sent) : 0;
  state.counters["bytes"] = static_cast<double>(bytes.size());
  ::close(from);
  ::close(to);
}

void BM_PlainUdpEcho(benchmark::State& state) { PlainUdp(state, true); }
BENCHMARK(BM_PlainUdpEcho)->Unit(benchmark::kMicrosecond);

void BM_PlainUdpOneWay(benchmark::State& state) { PlainUdp(state, false); }
BENCHMARK(BM_PlainUdpOneWay)->Unit(benchmark::kMicrosecond);

}  // namespace
