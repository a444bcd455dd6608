// The room server under load on loopback, run as its own program (`room-server`) on a Redis of
// the benchmark's own: rooms of two players, each player raising an unreliable 56-byte event
// (about a position message with its header) 15 times a second. Reported: events relayed per
// second, per second of the servers' CPU, the servers' cores in use, the relay latency (sender's
// send to the other player's receipt, median and p99) and, as the reference of the same run, a
// plain Redis publish/subscribe round trip of the same payload.
#include <arpa/inet.h>
#include <hiredis/hiredis.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "multiplayer/network/RoomWire.h"
#include "multiplayer/network/testing/RedisProcess.h"

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr size_t kPayload = 56;
constexpr auto kPeriod = std::chrono::microseconds(1'000'000 / 15);
constexpr double kWarmSeconds = 1.0;
constexpr double kMeasureSeconds = 3.0;

uint64_t NowNs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

double Percentile(std::vector<uint32_t>& v, double p) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k] / 1000.0;
}

// One room-server program on the given Redis; stopped with SIGTERM when this goes.
class ServerProcess {
 public:
  explicit ServerProcess(uint16_t redisPort) {
    int out[2];
    if (pipe(out) != 0) return;
    const std::string redis = "--redis=127.0.0.1:" + std::to_string(redisPort);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(TT_ROOM_SERVER_PROGRAM, TT_ROOM_SERVER_PROGRAM, "--port=0", redis.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    // "Room server <id> on 127.0.0.1:<port>"
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const size_t colon = line.rfind(':');
    if (colon != std::string::npos) port_ = static_cast<uint16_t>(std::atoi(line.c_str() + colon + 1));
  }
  ~ServerProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  uint16_t port() const { return port_; }
  // User and system CPU seconds of the process so far.
  double CpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int k = 3; k <= 15 && fields >> field; ++k) {
      if (k >= 14) ticks += std::atof(field.c_str());
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

 private:
  pid_t pid_ = -1;
  uint16_t port_ = 0;
};

// What the load's threads count; each thread writes only its own.
struct ThreadTally {
  std::vector<uint32_t> latencyNs;
  uint64_t received = 0;
  uint64_t sent = 0;
};

// Events are counted by their send stamp: those sent inside the window, wherever they land.
struct Load {
  std::atomic<uint64_t> windowStart{UINT64_MAX};
  std::atomic<uint64_t> windowEnd{UINT64_MAX};
  bool InWindow(uint64_t stamp) const { return stamp >= windowStart && stamp < windowEnd; }
  std::atomic<bool> stopping{false};
  std::atomic<int> ready{0};
  std::atomic<int> failed{0};
};

// One player: a WebSocket client of a room server speaking the room protocol directly.
class Player : public std::enable_shared_from_this<Player> {
 public:
  Player(net::io_context& io, Load& load, ThreadTally& tally, std::string room)
      : ws_(net::make_strand(io)), timer_(ws_.get_executor()), load_(load), tally_(tally), room_(std::move(room)) {}

  void Start(uint16_t port) {
    auto self = shared_from_this();
    beast::get_lowest_layer(ws_).async_connect(
        tcp::endpoint(net::ip::make_address("127.0.0.1"), port), [self](beast::error_code ec) {
          if (ec) return self->Fail();
          beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true));
          self->ws_.async_handshake("127.0.0.1", "/", [self](beast::error_code ec) {
            if (ec) return self->Fail();
            self->ws_.binary(true);
            RoomRequest connect;
            connect.op = RoomRequest::Op::Connect;
            connect.appId = "bench";
            connect.appName = "load";
            connect.reliable = false;
            self->Send(RoomWire::Encode(connect));
            self->Read();
          });
        });
  }

 private:
  void Fail() {
    if (!load_.stopping) ++load_.failed;
  }
  void Send(std::vector<uint8_t> frame) {
    out_.push_back(std::move(frame));
    if (out_.size() == 1) Write();
  }
  void Write() {
    auto self = shared_from_this();
    ws_.async_write(net::buffer(out_.front()), [self](beast::error_code ec, size_t) {
      if (ec) return self->Fail();
      self->out_.pop_front();
      if (!self->out_.empty()) self->Write();
    });
  }
  void Read() {
    auto self = shared_from_this();
    ws_.async_read(in_, [self](beast::error_code ec, size_t) {
      if (ec) return self->Fail();
      const auto data = self->in_.cdata();
      const auto frame = RoomWire::DecodeServerFrame({static_cast<const uint8_t*>(data.data()), data.size()});
      self->in_.consume(self->in_.size());
      if (frame && frame->frame == RoomWire::Frame::Report) self->OnReport(frame->report);
      self->Read();
    });
  }
  void OnReport(const RoomReport& report) {
    using Kind = RoomReport::Kind;
    switch (report.kind) {
      case Kind::ConnectedToMaster: {
        RoomRequest join;
        join.op = RoomRequest::Op::JoinOrCreateRoom;
        join.name = room_;
        join.options.maxPlayers = 2;
        Send(RoomWire::Encode(join));
        break;
      }
      case Kind::JoinedRoom:
        if (!report.others.empty()) Ready();
        break;
      case Kind::PlayerEntered: Ready(); break;
      case Kind::Event:
        if (report.content.size() >= 8) {
          uint64_t stamp = 0;
          std::memcpy(&stamp, report.content.data(), 8);
          if (!load_.InWindow(stamp)) break;
          tally_.latencyNs.push_back(static_cast<uint32_t>(std::min<uint64_t>(NowNs() - stamp, UINT32_MAX)));
          ++tally_.received;
        }
        break;
      case Kind::CreateRoomFailed:
      case Kind::JoinRoomFailed:
      case Kind::FailedToConnect:
      case Kind::MaxCcuReached: Fail(); break;
      default: break;
    }
  }
  void Ready() {
    if (sending_) return;
    sending_ = true;
    ++load_.ready;
    // Spread the senders over the period.
    timer_.expires_after(std::chrono::microseconds(std::hash<std::string>{}(room_) % kPeriod.count()));
    Tick();
  }
  void Tick() {
    auto self = shared_from_this();
    timer_.async_wait([self](beast::error_code ec) {
      if (ec || self->load_.stopping) return;
      RoomRequest event;
      event.op = RoomRequest::Op::RaiseEvent;
      event.code = 1;
      event.reliable = false;
      event.channel = 1;
      event.content.assign(kPayload, 0x5a);
      const uint64_t stamp = NowNs();
      std::memcpy(event.content.data(), &stamp, 8);
      if (self->load_.InWindow(stamp)) ++self->tally_.sent;
      self->Send(RoomWire::Encode(event));
      self->timer_.expires_at(self->timer_.expiry() + kPeriod);
      self->Tick();
    });
  }

  websocket::stream<beast::tcp_stream> ws_;
  net::steady_timer timer_;
  beast::flat_buffer in_;
  std::deque<std::vector<uint8_t>> out_;
  Load& load_;
  ThreadTally& tally_;
  std::string room_;
  bool sending_ = false;
};

// Round trips of the payload through a plain Redis channel, one at a time: microseconds each.
std::vector<uint32_t> RedisRoundTrips(uint16_t port, int count) {
  std::vector<uint32_t> ns;
  redisContext* pub = redisConnect("127.0.0.1", port);
  redisContext* sub = redisConnect("127.0.0.1", port);
  if (pub && !pub->err && sub && !sub->err) {
    freeReplyObject(redisCommand(sub, "SUBSCRIBE bench-reference"));
    const std::string payload(kPayload, 'x');
    for (int k = 0; k < count; ++k) {
      const uint64_t t0 = NowNs();
      freeReplyObject(redisCommand(pub, "PUBLISH bench-reference %b", payload.data(), payload.size()));
      void* message = nullptr;
      if (redisGetReply(sub, &message) != REDIS_OK) break;
      freeReplyObject(message);
      ns.push_back(static_cast<uint32_t>(NowNs() - t0));
    }
  }
  if (pub) redisFree(pub);
  if (sub) redisFree(sub);
  return ns;
}

// rooms over `servers` room-server programs; split puts a room's two players on two servers.
void BM_RoomServerLoad(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  const int serverCount = static_cast<int>(state.range(1));
  const bool split = state.range(2) != 0;
  RedisProcess redis;
  if (!redis.running()) {
    state.SkipWithError(redis.error().c_str());
    return;
  }
  std::vector<std::unique_ptr<ServerProcess>> servers;
  for (int k = 0; k < serverCount; ++k) {
    servers.push_back(std::make_unique<ServerProcess>(redis.port()));
    if (servers.back()->port() == 0) {
      state.SkipWithError("the room server did not start");
      return;
    }
  }
  const std::vector<uint32_t> reference = [&] {
    auto v = RedisRoundTrips(redis.port(), 4000);
    return v;
  }();

  const int threads = 4;
  std::vector<net::io_context> ios(threads);
  std::vector<ThreadTally> tallies(threads);
  for (ThreadTally& t : tallies)
    t.latencyNs.reserve(static_cast<size_t>(rooms * 2 * 15 * (kMeasureSeconds + 1) / threads));
  Load load;
  std::vector<std::shared_ptr<Player>> players;
  for (int r = 0; r < rooms; ++r) {
    for (int side = 0; side < 2; ++side) {
      const int thread = static_cast<int>(players.size() % threads);
      const int server = split ? (r + side) % serverCount : r % serverCount;
      players.push_back(std::make_shared<Player>(ios[thread], load, tallies[thread], "room-" + std::to_string(r)));
      players.back()->Start(servers[server]->port());
    }
  }
  std::vector<std::thread> running;
  for (auto& io : ios)
    running.emplace_back([&io] {
      auto work = net::make_work_guard(io);
      io.run();
    });
  const auto until = Clock::now() + std::chrono::seconds(60);
  while (load.ready < rooms * 2 && load.failed == 0 && Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const bool allReady = load.ready == rooms * 2 && load.failed == 0;
  if (allReady) {
    std::this_thread::sleep_for(std::chrono::duration<double>(kWarmSeconds));
  }
  double cpu0 = 0;
  for (auto& s : servers) cpu0 += s->CpuSeconds();
  const auto t0 = Clock::now();
  if (allReady) {
    load.windowEnd = UINT64_MAX;
    load.windowStart = NowNs();
    std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
    load.windowEnd = NowNs();
  }
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  double cpu1 = 0;
  for (auto& s : servers) cpu1 += s->CpuSeconds();
  // The window's last events land; one still missing after this counts as lost.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  load.stopping = true;
  for (auto& io : ios) io.stop();
  for (auto& t : running) t.join();
  players.clear();

  for (auto _ : state) state.SetIterationTime(wall);
  if (!allReady) {
    state.SkipWithError(("only " + std::to_string(load.ready.load()) + " of " + std::to_string(rooms * 2) +
                         " players reached their rooms")
                            .c_str());
    return;
  }
  std::vector<uint32_t> latency;
  uint64_t sent = 0, received = 0;
  for (ThreadTally& t : tallies) {
    latency.insert(latency.end(), t.latencyNs.begin(), t.latencyNs.end());
    sent += t.sent;
    received += t.received;
  }
  std::vector<uint32_t> ref = reference;
  const double cpu = std::max(1e-3, cpu1 - cpu0);
  const double p99 = Percentile(latency, 0.99);
  const double refP99 = Percentile(ref, 0.99);
  state.counters["events_per_s"] = static_cast<double>(received) / wall;
  state.counters["events_per_cpu_s"] = static_cast<double>(received) / cpu;
  state.counters["server_cores"] = cpu / wall;
  state.counters["lost_pct"] = sent ? 100.0 * (1.0 - static_cast<double>(received) / static_cast<double>(sent)) : 0;
  state.counters["p50_ms"] = Percentile(latency, 0.50) / 1000.0;
  state.counters["p99_ms"] = p99 / 1000.0;
  state.counters["redis_p50_ms"] = Percentile(ref, 0.50) / 1000.0;
  state.counters["redis_p99_ms"] = refP99 / 1000.0;
  state.counters["p99_vs_redis"] = refP99 > 0 ? p99 / refP99 : 0;
}

}  // namespace

// rooms, servers, split
BENCHMARK(BM_RoomServerLoad)
    ->Args({250, 1, 0})
    ->Args({1000, 1, 0})
    ->Args({2000, 2, 0})
    ->Args({2000, 2, 1})
    ->ArgNames({"rooms", "servers", "split"})
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
