#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The room server: a WebSocket server (binary frames of RoomWire) whose rooms, lobbies, room
// properties and players live in Redis (one Redis, or a Redis Cluster), so that any number of
// room servers serve one room space. Create, join and leave are Lua scripts of this server
// (atomic in Redis, each on the one shard of its room); an event between two players of one
// server never leaves the server, and reports for players of another server go out in one
// publish per target server and turn, through that server's channel (a sharded channel on a
// cluster). Every server renews its players' deadlines in their rooms and takes out of its rooms
// the players whose deadline has passed (a crashed server's players), telling the others.
//
// Failures: on one Redis, a lost Redis connection drops every player of the server (their clients report the
// lost connection, so a match in flight ends by the disconnect rule) and is tried again with
// back-off; the scripts are loaded again and rooms can be made again once Redis answers (until
// then a connect is refused). On a cluster a failed node drops only the players of the rooms on its
// slots; the server follows the new slot map when its replica takes over, and makes new rooms
// on the other shards meanwhile; a lost relay subscription drops the players of rooms shared with
// other servers until it is made again. A player whose presence lapsed, or who is no longer a member of its
// room, is dropped as well. A connection that does not finish its WebSocket handshake within
// handshakeTimeoutMs, or is silent past idleTimeoutMs (0: no limit; the server pings it after a
// quarter to half of it, and closes it within a quarter past it), is closed; a
// player whose send queue passes maxQueuedBytes cannot keep up and is dropped. Start() makes the
// process ignore SIGPIPE (the Redis connection writes to plain sockets).
struct RoomServerOptions {
  std::string host = "127.0.0.1";
  uint16_t port = 0;  // 0 picks a free one
  std::string redisHost = "127.0.0.1";
  int redisPort = 6379;
  // "HOST:PORT,HOST:PORT,...": nodes of a Redis Cluster to start from; when set, the server uses
  // the cluster instead of redisHost:redisPort.
  std::string redisClusterNodes;
  // A name unique among the servers of one Redis; empty makes one.
  std::string serverId;
  int presenceTtlMs = 3000;
  int presenceRefreshMs = 500;
  int handshakeTimeoutMs = 5000;
  int idleTimeoutMs = 5000;
  size_t maxQueuedBytes = 1 << 20;

  // Test switches, off by default.
  int addedLatencyMs = 0;          // every report to a player waits this long
  int latencyJitterMs = 0;         // ... give or take up to this much, each report in its order
  int dropEveryNthUnreliable = 0;  // every n-th unreliable event is not delivered
  bool reorderUnreliable = false;  // an unreliable event goes out after the next one
  int maxUsers = 0;                // connections beyond this many are refused
};

class RoomServer {
 public:
  explicit RoomServer(RoomServerOptions options);
  ~RoomServer();
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;

  // Binds, connects to Redis and starts serving; false with the reason when it cannot.
  bool Start(std::string* error);
  // Leaves every room of its players and stops.
  void Stop();
  // Test switch: stops at once as a killed process would, leaving Redis as it is.
  void Abandon();
  // Test switch: drops every connection (the players are lost, not leaving).
  void DropConnections();
  uint16_t port() const;
  const std::string& serverId() const;

  // The Redis channel of a server's relay, and the key of a room's record: on a cluster, their
  // slots say which shard carries them.
  static std::string RelayChannel(const std::string& serverId);
  static std::string RoomKey(const std::string& appId, const std::string& appName, const std::string& room);

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
