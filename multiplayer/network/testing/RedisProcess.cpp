/*
 * Starts real redis-server processes on the loopback address, one alone or several as a cluster,
 * and ends them by signal. Both classes fork, send the child's output to /dev/null, exec the
 * server and then ask it through hiredis until it answers. The cluster class joins its nodes with
 * redis-cli and afterwards reads CLUSTER NODES from a live node to find masters, replicas and
 * slots. A failed start leaves a text in error_ instead of throwing, so callers need to look at
 * running() first.
 */
#include "multiplayer/network/testing/RedisProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

// Binds to port 0 so that the kernel picks a free port, then reads the choice back with
// getsockname. The socket is closed before returning, so another process can take the port in
// between; the constructors therefore try again with a new one. Gives 0 when binding fails.
uint16_t RedisProcess::FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  uint16_t port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
    port = ntohs(addr.sin_port);
  }
  close(fd);
  return port;
}

pid_t RedisProcess::Launch() {
  // Made before the fork so that the child need not allocate memory before exec.
  const std::string port = std::to_string(port_);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execlp("redis-server", "redis-server", "--bind", "127.0.0.1", "--port", port.c_str(), "--save", "", "--appendonly",
           "no", "--loglevel", "warning", static_cast<char*>(nullptr));
    // Reached only when exec failed. _exit skips the exit handlers and buffered output that the
    // child copied from the test process.
    _exit(127);
  }
  if (pid < 0) return -1;
  // Up when it answers.
  for (int wait = 0; wait < 200; ++wait) {
    int status = 0;
    // A child that has already ended, say because the port was taken, is reaped here, which cuts
    // the wait of up to 200 rounds of 10 ms short.
    if (waitpid(pid, &status, WNOHANG) == pid) return -1;
    redisContext* c = redisConnect("127.0.0.1", port_);
    const bool up = c && !c->err;
    if (c) redisFree(c);
    if (up) return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The caller gets -1 and no pid, so the child has to be ended and reaped here.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

RedisProcess::RedisProcess() {
  for (int attempt = 0; attempt < 5 && pid_ <= 0; ++attempt) {
    port_ = FreePort();
    pid_ = Launch();
  }
  if (pid_ <= 0) error_ = "redis-server did not come up on 127.0.0.1";
}

bool RedisProcess::Restart() {
  // Waiting for the killed process makes sure it is gone before a new one binds the same port_.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // The port may take a moment to be free again.
  for (int attempt = 0; attempt < 20; ++attempt) {
    pid_ = Launch();
    if (pid_ > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // pid_ is -1 by now, so running() is false and the destructor has nothing to stop.
  error_ = "redis-server did not come back on port " + std::to_string(port_);
  return false;
}

RedisProcess::~RedisProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

namespace {

struct ClusterNodeLine {
  std::string id;
  uint16_t port = 0;
  bool master = false;
  bool failed = false;
  bool connected = false;
  std::string masterId;
  std::vector<std::pair<int, int>> slots;
};

// Opens a connection for this one command and returns the text of a string or status reply, such
// as PONG for PING. No connection, an error reply or another reply type gives an empty string,
// which callers take as no answer.
std::string Reply(uint16_t port, const char* command) {
  redisContext* c = redisConnect("127.0.0.1", port);
  std::string text;
  if (c && !c->err) {
    auto* r = static_cast<redisReply*>(redisCommand(c, command));
    if (r && (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS)) text.assign(r->str, r->len);
    if (r) freeReplyObject(r);
  }
  if (c) redisFree(c);
  return text;
}

// CLUSTER NODES: "<id> <ip:port@bus> <flags> <master> <ping> <pong> <epoch> <link> <slot>...".
std::vector<ClusterNodeLine> ClusterNodes(uint16_t port) {
  std::vector<ClusterNodeLine> out;
  const std::string text = Reply(port, "CLUSTER NODES");
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> f;
    for (size_t p = at; p < end;) {
      size_t q = text.find(' ', p);
      // A space found beyond this line's end belongs to the next line, so the field stops at end.
      if (q == std::string::npos || q > end) q = end;
      if (q > p) f.push_back(text.substr(p, q - p));
      p = q + 1;
    }
    at = end + 1;
    // The slots come after eight fixed fields, so f[7] exists below; a node without slots has
    // exactly eight.
    if (f.size() < 8) continue;
    ClusterNodeLine n;
    n.id = f[0];
    const size_t colon = f[1].find(':');
    n.port = static_cast<uint16_t>(std::atoi(f[1].c_str() + (colon == std::string::npos ? 0 : colon + 1)));
    n.master = f[2].find("master") != std::string::npos;
    // Also matches "fail?", the flag of a node that is only suspected to be down.
    n.failed = f[2].find("fail") != std::string::npos;
    n.masterId = f[3];
    n.connected = f[7] == "connected";
    for (size_t k = 8; k < f.size(); ++k) {
      // Entries in brackets describe slots on the move, not ranges the node serves.
      if (f[k].empty() || f[k][0] == '[') continue;
      const size_t dash = f[k].find('-');
      const int from = std::atoi(f[k].c_str());
      // Both ends are included: "0-5460" gives (0, 5460) and a lone "42" gives (42, 42).
      const int to = dash == std::string::npos ? from : std::atoi(f[k].c_str() + dash + 1);
      n.slots.emplace_back(from, to);
    }
    out.push_back(std::move(n));
  }
  return out;
}

}  // namespace

// Works in three stages: start the nodes, join them with redis-cli, wait for health. An early
// return still leaves a constructed object, so the destructor stops the nodes already in nodes_
// and removes the folder.
RedisClusterProcess::RedisClusterProcess(int masters, int replicasEach, int nodeTimeoutMs)
    : replicasEach_(replicasEach), nodeTimeoutMs_(nodeTimeoutMs) {
  char templ[] = "/tmp/redis-cluster-XXXXXX";
  if (!mkdtemp(templ)) {
    error_ = "cannot make a folder for the cluster";
    return;
  }
  dir_ = templ;
  // The defaults give 3 * (1 + 1) = 6 nodes.
  const int count = masters * (1 + replicasEach);
  for (int k = 0; k < count; ++k) {
    Node node;
    for (int attempt = 0; attempt < 5 && node.pid <= 0; ++attempt) {
      // The cluster bus listens on the port + 10000, which must be free too.
      node.port = RedisProcess::FreePort();
      // Up to 55000 the bus port is at most 65000, within the 16-bit range. A rejected port uses
      // up one of the five attempts.
      if (node.port == 0 || node.port > 55000) continue;
      const std::string port = std::to_string(node.port);
      // The nodes share a folder, so the port keeps their files apart; the destructor builds the
      // same name to delete them.
      const std::string conf = dir_ + "/nodes-" + port + ".conf";
      const std::string timeout = std::to_string(nodeTimeoutMs);
      const pid_t pid = fork();
      if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
          dup2(null, STDOUT_FILENO);
          dup2(null, STDERR_FILENO);
        }
        execlp("redis-server", "redis-server", "--bind", "127.0.0.1", "--port", port.c_str(), "--dir", dir_.c_str(),
               "--cluster-enabled", "yes", "--cluster-config-file", conf.c_str(), "--cluster-node-timeout",
               timeout.c_str(), "--cluster-require-full-coverage", "no", "--cluster-replica-validity-factor", "0",
               "--cluster-allow-replica-migration", "no", "--save", "", "--appendonly", "no", "--loglevel", "warning",
               static_cast<char*>(nullptr));
        _exit(127);
      }
      if (pid < 0) continue;
      bool up = false;
      for (int wait = 0; wait < 200 && !up; ++wait) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) break;
        up = !Reply(node.port, "PING").empty();
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (up) {
        node.pid = pid;
      } else {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
    }
    if (node.pid <= 0) {
      error_ = "redis-server did not come up as a cluster node on 127.0.0.1";
      return;
    }
    nodes_.push_back(node);
  }
  std::vector<std::string> args{"redis-cli", "--cluster", "create"};
  for (const Node& n : nodes_) args.push_back("127.0.0.1:" + std::to_string(n.port));
  args.push_back("--cluster-replicas");
  args.push_back(std::to_string(replicasEach));
  args.push_back("--cluster-yes");
  const pid_t cli = fork();
  if (cli == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    std::vector<char*> argv;
    // The pointers borrow the strings in args, which must not change before execvp; the list has
    // to end with a null pointer.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp("redis-cli", argv.data());
    _exit(127);
  }
  int status = 0;
  // The test for cli < 0 must come first, because waitpid(-1) would wait for any child. A missing
  // redis-cli ends up here as exit status 127.
  if (cli < 0 || waitpid(cli, &status, 0) != cli || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error_ = "redis-cli --cluster create failed (is redis-tools installed?)";
    return;
  }
  if (!WaitHealthy(30)) error_ = "the cluster did not become healthy";
}

RedisClusterProcess::~RedisClusterProcess() {
  // Signals all nodes before waiting for any, so they shut down side by side. The pid test
  // matters: Kill() leaves -1, and kill(-1) would signal every process the user may signal.
  for (const Node& n : nodes_) {
    if (n.pid > 0) kill(n.pid, SIGTERM);
  }
  for (const Node& n : nodes_) {
    if (n.pid > 0) waitpid(n.pid, nullptr, 0);
  }
  if (!dir_.empty()) {
    // rmdir removes only an empty folder, so the node files go first.
    for (const Node& n : nodes_) unlink((dir_ + "/nodes-" + std::to_string(n.port) + ".conf").c_str());
    rmdir(dir_.c_str());
  }
}

std::string RedisClusterProcess::Nodes() const {
  std::string out;
  for (const Node& n : nodes_) out += (out.empty() ? "" : ",") + std::string("127.0.0.1:") + std::to_string(n.port);
  return out;
}

std::vector<uint16_t> RedisClusterProcess::Masters() const {
  std::vector<uint16_t> out;
  for (const Node& live : nodes_) {
    if (live.pid <= 0) continue;
    for (const ClusterNodeLine& n : ClusterNodes(live.port)) {
      // A master without slots serves no keys and is left out.
      if (n.master && !n.failed && !n.slots.empty()) out.push_back(n.port);
    }
    if (!out.empty()) break;
  }
  return out;
}

uint16_t RedisClusterProcess::MasterOf(uint16_t slot) const {
  for (const Node& live : nodes_) {
    if (live.pid <= 0) continue;
    const std::vector<ClusterNodeLine> lines = ClusterNodes(live.port);
    if (lines.empty()) continue;
    for (const ClusterNodeLine& n : lines) {
      if (!n.master || n.failed) continue;
      for (const auto& [from, to] : n.slots) {
        if (slot >= from && slot <= to) return n.port;
      }
    }
    // The first node that answers decides; later ones are not asked for a second view.
    return 0;
  }
  return 0;
}

uint16_t RedisClusterProcess::ReplicaOf(uint16_t master) const {
  for (const Node& live : nodes_) {
    if (live.pid <= 0) continue;
    const std::vector<ClusterNodeLine> lines = ClusterNodes(live.port);
    if (lines.empty()) continue;
    std::string id;
    for (const ClusterNodeLine& n : lines) {
      // Replicas name their master by id, so the port is turned into an id first.
      if (n.port == master) id = n.id;
    }
    for (const ClusterNodeLine& n : lines) {
      if (!n.master && !id.empty() && n.masterId == id) return n.port;
    }
    return 0;
  }
  return 0;
}

void RedisClusterProcess::Kill(uint16_t port) {
  for (Node& n : nodes_) {
    if (n.port != port || n.pid <= 0) continue;
    kill(n.pid, SIGKILL);
    waitpid(n.pid, nullptr, 0);
    // Only the pid is cleared: the entry keeps its port for Nodes() and for deleting the node's
    // file.
    n.pid = -1;
  }
}

bool RedisClusterProcess::Healthy() const {
  std::vector<ClusterNodeLine> lines;
  for (const Node& live : nodes_) {
    if (live.pid <= 0) continue;
    // Each live node must agree, while the layout below comes from the first one that lists any
    // nodes.
    if (Reply(live.port, "CLUSTER INFO").find("cluster_state:ok") == std::string::npos) return false;
    if (lines.empty()) lines = ClusterNodes(live.port);
  }
  int covered = 0;
  for (const ClusterNodeLine& m : lines) {
    if (!m.master || m.failed || m.slots.empty()) continue;
    for (const auto& [from, to] : m.slots) covered += to - from + 1;
    int replicas = 0;
    for (const ClusterNodeLine& r : lines) replicas += !r.master && !r.failed && r.connected && r.masterId == m.id;
    if (replicas < replicasEach_) return false;
  }
  // A Redis Cluster has 16384 slots. Three masters with 0-5460, 5461-10922 and 10923-16383 give
  // 5461 + 5462 + 5461 = 16384.
  if (covered != 16384) return false;
  // Replicas that have their master's data (not still loading it).
  for (const Node& live : nodes_) {
    if (live.pid <= 0) continue;
    const std::string info = Reply(live.port, "INFO replication");
    if (info.find("role:slave") != std::string::npos && info.find("master_link_status:up") == std::string::npos)
      return false;
  }
  return true;
}

bool RedisClusterProcess::WaitHealthy(double seconds) const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The time is checked before each look, so zero seconds gives false without asking any node.
  while (std::chrono::steady_clock::now() < end) {
    if (Healthy()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}
