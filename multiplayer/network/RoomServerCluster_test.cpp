// The room service on a Redis Cluster of the test's own (three masters, three replicas on free
// loopback ports): the cluster client's slots and redirections, two room servers meeting players
// by a filter in a lobby spread over every shard, and a master killed under them.
#include <hiredis/hiredis.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "multiplayer/network/RoomServerClient.h"
#include "multiplayer/network/testing/RedisProcess.h"
#include "multiplayer/network/testing/ReportLog.h"
#include "multiplayer/network/testing/RoomPlayers.h"
#include "multiplayer/room-server/RedisCluster.h"
#include "multiplayer/room-server/RoomServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using Lines = std::vector<std::string>;

using room_testing::Bytes;
using room_testing::kLevel;
using room_testing::kLobby;
using room_testing::Player;
using room_testing::SkillRoom;

std::string Keyslot(uint16_t port, const std::string& key) {
  redisContext* c = redisConnect("127.0.0.1", port);
  std::string out;
  if (c && !c->err) {
    auto* r = static_cast<redisReply*>(redisCommand(c, "CLUSTER KEYSLOT %b", key.data(), key.size()));
    if (r && r->type == REDIS_REPLY_INTEGER) out = std::to_string(r->integer);
    if (r) freeReplyObject(r);
  }
  if (c) redisFree(c);
  return out;
}

// One command on one node, its reply as text ("" when none).
std::string On(uint16_t port, const std::vector<std::string>& args) {
  redisContext* c = redisConnect("127.0.0.1", port);
  std::string out;
  if (c && !c->err) {
    std::vector<const char*> argv;
    std::vector<size_t> lens;
    for (const std::string& a : args) {
      argv.push_back(a.data());
      lens.push_back(a.size());
    }
    auto* r = static_cast<redisReply*>(redisCommandArgv(c, static_cast<int>(args.size()), argv.data(), lens.data()));
    if (r && (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS || r->type == REDIS_REPLY_ERROR))
      out.assign(r->str, r->len);
    if (r && r->type == REDIS_REPLY_INTEGER) out = std::to_string(r->integer);
    if (r) freeReplyObject(r);
  }
  if (c) redisFree(c);
  return out;
}

TEST(RedisClusterSlots, AreRedisOwnSlotsWithHashTags) {
  struct Case {
    std::string key;
    uint16_t slot;
  };
  // The CRC of "123456789" is 0x31C3; the others are Redis's own examples.
  const Case cases[] = {
      {"123456789", 0x31C3 & 16383},
      {"somekey", 11058},
      {"foo{hash_tag}", 2515},
      {"bar{hash_tag}", 2515},
      {"{user1000}.following", RedisCluster::Slot("user1000")},
      {"a{}b", RedisCluster::Slot("a{}b")},
  };
  for (const Case& c : cases) EXPECT_EQ(RedisCluster::Slot(c.key), c.slot) << c.key;
  // A tag is the text up to the first "}" after the first "{"; an empty one counts for nothing.
  EXPECT_EQ(RedisCluster::Slot("{a}{b}"), RedisCluster::Slot("a"));
  EXPECT_EQ(RedisCluster::Slot("x{a}y"), RedisCluster::Slot("z{a}"));
  EXPECT_NE(RedisCluster::Slot("{}a"), RedisCluster::Slot("a"));
  EXPECT_EQ(RedisCluster::Slot("a{b"), RedisCluster::Slot(std::string("a{b")));
}

TEST(RedisClusterSlots, RedirectsAreRead) {
  const RedisAddress from{"10.0.0.1", 7000};
  const auto error = [](const std::string& text) {
    static redisReply r;
    static std::string held;
    held = text;
    r.type = REDIS_REPLY_ERROR;
    r.str = held.data();
    r.len = held.size();
    return &r;
  };
  auto moved = RedisCluster::ParseRedirect(error("MOVED 3999 127.0.0.1:6381"), from);
  ASSERT_TRUE(moved);
  EXPECT_FALSE(moved->ask);
  EXPECT_EQ(moved->slot, 3999);
  EXPECT_EQ(moved->to, (RedisAddress{"127.0.0.1", 6381}));
  auto ask = RedisCluster::ParseRedirect(error("ASK 12 :7002"), from);
  ASSERT_TRUE(ask);
  EXPECT_TRUE(ask->ask);
  EXPECT_EQ(ask->to, (RedisAddress{"10.0.0.1", 7002}));  // an empty host is the node asked
  for (const char* bad : {"MOVED", "MOVED x 1.2.3.4:5", "MOVED 16384 a:1", "MOVED 1 a:0", "ASK 1 nohost", "ERR no"}) {
    EXPECT_FALSE(RedisCluster::ParseRedirect(error(bad), from)) << bad;
  }
  EXPECT_EQ(ParseRedisAddresses("127.0.0.1:7000,localhost:7001")->size(), 2u);
  for (const char* bad : {"", "127.0.0.1", ":7000", "a:b", "a:70000", "a:1,"}) {
    EXPECT_FALSE(ParseRedisAddresses(bad)) << bad;
  }
}

// One cluster for the tests that kill nothing.
class ClusterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cluster_ = new RedisClusterProcess(3, 1, 1000); }
  static void TearDownTestSuite() {
    delete cluster_;
    cluster_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(cluster_->running()) << cluster_->error(); }

  static RedisClusterProcess* cluster_;
};
RedisClusterProcess* ClusterTest::cluster_ = nullptr;

TEST_F(ClusterTest, TheClientRoutesBySlotFollowsAskAndMovedAndReloadsScripts) {
  RedisCluster::Options options;
  options.cluster = true;
  options.seeds = *ParseRedisAddresses(cluster_->Nodes());
  RedisCluster client(options);
  ASSERT_TRUE(client.Connect());
  EXPECT_EQ(client.Masters().size(), 3u);
  EXPECT_FALSE(client.Degraded());

  // The client's slots are the cluster's own.
  for (const char* key : {"a", "rs:{0123abcd}:room:x", "{tag}k", "room-17"}) {
    EXPECT_EQ(std::to_string(RedisCluster::Slot(key)), Keyslot(cluster_->Masters().front(), key)) << key;
  }

  // Keys on every shard, set and read in one pipeline each.
  std::vector<RedisCommand> sets, gets;
  std::set<uint16_t> masters;
  for (int k = 0; k < 30; ++k) {
    const std::string key = "key-" + std::to_string(k);
    masters.insert(cluster_->MasterOf(RedisCluster::Slot(key)));
    sets.push_back({key, {"SET", key, "v" + std::to_string(k)}});
    gets.push_back({key, {"GET", key}});
  }
  EXPECT_EQ(masters.size(), 3u);
  for (const RedisReply& r : client.Pipeline(sets)) ASSERT_TRUE(r && r->type == REDIS_REPLY_STATUS);
  const std::vector<RedisReply> got = client.Pipeline(gets);
  for (int k = 0; k < 30; ++k) EXPECT_EQ(std::string(got[k]->str, got[k]->len), "v" + std::to_string(k));

  // A slot moved to another master under the client: first ASK (while it migrates, for a key not
  // there yet), then MOVED.
  const std::string key = "moving-key";
  const uint16_t slot = RedisCluster::Slot(key);
  const uint16_t source = cluster_->MasterOf(slot);
  uint16_t target = 0;
  for (uint16_t m : cluster_->Masters()) {
    if (m != source) target = m;
  }
  const std::string sourceId = On(source, {"CLUSTER", "MYID"});
  const std::string targetId = On(target, {"CLUSTER", "MYID"});
  const std::string s = std::to_string(slot);
  ASSERT_EQ(On(target, {"CLUSTER", "SETSLOT", s, "IMPORTING", sourceId}), "OK");
  ASSERT_EQ(On(source, {"CLUSTER", "SETSLOT", s, "MIGRATING", targetId}), "OK");
  RedisReply set = client.Command(key, {"SET", key, "asked"});
  ASSERT_TRUE(set && set->type == REDIS_REPLY_STATUS) << (set ? set->str : "no reply");
  EXPECT_EQ(On(target, {"ASKING"}), "OK");
  for (uint16_t node : {source, target}) ASSERT_EQ(On(node, {"CLUSTER", "SETSLOT", s, "NODE", targetId}), "OK");
  RedisReply get = client.Command(key, {"GET", key});
  ASSERT_TRUE(get && get->type == REDIS_REPLY_STRING);
  EXPECT_EQ(std::string(get->str, get->len), "asked");
  EXPECT_EQ(client.MasterOf(slot)->port, target);

  // A script flushed from a node is loaded there again.
  const std::string sha = client.AddScript("return redis.call('GET', KEYS[1])");
  ASSERT_FALSE(sha.empty());
  On(target, {"SCRIPT", "FLUSH"});
  RedisReply eval = client.Command(key, {"EVALSHA", sha, "1", key});
  ASSERT_TRUE(eval && eval->type == REDIS_REPLY_STRING) << (eval ? eval->str : "no reply");
  EXPECT_EQ(std::string(eval->str, eval->len), "asked");
}

// Every node but the dead one lists the node on `port` as a master, within the time.
bool EveryNodeNamesMaster(const std::string& nodes, uint16_t dead, uint16_t port, double seconds) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  const std::string at = "127.0.0.1:" + std::to_string(port) + "@";
  const std::vector<RedisAddress> all = ParseRedisAddresses(nodes).value_or(std::vector<RedisAddress>{});
  while (Clock::now() < until) {
    bool named = !all.empty();
    for (const RedisAddress& node : all) {
      if (node.port == dead) continue;
      const std::string text = On(static_cast<uint16_t>(node.port), {"CLUSTER", "NODES"});
      const size_t line = text.find(at);
      const size_t end = text.find('\n', line);
      named = named && line != std::string::npos && text.substr(line, end - line).find("master") != std::string::npos;
    }
    if (named) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// A master killed and its map read again before its replica is promoted (the map then names the
// dead master, or, once the others have flagged it failed, no master at all for its slots): the
// client stays degraded, and reading the map again while degraded, as the room server does each
// tick, finds the replica once it is promoted. The cluster promotes nothing by itself here: the
// test promotes the replica with a takeover when it has seen the stale map.
TEST(ClusterFailover, AMapReadBeforeThePromotionIsReadAgainUntilALiveMasterServes) {
  struct Case {
    const char* view;
    int nodeTimeoutMs;
    bool flaggedFailed;  // wait until the cluster lists the dead master as failed
    bool commandAlone;   // no map read after the promotion but the one a command makes
  };
  const Case cases[] = {
      {"still names the dead master; read again while degraded", 60000, false, false},
      {"names no master for its slots; read again while degraded", 1000, true, false},
      {"still names the dead master; a command alone follows", 60000, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    RedisClusterProcess cluster(3, 1, c.nodeTimeoutMs);
    ASSERT_TRUE(cluster.running()) << cluster.error();
    RedisCluster::Options options;
    options.cluster = true;
    options.seeds = *ParseRedisAddresses(cluster.Nodes());
    RedisCluster client(options);
    ASSERT_TRUE(client.Connect());
    const uint16_t master = cluster.Masters().front();
    const uint16_t other = cluster.Masters().back();
    std::string key, otherKey;
    for (int k = 0; key.empty() || otherKey.empty(); ++k) {
      const std::string name = "key-" + std::to_string(k);
      const uint16_t at = cluster.MasterOf(RedisCluster::Slot(name));
      if (at == master && key.empty()) key = name;
      if (at == other && otherKey.empty()) otherKey = name;
    }
    const uint16_t slot = RedisCluster::Slot(key);
    const uint16_t replica = cluster.ReplicaOf(master);
    ASSERT_NE(replica, 0);
    ASSERT_TRUE(client.Command(key, {"SET", key, "before"}));
    // The replica waits for the test's takeover.
    ASSERT_EQ(On(replica, {"CONFIG", "SET", "cluster-replica-no-failover", "yes"}), "OK");

    cluster.Kill(master);
    EXPECT_FALSE(client.Command(key, {"SET", key, "lost"}));
    EXPECT_FALSE(client.Serves(slot));
    EXPECT_TRUE(client.Degraded());
    const auto until = Clock::now() + std::chrono::seconds(15);
    bool stale = false;
    while (!stale && Clock::now() < until) {
      ASSERT_TRUE(client.Refresh(true));
      const std::optional<RedisAddress> named = client.MasterOf(slot);
      stale = c.flaggedFailed ? !named : named && named->port == master;
      if (!stale) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(stale) << "the map never showed that view";
    EXPECT_TRUE(client.Degraded());
    EXPECT_FALSE(client.Serves(slot));
    // The other shards are served meanwhile.
    RedisReply elsewhere = client.Command(otherKey, {"SET", otherKey, "meanwhile"});
    EXPECT_TRUE(elsewhere && elsewhere->type == REDIS_REPLY_STATUS);

    ASSERT_EQ(On(replica, {"CLUSTER", "FAILOVER", "TAKEOVER"}), "OK");
    bool served = false;
    if (c.commandAlone) {
      // Once every live node names the new master and the dead one's back-off (at most 2 s) has
      // run out, one command finds its node refusing and goes to the master the map now names.
      ASSERT_TRUE(EveryNodeNamesMaster(cluster.Nodes(), master, replica, 15));
      std::this_thread::sleep_for(std::chrono::milliseconds(2100));
      RedisReply r = client.Command(key, {"SET", key, "after"});
      served = r && r->type == REDIS_REPLY_STATUS;
    }
    while (!served && !c.commandAlone && Clock::now() < until + std::chrono::seconds(15)) {
      if (client.Degraded()) client.Refresh();
      RedisReply r = client.Command(key, {"SET", key, "after"});
      served = r && r->type == REDIS_REPLY_STATUS;
      if (!served) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(served) << "the client never followed the promoted replica";
    ASSERT_TRUE(client.MasterOf(slot));
    EXPECT_EQ(client.MasterOf(slot)->port, replica);
    EXPECT_TRUE(client.Serves(slot));
    EXPECT_FALSE(client.Degraded());
  }
}

// Room servers on a cluster, and helpers to drive their players.
class ClusterRooms {
 public:
  explicit ClusterRooms(RedisClusterProcess& cluster) : cluster_(cluster) {}

  std::unique_ptr<RoomServer> Server(const std::string& id) {
    RoomServerOptions options;
    options.redisClusterNodes = cluster_.Nodes();
    options.serverId = id;
    options.presenceTtlMs = 600;
    options.presenceRefreshMs = 150;
    auto server = std::make_unique<RoomServer>(options);
    std::string error;
    EXPECT_TRUE(server->Start(&error)) << error;
    return server;
  }
  // A server id whose relay channel lives on a master not in `avoid`.
  std::string IdAwayFrom(const std::string& stem, const std::set<uint16_t>& avoid) {
    for (int k = 0;; ++k) {
      const std::string id = stem + "-" + std::to_string(k);
      if (!avoid.count(cluster_.MasterOf(RedisCluster::Slot(RoomServer::RelayChannel(id))))) return id;
    }
  }
  // A room name whose record lives on the given master.
  std::string RoomOn(uint16_t master, const std::string& stem) {
    for (int k = 0;; ++k) {
      const std::string name = stem + "-" + std::to_string(k);
      if (cluster_.MasterOf(RedisCluster::Slot(RoomServer::RoomKey("app-id", "tabletennis", name))) == master)
        return name;
    }
  }
  Player& Connected(RoomServer& server) { return players_.Connected(server.port()); }
  // A player that connects once the server takes players again (it refuses them while its store
  // or relay is away).
  Player* ConnectedOnceBack(RoomServer& server, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      Player& p = players_.New(server.port());
      p.client->SetAutoJoinLobby(true);
      p.client->Connect("app-id", "tabletennis");
      if (Until([&] { return p.log.Has("lobby") || p.client->connectionState() == ClientState::Disconnected; }, 3) &&
          p.log.Has("lobby")) {
        p.log.Take();
        return &p;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
  }
  bool Until(const std::function<bool()>& done, double seconds = 10) { return players_.Until(done, seconds); }
  bool Hears(Player& p, const std::string& line, double seconds = 10) { return players_.Hears(p, line, seconds); }
  // Both players in one room (a creates it by name, b joins), each hearing the other.
  bool Meet(Player& a, Player& b, const std::string& room) {
    RoomOptions two;
    two.maxPlayers = 2;
    two.isVisible = false;
    if (!a.client->CreateRoom(room, two, TypedLobby::NoLobby()) || !Hears(a, "joined")) return false;
    if (!b.client->JoinRoom(room) || !Hears(b, "joined") || !Hears(a, "entered 2")) return false;
    a.log.Take();
    b.log.Take();
    return true;
  }
  // `count` reliable events each way arrive whole and in order.
  void Exchange(Player& a, Player& b, int count, const std::string& tag) {
    Lines toA, toB;
    for (int k = 0; k < count; ++k) {
      const std::string one = tag + "-a" + std::to_string(k), two = tag + "-b" + std::to_string(k);
      ASSERT_TRUE(a.client->RaiseEvent(1, Bytes(one), true, 0));
      ASSERT_TRUE(b.client->RaiseEvent(1, Bytes(two), true, 0));
      toB.push_back("event 1 from " + std::to_string(a.client->actorNumber()) + ": " + one);
      toA.push_back("event 1 from " + std::to_string(b.client->actorNumber()) + ": " + two);
    }
    ASSERT_TRUE(Until([&] { return a.log.lines.size() >= toA.size() && b.log.lines.size() >= toB.size(); }))
        << ::testing::PrintToString(a.log.lines);
    EXPECT_EQ(a.log.Take(), toA);
    EXPECT_EQ(b.log.Take(), toB);
  }

 private:
  RedisClusterProcess& cluster_;
  room_testing::RoomPlayers players_;
};

// Two clients of two servers meet by a filtered random join in a lobby whose rooms lie on every
// shard, exchange events in order and leave; a listed room that is gone is passed over.
TEST_F(ClusterTest, PlayersOfTwoServersMeetByFilterInALobbySpreadOverEveryShard) {
  ClusterRooms rooms(*cluster_);
  auto a = rooms.Server("meet-a");
  auto b = rooms.Server("meet-b");
  // Twelve waiting rooms of skills 1000, 1010, ..., made through both servers.
  std::vector<Player*> hosts;
  std::set<uint16_t> shards;
  for (int k = 0; k < 12; ++k) {
    Player& host = rooms.Connected(k % 2 ? *b : *a);
    ASSERT_TRUE(host.client->CreateRoom("", SkillRoom(1000 + 10 * k), kLobby));
    ASSERT_TRUE(rooms.Hears(host, "joined"));
    shards.insert(
        cluster_->MasterOf(RedisCluster::Slot(RoomServer::RoomKey("app-id", "tabletennis", host.client->roomName()))));
    hosts.push_back(&host);
  }
  EXPECT_EQ(shards.size(), 3u) << "the lobby's rooms lie on every shard";

  // The room of skill 1050 is gone behind the lobby's back: a join that would prefer it takes
  // the next one.
  const std::string goneRoom = hosts[5]->client->roomName();
  const std::string goneKey = RoomServer::RoomKey("app-id", "tabletennis", goneRoom);
  EXPECT_EQ(On(cluster_->MasterOf(RedisCluster::Slot(goneKey)), {"DEL", goneKey}), "1");
  Player& joiner = rooms.Connected(*b);
  ASSERT_TRUE(joiner.client->JoinRandomRoom(kLevel, 2, MatchmakingMode::FillRoom, kLobby, "C0 > 1045 AND C0 < 1065"));
  ASSERT_TRUE(rooms.Hears(joiner, "joined"));
  EXPECT_EQ(joiner.client->roomName(), hosts[6]->client->roomName());
  EXPECT_EQ(std::get<double>(joiner.client->roomProperties().at("C0")), 1060.0);
  ASSERT_TRUE(rooms.Hears(*hosts[6], "entered 2"));
  hosts[6]->log.Take();
  joiner.log.Take();
  rooms.Exchange(*hosts[6], joiner, 40, "meet");

  ASSERT_TRUE(joiner.client->LeaveRoom());
  ASSERT_TRUE(rooms.Hears(*hosts[6], "player left 2"));
  ASSERT_TRUE(rooms.Hears(joiner, "left"));
  // The gone room is no longer listed: a join for its skill alone finds nothing.
  ASSERT_TRUE(joiner.client->JoinRandomRoom(kLevel, 2, MatchmakingMode::FillRoom, kLobby, "C0 > 1045 AND C0 < 1055"));
  ASSERT_TRUE(rooms.Hears(joiner, "random failed: no room matches"));
}

// Three masters serve every slot and the killed one is none of them (right after a kill the others
// still list it as a master until they have seen it fail).
bool TookOver(const RedisClusterProcess& cluster, uint16_t killed) {
  const std::vector<uint16_t> now = cluster.Masters();
  return now.size() == 3 && std::find(now.begin(), now.end(), killed) == now.end();
}

// A master killed under two servers: the players of its rooms are dropped (their game's
// disconnect rule takes over), the next room is made at once on the other shards, both servers
// follow the replica that takes over and serve rooms on its slots; then the master of one
// server's relay channel is killed: that server's players of rooms shared with the other server
// are dropped, its room of its own players alone goes on, and once the replica takes over it
// relays to the other server again.
TEST(ClusterFailover, AFailoverKeepsTheService) {
  // A node time-out long enough that a loaded machine makes the next room before the cluster sees
  // the master fail.
  RedisClusterProcess cluster(3, 1, 3000);
  ASSERT_TRUE(cluster.running()) << cluster.error();
  ClusterRooms rooms(cluster);
  const std::vector<uint16_t> masters = cluster.Masters();
  ASSERT_EQ(masters.size(), 3u);
  // Server A's channel on the first master, B's on the second; rooms die with the third.
  const std::string idA = rooms.IdAwayFrom("fail-a", {masters[1], masters[2]});
  const std::string idB = rooms.IdAwayFrom("fail-b", {masters[0], masters[2]});
  auto a = rooms.Server(idA);
  auto b = rooms.Server(idB);

  Player& p1 = rooms.Connected(*a);
  Player& p2 = rooms.Connected(*b);
  ASSERT_TRUE(rooms.Meet(p1, p2, rooms.RoomOn(masters[2], "doomed")));
  rooms.Exchange(p1, p2, 10, "before");

  const auto killed = Clock::now();
  cluster.Kill(masters[2]);
  // The next room is made at once, on a live shard, and relays.
  Player& p3 = rooms.Connected(*a);
  Player& p4 = rooms.Connected(*b);
  ASSERT_TRUE(p3.client->CreateRoom("", SkillRoom(1500), kLobby));
  ASSERT_TRUE(rooms.Hears(p3, "joined")) << ::testing::PrintToString(p3.log.lines);
  const double madeAfter = std::chrono::duration<double>(Clock::now() - killed).count();
  EXPECT_LT(madeAfter, cluster.nodeTimeoutMs() / 1000.0) << "made before the cluster even saw the master fail";
  ASSERT_TRUE(p4.client->JoinRoom(p3.client->roomName()));
  ASSERT_TRUE(rooms.Hears(p4, "joined"));
  ASSERT_TRUE(rooms.Hears(p3, "entered 2"));
  p3.log.Take();
  p4.log.Take();
  rooms.Exchange(p3, p4, 10, "during");
  // The players of the dead shard's room find their connection lost.
  EXPECT_TRUE(rooms.Hears(p1, "connection fail"));
  EXPECT_TRUE(rooms.Hears(p2, "connection fail"));

  // The replica takes over the dead master's slots.
  ASSERT_TRUE(rooms.Until([&] { return TookOver(cluster, masters[2]); }, 30)) << "no replica took over";
  uint16_t taken = 0;
  for (uint16_t m : cluster.Masters()) {
    if (m != masters[0] && m != masters[1]) taken = m;
  }
  ASSERT_NE(taken, 0);
  // Both servers follow the new map: a room on the slots the replica took over.
  Player* p5 = rooms.ConnectedOnceBack(*a, 10);
  Player* p6 = rooms.ConnectedOnceBack(*b, 10);
  ASSERT_TRUE(p5 && p6);
  int attempt = 0;
  ASSERT_TRUE(rooms.Until(
      [&] {
        // A try that went halfway (the room made but the join failed, or a reply came late) is
        // undone, so each try starts from the lobby: a player left in a room cannot make another.
        for (Player* p : {p5, p6}) {
          rooms.Until([&] { return p->client->peerState() != PeerState::Joining; }, 5);
          if (p->client->peerState() == PeerState::Joined && p->client->LeaveRoom()) rooms.Hears(*p, "left", 5);
          p->log.Take();
        }
        const std::string name = rooms.RoomOn(taken, "after-" + std::to_string(attempt++));
        RoomOptions two;
        two.maxPlayers = 2;
        if (!p5->client->CreateRoom(name, two, TypedLobby::NoLobby())) return false;
        if (!rooms.Until([&] { return !p5->log.lines.empty(); }, 5) || !p5->log.Has("joined")) return false;
        return p6->client->JoinRoom(name) && rooms.Hears(*p6, "joined") && rooms.Hears(*p5, "entered 2");
      },
      // Generous: on a loaded machine the servers take a while to read the new map.
      45));
  p5->log.Take();
  p6->log.Take();
  rooms.Exchange(*p5, *p6, 10, "after");

  // The master of A's relay channel goes: A's player of the shared room is dropped; A's room of
  // its own two players goes on.
  Player& own1 = rooms.Connected(*a);
  Player& own2 = rooms.Connected(*a);
  ASSERT_TRUE(rooms.Meet(own1, own2, rooms.RoomOn(masters[1], "own")));
  // (Once its players have spoken, the server knows the room has no one of another server.)
  rooms.Exchange(own1, own2, 2, "known");
  cluster.Kill(masters[0]);
  EXPECT_TRUE(rooms.Hears(*p5, "connection fail"));
  rooms.Exchange(own1, own2, 10, "alone");
  EXPECT_FALSE(own1.log.Has("connection fail"));
  // Once the replica has the channel's slot, A takes players again and relays to B.
  Player* p7 = rooms.ConnectedOnceBack(*a, 30);
  ASSERT_TRUE(p7);
  Player& p8 = rooms.Connected(*b);
  ASSERT_TRUE(rooms.Until([&] { return TookOver(cluster, masters[0]); }, 30));
  ASSERT_TRUE(rooms.Meet(*p7, p8, rooms.RoomOn(masters[1], "relay-back")));
  rooms.Exchange(*p7, p8, 10, "back");
  // The room of A's own players lived through the outage (its deadlines kept).
  rooms.Exchange(own1, own2, 5, "kept");
  EXPECT_FALSE(own1.log.Has("connection fail"));
  EXPECT_FALSE(own2.log.Has("connection fail"));
}

}  // namespace
