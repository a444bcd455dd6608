// Two game processes play a ranked online match on loopback, as check-game-online starts them: a
// Redis of the benchmark's own, two room servers on it, the back-end stand-in and the two headless
// online sides (`--online`), each on its own room server. Reported from the sides' logs: position
// messages per second each way (goal 15), the in-play event latency (a message's send on one side
// to its read on the other, median and p99) against the room service's own relay round trip
// measured in the same run (two room-protocol clients on the same two servers), each side's
// in-play frame work against the 16.7 ms frame budget, and the lobby's time from both sides in the
// lobby to both matches loaded against the schedule's own minimum (attempts times their spacing).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "multiplayer/lobby/RankedConnectionDescription.h"
#include "multiplayer/network/RoomWire.h"
#include "multiplayer/network/testing/RedisProcess.h"

extern char** environ;

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kPositionGoal = 15.0;
constexpr int kPoints = 5;
constexpr int kRelayRoundTrips = 300;
constexpr auto kSideLimit = std::chrono::seconds(240);

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// A line of a program's standard output and when it was read.
struct StampedLine {
  int64_t ns = 0;
  std::string text;
};

// A started program: standard error to a file, standard output to a file or read line by line
// with the time of each line. Killed (SIGTERM) and reaped when this goes.
class Program {
 public:
  Program(std::vector<std::string> args, const fs::path& errPath, const fs::path& outPath, bool stampOutput) {
    int out[2] = {-1, -1};
    if (stampOutput && pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (stampOutput) {
      posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
      posix_spawn_file_actions_addclose(&actions, out[0]);
      posix_spawn_file_actions_addclose(&actions, out[1]);
    } else {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (!stampOutput) return;
    close(out[1]);
    reader_ = std::thread([this, fd = out[0]] {
      std::string line;
      char buffer[4096];
      ssize_t n = 0;
      while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        const int64_t ns = NowNs();
        for (ssize_t k = 0; k < n; ++k) {
          if (buffer[k] != '\n') {
            line += buffer[k];
            continue;
          }
          std::lock_guard<std::mutex> lock(mutex_);
          lines_.push_back({ns, line});
          line.clear();
        }
      }
      close(fd);
    });
  }
  ~Program() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (reader_.joinable()) reader_.join();
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return pid_ > 0; }
  // The exit status once it has ended by the deadline; -1 when it was killed at the deadline.
  int Wait(Clock::time_point deadline) {
    while (pid_ > 0 && !exited_) {
      int status = 0;
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      if (Clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        exited_ = true;
        status_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (reader_.joinable()) reader_.join();
    return status_;
  }
  std::vector<StampedLine> lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::vector<StampedLine> lines_;
};

// The first capture of `pattern`'s text after `prefix` in a file's lines, waiting for it.
std::string WaitForLine(const fs::path& path, const std::string& prefix, std::chrono::seconds limit) {
  const auto until = Clock::now() + limit;
  while (Clock::now() < until) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      const size_t at = line.find(prefix);
      if (at != std::string::npos) return line.substr(at + prefix.size());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}

// A room-protocol client over a blocking WebSocket.
class RoomClient {
 public:
  explicit RoomClient(uint16_t port) : ws_(io_) {
    tcp::socket& socket = ws_.next_layer();
    socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    socket.set_option(tcp::no_delay(true));
    ws_.handshake("127.0.0.1", "/");
    ws_.binary(true);
    RoomRequest connect;
    connect.op = RoomRequest::Op::Connect;
    connect.appId = "bench";
    connect.appName = "relay";
    Send(connect);
    ReadUntil(RoomReport::Kind::ConnectedToMaster);
  }
  void Join(const std::string& room) {
    RoomRequest join;
    join.op = RoomRequest::Op::JoinOrCreateRoom;
    join.name = room;
    join.options.maxPlayers = 2;
    Send(join);
    // The first in creates the room.
    ReadUntil(RoomReport::Kind::JoinedRoom, RoomReport::Kind::CreatedRoom);
  }
  void Raise(const std::vector<uint8_t>& content) {
    RoomRequest event;
    event.op = RoomRequest::Op::RaiseEvent;
    event.code = 1;
    event.reliable = true;
    event.content = content;
    Send(event);
  }
  void Shutdown() {
    beast::error_code ec;
    ws_.next_layer().shutdown(tcp::socket::shutdown_both, ec);
  }
  void Send(const RoomRequest& request) { ws_.write(net::buffer(RoomWire::Encode(request))); }
  // The next report of that kind (or the other); the others are read and dropped.
  RoomReport ReadUntil(RoomReport::Kind kind, std::optional<RoomReport::Kind> other = std::nullopt) {
    for (;;) {
      beast::flat_buffer in;
      ws_.read(in);
      const auto data = in.cdata();
      const auto frame = RoomWire::DecodeServerFrame({static_cast<const uint8_t*>(data.data()), data.size()});
      if (frame && frame->frame == RoomWire::Frame::Report &&
          (frame->report.kind == kind || frame->report.kind == other))
        return frame->report;
    }
  }

 private:
  net::io_context io_;
  websocket::stream<tcp::socket> ws_;
};

// Round trips of a position-sized event from a client of one room server to a client of the
// other and back, one at a time: milliseconds each.
std::vector<double> RelayRoundTrips(uint16_t portA, uint16_t portB, int count) {
  std::vector<double> ms;
  try {
    RoomClient a(portA);
    RoomClient b(portB);
    a.Join("relay-reference");
    b.Join("relay-reference");
    a.ReadUntil(RoomReport::Kind::PlayerEntered);
    std::thread echo([&b, count] {
      try {
        for (int k = 0; k < count; ++k) b.Raise(b.ReadUntil(RoomReport::Kind::Event).content);
      } catch (const std::exception&) {
      }
    });
    std::vector<uint8_t> content(56, 0x5a);
    try {
      for (int k = 0; k < count; ++k) {
        const int64_t t0 = NowNs();
        std::memcpy(content.data(), &t0, sizeof t0);
        a.Raise(content);
        a.ReadUntil(RoomReport::Kind::Event);
        ms.push_back(static_cast<double>(NowNs() - t0) / 1e6);
      }
    } catch (const std::exception&) {
      ms.clear();
      b.Shutdown();  // the echo's read ends
    }
    echo.join();
  } catch (const std::exception&) {
    ms.clear();
  }
  return ms;
}

// What one side's log and report say.
struct SideResult {
  std::map<int, std::vector<int64_t>> sent, received;  // in-play events by kind: stamps
  int positionsSent = 0, positionsReceived = 0;
  double sentSeconds = 0, receivedSeconds = 0;
  double frameMedianMs = 0, frameP99Ms = 0, frameMaxMs = 0;
  std::optional<int64_t> inLobby, matchLoaded;
};

SideResult Read(const fs::path& log, const std::vector<StampedLine>& report) {
  SideResult r;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    const size_t at = line.find("Online traffic: ");
    if (at != std::string::npos) {
      const std::string text = line.substr(at + 16);
      int kind = 0;
      long long ns = 0;
      int n1 = 0, n2 = 0;
      double s1 = 0, s2 = 0;
      if (std::sscanf(text.c_str(), "sent kind %d at %lld", &kind, &ns) == 2) {
        r.sent[kind].push_back(ns);
      } else if (std::sscanf(text.c_str(), "received kind %d at %lld", &kind, &ns) == 2) {
        r.received[kind].push_back(ns);
      } else if (std::sscanf(text.c_str(), "position messages sent %d over %lf s, received %d over %lf s", &n1, &s1,
                             &n2, &s2) == 4) {
        r.positionsSent = n1;
        r.sentSeconds = s1;
        r.positionsReceived = n2;
        r.receivedSeconds = s2;
      }
      continue;
    }
    const size_t frames = line.find("Online frames: ");
    if (frames != std::string::npos) {
      int count = 0;
      std::sscanf(line.c_str() + frames + 15, "%d in play, work median %lf ms, p99 %lf ms, max %lf ms", &count,
                  &r.frameMedianMs, &r.frameP99Ms, &r.frameMaxMs);
    }
  }
  for (const StampedLine& l : report) {
    if (!r.inLobby && l.text.find("Lobby: skill value ") != std::string::npos) r.inLobby = l.ns;
    if (!r.matchLoaded && l.text.find("Match starts: ") != std::string::npos) r.matchLoaded = l.ns;
  }
  return r;
}

// Each event's latency from its send on `from` to its read on `to` (the n-th sent of a kind is
// the n-th read: the room service keeps the order); milliseconds.
void Latencies(const SideResult& from, const SideResult& to, std::vector<double>& out, int& unpaired) {
  for (const auto& [kind, sent] : from.sent) {
    const auto it = to.received.find(kind);
    const size_t got = it == to.received.end() ? 0 : it->second.size();
    unpaired += static_cast<int>(std::max(sent.size(), got) - std::min(sent.size(), got));
    for (size_t k = 0; k < std::min(sent.size(), got); ++k) {
      out.push_back(static_cast<double>(it->second[k] - sent[k]) / 1e6);
    }
  }
}

double Rate(int count, double seconds) { return seconds > 0 && count > 1 ? (count - 1) / seconds : 0; }

void BM_TwoGameProcessesOnLoopback(benchmark::State& state) {
  for (auto _ : state) {
    const fs::path work = fs::temp_directory_path() / ("online-bench-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const auto fail = [&](const std::string& why) {
      state.SkipWithError(why.c_str());
      fs::remove_all(work);
    };
    RedisProcess redis;
    if (!redis.running()) return fail(redis.error());
    const std::string redisArg = "--redis=127.0.0.1:" + std::to_string(redis.port());
    std::vector<uint16_t> ports;
    std::vector<std::unique_ptr<Program>> servers;
    for (const char* name : {"a", "b"}) {
      const fs::path out = work / (std::string("rooms-") + name + ".out");
      servers.push_back(std::make_unique<Program>(
          std::vector<std::string>{TT_ROOM_SERVER_PROGRAM, "--port=0", "--host=127.0.0.1", redisArg},
          work / (std::string("rooms-") + name + ".err"), out, false));
      const std::string at = WaitForLine(out, " on 127.0.0.1:", std::chrono::seconds(10));
      if (at.empty()) return fail("a room server did not start");
      ports.push_back(static_cast<uint16_t>(std::atoi(at.c_str())));
    }
    setenv("TT_BACKEND_PRIVATE_KEY", "online-bench-key", 1);
    Program standin({TT_STANDIN_PROGRAM}, work / "standin.err", work / "standin.out", false);
    const std::string url = WaitForLine(work / "standin.out", "Back-end stand-in at ", std::chrono::seconds(10));
    if (url.empty()) return fail("the back-end stand-in did not start");

    const std::vector<double> relay = RelayRoundTrips(ports[0], ports[1], kRelayRoundTrips);
    if (relay.empty()) return fail("no relay round trip");

    std::vector<std::unique_ptr<Program>> sides;
    const auto t0 = Clock::now();
    for (int k = 0; k < 2; ++k) {
      const std::string name = k == 0 ? "a" : "b";
      fs::create_directories(work / name);
      sides.push_back(std::make_unique<Program>(
          std::vector<std::string>{TT_GAME_PROGRAM, "--data-dir=" + (work / name).string(),
                                   "--assets-dir=" TT_ASSETS_DIR, "--backend-url=" + url, "--network-connected=1",
                                   "--room-server=127.0.0.1:" + std::to_string(ports[static_cast<size_t>(k)]),
                                   "--online=PeeWee", "--points=" + std::to_string(kPoints), "--rematches=0",
                                   "--verbose"},
          work / (name + ".log"), fs::path(), true));
    }
    const auto deadline = Clock::now() + kSideLimit;
    const int statusA = sides[0]->Wait(deadline);
    const int statusB = sides[1]->Wait(deadline);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    if (statusA != 0 || statusB != 0) {
      return fail("the sides exited with " + std::to_string(statusA) + " and " + std::to_string(statusB) +
                  " (logs in " + work.string() + ")");
    }
    const SideResult a = Read(work / "a.log", sides[0]->lines());
    const SideResult b = Read(work / "b.log", sides[1]->lines());

    std::vector<double> events;
    int unpaired = 0;
    Latencies(a, b, events, unpaired);
    Latencies(b, a, events, unpaired);
    const double rttP50 = Quantile(relay, 0.5);
    const double rttP99 = Quantile(relay, 0.99);
    const double eventP50 = Quantile(events, 0.5);
    const double eventP99 = Quantile(events, 0.99);
    state.counters["a_to_b_per_s"] = Rate(b.positionsReceived, b.receivedSeconds);
    state.counters["b_to_a_per_s"] = Rate(a.positionsReceived, a.receivedSeconds);
    state.counters["a_sent_per_s"] = Rate(a.positionsSent, a.sentSeconds);
    state.counters["b_sent_per_s"] = Rate(b.positionsSent, b.sentSeconds);
    state.counters["a_to_b_vs_15"] = Rate(b.positionsReceived, b.receivedSeconds) / kPositionGoal;
    state.counters["b_to_a_vs_15"] = Rate(a.positionsReceived, a.receivedSeconds) / kPositionGoal;
    state.counters["events"] = static_cast<double>(events.size());
    state.counters["events_unpaired"] = unpaired;
    state.counters["event_p50_ms"] = eventP50;
    state.counters["event_p99_ms"] = eventP99;
    state.counters["relay_rtt_p50_ms"] = rttP50;
    state.counters["relay_rtt_p99_ms"] = rttP99;
    state.counters["event_p50_vs_rtt"] = rttP50 > 0 ? eventP50 / rttP50 : 0;
    state.counters["event_p99_vs_rtt"] = rttP99 > 0 ? eventP99 / rttP99 : 0;
    state.counters["a_frame_p50_vs_budget"] = a.frameMedianMs / kFrameBudgetMs;
    state.counters["a_frame_p99_vs_budget"] = a.frameP99Ms / kFrameBudgetMs;
    state.counters["b_frame_p50_vs_budget"] = b.frameMedianMs / kFrameBudgetMs;
    state.counters["b_frame_p99_vs_budget"] = b.frameP99Ms / kFrameBudgetMs;
    state.counters["frame_max_ms"] = std::max(a.frameMaxMs, b.frameMaxMs);
    const RankedConnectionDescription::ConnectionTry step;
    const double minimum = step.numConnectionTries * step.timeBetweenConnectTries;
    if (a.inLobby && b.inLobby && a.matchLoaded && b.matchLoaded) {
      const double lobby =
          static_cast<double>(std::max(*a.matchLoaded, *b.matchLoaded) - std::max(*a.inLobby, *b.inLobby)) / 1e9;
      state.counters["lobby_s"] = lobby;
      state.counters["lobby_vs_schedule_min"] = minimum > 0 ? lobby / minimum : 0;
    }
    sides.clear();
    fs::remove_all(work);
  }
}

}  // namespace

BENCHMARK(BM_TwoGameProcessesOnLoopback)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kSecond);
