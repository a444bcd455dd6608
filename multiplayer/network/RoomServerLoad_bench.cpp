// The room server under load on loopback: rooms of two players, each player raising an
// unreliable 56-byte event (about a position message with its header) 15 times a second, through
// `room-server` programs. Reported: the share of the events sent in the window that arrived, the
// relay latency (sender's send to the other player's receipt: median, p99, p99.9), the servers'
// CPU per relayed event and cores in use (with the machine's cores and load average), and, as the reference of the same
// run, a plain Redis PUBLISH -> SUBSCRIBE round trip of the same payload timed through the same Redis while the load
// runs (and once before it, idle).
//
// The runs start their own Redis (or Redis Cluster: three masters, three replicas) and servers.
// Switches (environment):
//   TT_LOAD_ROOMS, TT_LOAD_RATE (events a second each way), TT_LOAD_SECONDS (the window),
//   TT_LOAD_CLIENT_THREADS: the load itself (the built-in runs keep their room counts unless
//   TT_LOAD_ROOMS is given);
//   TT_LOAD_SERVERS=HOST:PORT,...: BM_RoomServerLoadOnServers runs against servers already
//   started, with TT_LOAD_SERVER_PIDS=PID,... (for their CPU), TT_LOAD_REDIS=HOST:PORT (the
//   reference) and TT_LOAD_PLACEMENT=same|split|spread (a room's two players on one server, on two,
//   or each on a server of its own choosing);
//   TT_LOAD_BASELINE=PROGRAM: BM_RoomServerVsBaseline runs another room-server program (an older
//   build) on the same load beside this one and gives the ratio of their CPU per event;
//   TT_LOAD_PIN=N: each server started is pinned to its own core (N, N+1, ...), the Redis after
//   them.
#include <arpa/inet.h>
#include <hiredis/hiredis.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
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
constexpr double kWarmSeconds = 1.0;

uint64_t NowNs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

std::optional<std::string> Env(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}
double EnvNumber(const char* name, double otherwise) {
  const std::optional<std::string> v = Env(name);
  return v ? std::atof(v->c_str()) : otherwise;
}
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    if (!part.empty()) out.push_back(part);
  }
  return out;
}

// Milliseconds at a share of the sorted samples (nanoseconds).
double Percentile(std::vector<uint32_t>& v, double p) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k] / 1e6;
}

double CpuSecondsOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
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

double OwnCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void Pin(pid_t pid, int core) {
  if (core < 0) return;
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(core, &set);
  sched_setaffinity(pid, sizeof set, &set);
}
// TT_LOAD_PIN: the first core for the processes started here, or -1.
int PinBase() { return static_cast<int>(EnvNumber("TT_LOAD_PIN", -1)); }

struct Endpoint {
  std::string host = "127.0.0.1";
  uint16_t port = 0;
  pid_t pid = -1;
};

// One room-server program; stopped with SIGTERM when this goes.
class ServerProcess {
 public:
  ServerProcess(const std::string& program, const std::string& redisOption, int core) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      Pin(0, core);
      execl(program.c_str(), program.c_str(), "--port=0", redisOption.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    // "Room server <id> on 127.0.0.1:<port>"
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const size_t colon = line.rfind(':');
    if (colon != std::string::npos) endpoint_.port = static_cast<uint16_t>(std::atoi(line.c_str() + colon + 1));
    endpoint_.pid = pid_;
  }
  ~ServerProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  const Endpoint& endpoint() const { return endpoint_; }

 private:
  pid_t pid_ = -1;
  Endpoint endpoint_;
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
  std::chrono::microseconds period{1'000'000 / 15};
};

// One player: a WebSocket client of a room server speaking the room protocol directly.
class Player : public std::enable_shared_from_this<Player> {
 public:
  Player(net::io_context& io, Load& load, ThreadTally& tally, std::string room)
      : ws_(net::make_strand(io)), timer_(ws_.get_executor()), load_(load), tally_(tally), room_(std::move(room)) {}

  void Start(const Endpoint& at) {
    auto self = shared_from_this();
    beast::error_code ec;
    const auto address = net::ip::make_address(at.host, ec);
    if (ec) return Fail();
    beast::get_lowest_layer(ws_).async_connect(tcp::endpoint(address, at.port), [self](beast::error_code ec) {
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
    timer_.expires_after(std::chrono::microseconds(std::hash<std::string>{}(room_) % load_.period.count()));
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
      self->timer_.expires_at(self->timer_.expiry() + self->load_.period);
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

// Round trips of the payload through a plain Redis channel, one at a time (nanoseconds each),
// until `stop` (or `count` of them), waiting `gapMs` between two.
std::vector<uint32_t> RedisRoundTrips(const Endpoint& redis, int count, int gapMs, const std::atomic<bool>* stop) {
  std::vector<uint32_t> ns;
  redisContext* pub = redisConnect(redis.host.c_str(), redis.port);
  redisContext* sub = redisConnect(redis.host.c_str(), redis.port);
  if (pub && !pub->err && sub && !sub->err) {
    const std::string channel = "bench-reference-" + std::to_string(getpid());
    freeReplyObject(redisCommand(sub, "SUBSCRIBE %s", channel.c_str()));
    const std::string payload(kPayload, 'x');
    for (int k = 0; k < count && !(stop && *stop); ++k) {
      const uint64_t t0 = NowNs();
      freeReplyObject(redisCommand(pub, "PUBLISH %s %b", channel.c_str(), payload.data(), payload.size()));
      void* message = nullptr;
      if (redisGetReply(sub, &message) != REDIS_OK) break;
      freeReplyObject(message);
      ns.push_back(static_cast<uint32_t>(NowNs() - t0));
      if (gapMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
    }
  }
  if (pub) redisFree(pub);
  if (sub) redisFree(sub);
  return ns;
}

enum class Placement { Same, Split, Spread };
std::optional<Placement> PlacementOf(const std::string& text) {
  if (text == "same") return Placement::Same;
  if (text == "split") return Placement::Split;
  if (text == "spread") return Placement::Spread;
  return std::nullopt;
}

struct LoadSpec {
  int rooms = 1000;
  Placement placement = Placement::Same;
  double rate = 15;
  double seconds = 3;
};

struct LoadOutcome {
  std::string error;
  uint64_t sent = 0, received = 0;
  std::vector<uint32_t> latencyNs, referenceNs, idleReferenceNs;
  double wall = 0, serverCpu = 0, clientCpu = 0;
  bool cpuKnown = false;
};

LoadSpec SpecFromSwitches(int rooms, Placement placement) {
  LoadSpec spec;
  spec.rooms = static_cast<int>(EnvNumber("TT_LOAD_ROOMS", rooms));
  spec.placement = placement;
  spec.rate = EnvNumber("TT_LOAD_RATE", 15);
  spec.seconds = EnvNumber("TT_LOAD_SECONDS", 3);
  return spec;
}

// The load over these servers, with the reference through `redis`.
LoadOutcome RunLoad(const std::vector<Endpoint>& servers, const Endpoint& redis, const LoadSpec& spec) {
  static int runs = 0;
  const std::string prefix = "run" + std::to_string(getpid()) + "-" + std::to_string(++runs) + "-room-";
  LoadOutcome out;
  out.idleReferenceNs = RedisRoundTrips(redis, 2000, 0, nullptr);
  const int threads = std::max(1, static_cast<int>(EnvNumber("TT_LOAD_CLIENT_THREADS", 8)));
  std::vector<net::io_context> ios(static_cast<size_t>(threads));
  std::vector<ThreadTally> tallies(static_cast<size_t>(threads));
  for (ThreadTally& t : tallies)
    t.latencyNs.reserve(static_cast<size_t>(spec.rooms * 2 * spec.rate * (spec.seconds + 1) / threads));
  Load load;
  load.period = std::chrono::microseconds(static_cast<int64_t>(1e6 / std::max(0.1, spec.rate)));
  std::mt19937 placementRandom(7);
  const int n = static_cast<int>(servers.size());
  std::vector<std::shared_ptr<Player>> players;
  for (int r = 0; r < spec.rooms; ++r) {
    for (int side = 0; side < 2; ++side) {
      const size_t thread = players.size() % static_cast<size_t>(threads);
      int server = r % n;
      if (spec.placement == Placement::Split) server = (r + side) % n;
      if (spec.placement == Placement::Spread) server = static_cast<int>(placementRandom() % static_cast<unsigned>(n));
      players.push_back(std::make_shared<Player>(ios[thread], load, tallies[thread], prefix + std::to_string(r)));
      players.back()->Start(servers[static_cast<size_t>(server)]);
    }
  }
  std::vector<std::thread> running;
  for (auto& io : ios)
    running.emplace_back([&io] {
      auto work = net::make_work_guard(io);
      io.run();
    });
  const auto until = Clock::now() + std::chrono::seconds(60);
  while (load.ready < spec.rooms * 2 && load.failed == 0 && Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const bool allReady = load.ready == spec.rooms * 2 && load.failed == 0;
  if (allReady) std::this_thread::sleep_for(std::chrono::duration<double>(kWarmSeconds));
  out.cpuKnown = std::all_of(servers.begin(), servers.end(), [](const Endpoint& e) { return e.pid > 0; });
  double cpu0 = 0;
  for (const Endpoint& s : servers) cpu0 += s.pid > 0 ? CpuSecondsOf(s.pid) : 0;
  const double client0 = OwnCpuSeconds();
  const auto t0 = Clock::now();
  if (allReady) {
    std::atomic<bool> stopReference{false};
    std::thread reference([&] { out.referenceNs = RedisRoundTrips(redis, 1 << 30, 1, &stopReference); });
    load.windowEnd = UINT64_MAX;
    load.windowStart = NowNs();
    std::this_thread::sleep_for(std::chrono::duration<double>(spec.seconds));
    load.windowEnd = NowNs();
    stopReference = true;
    reference.join();
  }
  out.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  double cpu1 = 0;
  for (const Endpoint& s : servers) cpu1 += s.pid > 0 ? CpuSecondsOf(s.pid) : 0;
  out.serverCpu = cpu1 - cpu0;
  out.clientCpu = OwnCpuSeconds() - client0;
  // The window's last events land; one still missing after this counts as lost.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  load.stopping = true;
  for (auto& io : ios) io.stop();
  for (auto& t : running) t.join();
  players.clear();
  if (!allReady) {
    out.error = "only " + std::to_string(load.ready.load()) + " of " + std::to_string(spec.rooms * 2) +
                " players reached their rooms";
    return out;
  }
  for (ThreadTally& t : tallies) {
    out.latencyNs.insert(out.latencyNs.end(), t.latencyNs.begin(), t.latencyNs.end());
    out.sent += t.sent;
    out.received += t.received;
  }
  return out;
}

// The counters of one run; `tag` names them apart when a benchmark runs two servers.
void Report(benchmark::State& state, LoadOutcome& o, const std::string& tag = "") {
  const double p99 = Percentile(o.latencyNs, 0.99);
  const double refP99 = Percentile(o.referenceNs, 0.99);
  state.counters[tag + "delivered_pct"] =
      o.sent ? 100.0 * static_cast<double>(o.received) / static_cast<double>(o.sent) : 0;
  state.counters[tag + "events_per_s"] = static_cast<double>(o.received) / o.wall;
  state.counters[tag + "p50_ms"] = Percentile(o.latencyNs, 0.50);
  state.counters[tag + "p99_ms"] = p99;
  state.counters[tag + "p999_ms"] = Percentile(o.latencyNs, 0.999);
  state.counters[tag + "redis_p50_ms"] = Percentile(o.referenceNs, 0.50);
  state.counters[tag + "redis_p99_ms"] = refP99;
  state.counters[tag + "redis_p999_ms"] = Percentile(o.referenceNs, 0.999);
  state.counters[tag + "redis_idle_p99_ms"] = Percentile(o.idleReferenceNs, 0.99);
  state.counters[tag + "p99_vs_redis"] = refP99 > 0 ? p99 / refP99 : 0;
  state.counters[tag + "client_cores"] = o.clientCpu / o.wall;
  // What the machine gave the run: its cores, and its load (one-minute average) at the end.
  state.counters["machine_cores"] = static_cast<double>(sysconf(_SC_NPROCESSORS_ONLN));
  std::ifstream loadavg("/proc/loadavg");
  double load1 = 0;
  if (loadavg >> load1) state.counters["machine_load"] = load1;
  if (o.cpuKnown) {
    state.counters[tag + "server_cores"] = o.serverCpu / o.wall;
    state.counters[tag + "cpu_us_per_event"] = o.received ? 1e6 * o.serverCpu / static_cast<double>(o.received) : 0;
  }
}

std::string Program() { return TT_ROOM_SERVER_PROGRAM; }

// rooms, servers, placement over the benchmark's own Redis.
void BM_RoomServerLoad(benchmark::State& state) {
  const int serverCount = static_cast<int>(state.range(1));
  const LoadSpec spec = SpecFromSwitches(static_cast<int>(state.range(0)), static_cast<Placement>(state.range(2)));
  RedisProcess redis;
  if (!redis.running()) return state.SkipWithError(redis.error().c_str());
  const int pin = PinBase();
  if (pin >= 0) Pin(redis.pid(), pin + serverCount);
  std::vector<std::unique_ptr<ServerProcess>> servers;
  std::vector<Endpoint> endpoints;
  for (int k = 0; k < serverCount; ++k) {
    servers.push_back(std::make_unique<ServerProcess>(Program(), "--redis=127.0.0.1:" + std::to_string(redis.port()),
                                                      pin < 0 ? -1 : pin + k));
    if (servers.back()->endpoint().port == 0) return state.SkipWithError("the room server did not start");
    endpoints.push_back(servers.back()->endpoint());
  }
  LoadOutcome o = RunLoad(endpoints, {"127.0.0.1", redis.port()}, spec);
  for (auto _ : state) state.SetIterationTime(o.wall);
  if (!o.error.empty()) return state.SkipWithError(o.error.c_str());
  Report(state, o);
}

// The benchmark's own cluster, started once for every cluster run.
RedisClusterProcess& SharedCluster() {
  static RedisClusterProcess cluster(3, 1, 2000);
  return cluster;
}

// rooms, servers, placement over a three-master cluster (three replicas).
void BM_RoomServerClusterLoad(benchmark::State& state) {
  const int serverCount = static_cast<int>(state.range(1));
  const LoadSpec spec = SpecFromSwitches(static_cast<int>(state.range(0)), static_cast<Placement>(state.range(2)));
  RedisClusterProcess& cluster = SharedCluster();
  if (!cluster.running()) return state.SkipWithError(cluster.error().c_str());
  const int pin = PinBase();
  std::vector<std::unique_ptr<ServerProcess>> servers;
  std::vector<Endpoint> endpoints;
  for (int k = 0; k < serverCount; ++k) {
    servers.push_back(
        std::make_unique<ServerProcess>(Program(), "--redis-cluster=" + cluster.Nodes(), pin < 0 ? -1 : pin + k));
    if (servers.back()->endpoint().port == 0) return state.SkipWithError("the room server did not start");
    endpoints.push_back(servers.back()->endpoint());
  }
  const std::vector<uint16_t> masters = cluster.Masters();
  if (masters.empty()) return state.SkipWithError("the cluster has no master");
  LoadOutcome o = RunLoad(endpoints, {"127.0.0.1", masters.front()}, spec);
  for (auto _ : state) state.SetIterationTime(o.wall);
  if (!o.error.empty()) return state.SkipWithError(o.error.c_str());
  Report(state, o);
}

// This room server and the one of TT_LOAD_BASELINE on the same load, one after the other, each
// pinned alike, each on a Redis of its own.
void BM_RoomServerVsBaseline(benchmark::State& state) {
  const std::optional<std::string> baseline = Env("TT_LOAD_BASELINE");
  if (!baseline) return state.SkipWithError("set TT_LOAD_BASELINE to an older room-server program");
  const LoadSpec spec = SpecFromSwitches(static_cast<int>(state.range(0)), Placement::Same);
  const int pin = PinBase();
  std::optional<LoadOutcome> outcomes[2];
  const std::string programs[2] = {Program(), *baseline};
  for (int k = 0; k < 2; ++k) {
    RedisProcess redis;
    if (!redis.running()) return state.SkipWithError(redis.error().c_str());
    if (pin >= 0) Pin(redis.pid(), pin + 1);
    ServerProcess server(programs[k], "--redis=127.0.0.1:" + std::to_string(redis.port()), pin);
    if (server.endpoint().port == 0) return state.SkipWithError("a room server did not start");
    outcomes[k] = RunLoad({server.endpoint()}, {"127.0.0.1", redis.port()}, spec);
    if (!outcomes[k]->error.empty()) return state.SkipWithError(outcomes[k]->error.c_str());
  }
  for (auto _ : state) state.SetIterationTime(outcomes[0]->wall);
  Report(state, *outcomes[0]);
  Report(state, *outcomes[1], "base_");
  const double ours = outcomes[0]->serverCpu / std::max<double>(1, static_cast<double>(outcomes[0]->received));
  const double theirs = outcomes[1]->serverCpu / std::max<double>(1, static_cast<double>(outcomes[1]->received));
  state.counters["cpu_per_event_vs_base"] = theirs > 0 ? ours / theirs : 0;
}

// Servers already started (TT_LOAD_SERVERS).
void BM_RoomServerLoadOnServers(benchmark::State& state) {
  const std::optional<std::string> list = Env("TT_LOAD_SERVERS");
  if (!list) return state.SkipWithError("set TT_LOAD_SERVERS=HOST:PORT,... to run against servers already started");
  std::vector<Endpoint> endpoints;
  for (const std::string& one : Split(*list)) {
    const size_t colon = one.rfind(':');
    if (colon == std::string::npos) return state.SkipWithError("TT_LOAD_SERVERS: not HOST:PORT");
    endpoints.push_back({one.substr(0, colon), static_cast<uint16_t>(std::atoi(one.c_str() + colon + 1)), -1});
  }
  const std::vector<std::string> pids = Split(Env("TT_LOAD_SERVER_PIDS").value_or(""));
  for (size_t k = 0; k < pids.size() && k < endpoints.size(); ++k) endpoints[k].pid = std::atoi(pids[k].c_str());
  const std::optional<Placement> placement = PlacementOf(Env("TT_LOAD_PLACEMENT").value_or("same"));
  if (!placement) return state.SkipWithError("TT_LOAD_PLACEMENT: same, split or spread");
  const std::string redis = Env("TT_LOAD_REDIS").value_or("127.0.0.1:6379");
  const size_t colon = redis.rfind(':');
  const Endpoint reference{redis.substr(0, colon), static_cast<uint16_t>(std::atoi(redis.c_str() + colon + 1)), -1};
  LoadOutcome o = RunLoad(endpoints, reference, SpecFromSwitches(1000, *placement));
  for (auto _ : state) state.SetIterationTime(o.wall);
  if (!o.error.empty()) return state.SkipWithError(o.error.c_str());
  Report(state, o);
}

// Three runs each, with their smallest and largest figures beside the mean and median.
void Spread(benchmark::internal::Benchmark* b) {
  b->Iterations(1)
      ->Repetitions(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

constexpr int64_t kSame = static_cast<int64_t>(Placement::Same);
constexpr int64_t kSplit = static_cast<int64_t>(Placement::Split);
constexpr int64_t kSpread = static_cast<int64_t>(Placement::Spread);

}  // namespace

// rooms, servers, placement (0 same server, 1 two servers, 2 as each player lands)
BENCHMARK(BM_RoomServerLoad)
    ->Args({250, 1, kSame})
    ->Args({1000, 1, kSame})
    ->Args({2000, 2, kSame})
    ->Args({2000, 2, kSplit})
    ->ArgNames({"rooms", "servers", "placement"})
    ->Apply(Spread);
BENCHMARK(BM_RoomServerClusterLoad)
    ->Args({1000, 2, kSplit})
    ->Args({1000, 1, kSame})
    ->Args({4000, 4, kSpread})
    ->ArgNames({"rooms", "servers", "placement"})
    ->Apply(Spread);
BENCHMARK(BM_RoomServerVsBaseline)->Arg(1000)->ArgName("rooms")->Apply(Spread);
BENCHMARK(BM_RoomServerLoadOnServers)->Apply(Spread);
