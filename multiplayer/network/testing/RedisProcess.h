#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// A redis-server of the test's own on 127.0.0.1 and a free port, without persistence; stopped
// when this goes.
class RedisProcess {
 public:
  RedisProcess();
  ~RedisProcess();
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  bool running() const { return pid_ > 0; }
  uint16_t port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::string& error() const { return error_; }

  // Kills it (as a crash would) and starts it again on the same port, empty; false when it
  // does not come back.
  bool Restart();

  // A free TCP port of 127.0.0.1 (free when asked).
  static uint16_t FreePort();

 private:
  // Starts redis-server on port_; its pid, or -1.
  pid_t Launch();

  pid_t pid_ = -1;
  uint16_t port_ = 0;
  std::string error_;
};

// A Redis Cluster of the test's own on 127.0.0.1 and free ports, without persistence: `masters`
// masters with `replicasEach` replicas each, made by `redis-cli --cluster create`, with a short
// node time-out (so a failover takes about two of them) and a cluster that keeps serving the
// slots it has while one is without a master (cluster-require-full-coverage no). Stopped, and
// its folder removed, when this goes.
class RedisClusterProcess {
 public:
  explicit RedisClusterProcess(int masters = 3, int replicasEach = 1, int nodeTimeoutMs = 1000);
  ~RedisClusterProcess();
  RedisClusterProcess(const RedisClusterProcess&) = delete;
  RedisClusterProcess& operator=(const RedisClusterProcess&) = delete;

  bool running() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  int nodeTimeoutMs() const { return nodeTimeoutMs_; }
  // "127.0.0.1:PORT,..." of every node started (killed ones included).
  std::string Nodes() const;
  // The ports of the nodes that are masters now, as a live node sees it.
  std::vector<uint16_t> Masters() const;
  // The port of the master serving the slot now, as a live node sees it; 0 when none does.
  uint16_t MasterOf(uint16_t slot) const;
  // The port of a replica of the master, as a live node sees it; 0 when it has none.
  uint16_t ReplicaOf(uint16_t master) const;
  // Kills the node (as a crash would).
  void Kill(uint16_t port);
  // Every slot has a live master, every master `replicasEach` live replicas and every live node
  // says the cluster is fine; false when that is not so within the time.
  bool WaitHealthy(double seconds) const;

 private:
  struct Node {
    uint16_t port = 0;
    pid_t pid = -1;
  };
  bool Healthy() const;

  std::string dir_;
  std::vector<Node> nodes_;
  int replicasEach_ = 0;
  int nodeTimeoutMs_ = 0;
  std::string error_;
};
