#pragma once

#include <hiredis/hiredis.h>
#include <sys/time.h>

#include <array>
#include <bitset>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RedisReplyDeleter {
  void operator()(redisReply* r) const {
    if (r) freeReplyObject(r);
  }
};
using RedisReply = std::unique_ptr<redisReply, RedisReplyDeleter>;

struct RedisAddress {
  std::string host;
  int port = 0;
  bool operator==(const RedisAddress&) const = default;
  std::string Text() const { return host + ":" + std::to_string(port); }
};

// "HOST:PORT", or several of them separated by commas; nothing when one is not of that form.
std::optional<std::vector<RedisAddress>> ParseRedisAddresses(std::string_view text);

// A command and the key whose slot routes it (empty: any node).
struct RedisCommand {
  std::string key;
  std::vector<std::string> args;
};

// A blocking client of one Redis or of a Redis Cluster, used by one thread.
//
// On a cluster it keeps the slot map (read with CLUSTER SHARDS, or CLUSTER SLOTS from a server
// without it) and a connection per master; each command goes to the master of its key's slot. A
// MOVED answer updates that slot and has the map read again; an ASK answer sends the one command
// to the node named, after ASKING. A node that fails (a lost connection, or no answer within the
// command time-out) is left alone for a back-off (0.1 s doubling to 2 s); its slots are reported
// lost (TakeLost) and the map is read again, at most every 100 ms, until a live master serves
// them (Degraded() says so meanwhile). A command that never reached its node (the connection
// refused or held back) goes to the slot's new master when the map read again names one. On one
// Redis every slot is that Redis.
//
// Scripts added with AddScript are loaded again on a node that lacks them (NOSCRIPT). Publishes
// (SPUBLISH on a cluster, PUBLISH on one Redis) are written at once and their replies read later
// without waiting.
class RedisCluster {
 public:
  static constexpr int kSlots = 16384;
  using SlotSet = std::bitset<kSlots>;
  struct Options {
    std::vector<RedisAddress> seeds;
    bool cluster = false;
    timeval connectTimeout{1, 0};
    timeval commandTimeout{3, 0};
  };
  // A MOVED or ASK answer.
  struct Redirect {
    bool ask = false;
    uint16_t slot = 0;
    RedisAddress to;
  };

  explicit RedisCluster(Options options);
  ~RedisCluster();
  RedisCluster(const RedisCluster&) = delete;
  RedisCluster& operator=(const RedisCluster&) = delete;

  // The slot of a key: CRC16 (XMODEM) of its hash tag (the text between its first "{" and the
  // next "}", when not empty) or of the whole key, modulo 16384.
  static uint16_t Slot(std::string_view key);
  // A MOVED or ASK error reply, read; `from` fills in an empty host.
  static std::optional<Redirect> ParseRedirect(const redisReply* reply, const RedisAddress& from);

  // Connects to the first seed that answers (a cluster: reads its slot map); false when none does.
  bool Connect();
  // Reads the slot map again from a node that answers; false when none did. Not more often than
  // every 100 ms unless forced.
  bool Refresh(bool force = false);
  void Close();

  bool cluster() const { return options_.cluster; }
  bool connected() const { return connected_; }
  // The slot's master is known and not failed.
  bool Serves(uint16_t slot) const;
  // A slot has no live master: the map is to be read again (Refresh).
  bool Degraded() const;
  std::optional<RedisAddress> MasterOf(uint16_t slot) const;
  std::vector<RedisAddress> Masters() const;

  // One command, sent to the master of the key's slot; null when that node could not be reached
  // or did not answer in time.
  RedisReply Command(std::string_view key, const std::vector<std::string>& args);
  // Commands pipelined, one pipeline per node; one reply per command, in order (null where its
  // node failed).
  std::vector<RedisReply> Pipeline(const std::vector<RedisCommand>& commands);
  // Loads a script of this program's own text on every master and gives its digest.
  std::string AddScript(const std::string& text);
  // A relay publish: written at once; false when its node cannot be reached.
  bool Publish(std::string_view channel, std::string_view payload);
  // Reads the publish replies that have come, without waiting.
  void Poll();

  // The slots whose node failed since the last call; on one Redis, all of them.
  SlotSet TakeLost();
  bool AnyLost() const { return lost_.any(); }

 private:
  struct Node;
  using Clock = std::chrono::steady_clock;

  Node& NodeAt(const RedisAddress& address);
  Node* NodeOf(uint16_t slot) const;
  // The node's connection, made when there is none; null while the node is failed.
  redisContext* Open(Node& node);
  void Fail(Node& node);
  bool Drain(Node& node);
  void ReadAvailable(Node& node);
  bool ReadMap(Node& node);
  // `written` (when given) says whether the command may have reached the node.
  RedisReply Send(Node& node, const std::vector<std::string>& args, bool asking, bool* written = nullptr);
  // Handles a NOSCRIPT answer to an EVALSHA: loads the script on the node; true to send again.
  bool Reload(Node& node, const redisReply* reply, const std::vector<std::string>& args);

  Options options_;
  std::vector<std::unique_ptr<Node>> nodes_;
  std::array<int16_t, kSlots> slotNode_;
  SlotSet lost_;
  std::map<std::string, std::string> scripts_;  // digest -> text
  Clock::time_point lastRefresh_{};
  bool connected_ = false;
  std::string publishBuffer_;
};
