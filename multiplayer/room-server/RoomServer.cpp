#include "multiplayer/room-server/RoomServer.h"

#include <hiredis/hiredis.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "multiplayer/network/LobbyFilter.h"
#include "multiplayer/network/RoomSpace.h"
#include "multiplayer/network/RoomWire.h"
#include "multiplayer/room-server/RedisCluster.h"
#include "multiplayer/room-server/SharedFrames.h"

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
// Sockets bound to the io context's own executor type: no type-erased executor is copied for
// every read and write.
using Socket = net::basic_stream_socket<tcp, net::io_context::executor_type>;
using Acceptor = net::basic_socket_acceptor<tcp, net::io_context::executor_type>;

namespace {

struct ContextDeleter {
  void operator()(redisContext* c) const {
    if (c) redisFree(c);
  }
};
using Context = std::unique_ptr<redisContext, ContextDeleter>;

std::string Text(const redisReply* r) {
  if (r && (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS)) return {r->str, r->len};
  return {};
}
long long Int(const redisReply* r) {
  if (!r) return 0;
  if (r->type == REDIS_REPLY_INTEGER) return r->integer;
  return std::atoll(Text(r).c_str());
}
bool IsArray(const redisReply* r, size_t atLeast = 0) {
  return r && r->type == REDIS_REPLY_ARRAY && r->elements >= atLeast;
}

// A lost Redis connection is tried again after these waits, doubling from the first.
constexpr int kFirstRetryMs = 100;
constexpr int kLastRetryMs = 2000;
// On a cluster the relay subscription follows a failover sooner.
constexpr int kLastClusterSubscribeRetryMs = 500;
constexpr timeval kRedisConnectTimeout{1, 0};
// A command that gets no answer in this time counts as a lost connection.
constexpr timeval kRedisCommandTimeout{3, 0};
// How often the store thread looks after its connections when it has nothing else to do.
constexpr auto kStoreTick = std::chrono::milliseconds(100);
// A leave that could not reach Redis is tried again for this long.
constexpr auto kPendingLeaveFor = std::chrono::seconds(60);
// A batch of relayed frames to one server is sent at once when it reaches this size.
constexpr size_t kMaxBatchBytes = 256 * 1024;
// Requests a player sends while its previous one waits on Redis; past this it is dropped.
constexpr size_t kMaxHeldFrames = 1024;

// The scripts are this server's own text; players' values reach them only as arguments. Every
// key a script touches belongs to one room and carries the room's hash tag, so a script runs on
// one shard of a cluster. KEYS: room, members, alive (a deadline per actor, milliseconds).
// ARGV: lobby, type, visible, open, max, props, listed keys, member, presence time-out.
constexpr const char* kCreateScript = R"(
if redis.call('EXISTS', KEYS[1]) == 1 then return {-1} end
local t = redis.call('TIME')
local now = tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
redis.call('HSET', KEYS[1], 'lobby', ARGV[1], 'ltype', ARGV[2], 'vis', ARGV[3], 'open', ARGV[4],
  'max', ARGV[5], 'props', ARGV[6], 'listed', ARGV[7],
  'created', string.format('%d', tonumber(t[1]) * 1000000 + tonumber(t[2])), 'next', 2)
redis.call('HSET', KEYS[2], '1', ARGV[8])
redis.call('HSET', KEYS[3], '1', string.format('%d', now + tonumber(ARGV[9])))
return {1, ARGV[6], redis.call('HGETALL', KEYS[2])}
)";
// KEYS: room, members, alive. ARGV: member, whether the room must be visible, presence time-out.
// Gives the actor, the properties, the members and the room's lobby.
constexpr const char* kJoinScript = R"(
if redis.call('EXISTS', KEYS[1]) == 0 then return {-1} end
local r = redis.call('HMGET', KEYS[1], 'open', 'max', 'vis', 'lobby', 'ltype', 'props')
local max = tonumber(r[2])
if max > 0 and redis.call('HLEN', KEYS[2]) >= max then return {-2} end
if r[1] ~= '1' or (ARGV[2] == '1' and r[3] ~= '1') then return {-3} end
local actor = redis.call('HINCRBY', KEYS[1], 'next', 1) - 1
redis.call('HSET', KEYS[2], tostring(actor), ARGV[1])
local t = redis.call('TIME')
local now = tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
redis.call('HSET', KEYS[3], tostring(actor), string.format('%d', now + tonumber(ARGV[3])))
return {actor, r[6], redis.call('HGETALL', KEYS[2]), r[4], r[5]}
)";
// KEYS: room, members, alive. ARGV: actor. Gives whether it was a member, whether the room is
// gone with it, and the members left.
constexpr const char* kLeaveScript = R"(
if redis.call('HDEL', KEYS[2], ARGV[1]) == 0 then return {0, 0, {}} end
redis.call('HDEL', KEYS[3], ARGV[1])
local members = redis.call('HGETALL', KEYS[2])
if #members == 0 then
  redis.call('DEL', KEYS[1], KEYS[2], KEYS[3])
  return {1, 1, members}
end
return {1, 0, members}
)";
// KEYS: room, members, alive. ARGV: props. Gives the members.
constexpr const char* kPropsScript = R"(
if redis.call('EXISTS', KEYS[1]) == 0 then return {} end
redis.call('HSET', KEYS[1], 'props', ARGV[1])
return redis.call('HGETALL', KEYS[2])
)";
// One room's presence, run by every server with players in it. KEYS: room, members, alive.
// ARGV: presence time-out, this server's member prefix, this server's actors in the room.
// Renews this server's players' deadlines and takes out the other servers' players whose
// deadline has passed. Gives this server's actors the room no longer lists, this server's actors
// whose deadline had passed (their server stalled), the actors taken out, whether the room is
// gone, and (when any was taken out) the members left.
constexpr const char* kSweepScript = R"(
local t = redis.call('TIME')
local now = tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
local deadline = string.format('%d', now + tonumber(ARGV[1]))
local missing, lapsed, removed = {}, {}, {}
for i = 3, #ARGV do
  local a = ARGV[i]
  local d = redis.call('HGET', KEYS[3], a)
  if redis.call('HEXISTS', KEYS[2], a) == 0 then
    missing[#missing + 1] = a
  elseif d and tonumber(d) < now then
    lapsed[#lapsed + 1] = a
  else
    redis.call('HSET', KEYS[3], a, deadline)
  end
end
local alive = redis.call('HGETALL', KEYS[3])
for i = 1, #alive, 2 do
  if tonumber(alive[i + 1]) < now then
    local v = redis.call('HGET', KEYS[2], alive[i])
    if not v or string.sub(v, 1, #ARGV[2]) ~= ARGV[2] then
      redis.call('HDEL', KEYS[2], alive[i])
      redis.call('HDEL', KEYS[3], alive[i])
      if v then removed[#removed + 1] = alive[i] end
    end
  end
end
local gone = 0
local members = {}
if #removed > 0 then
  members = redis.call('HGETALL', KEYS[2])
  if #members == 0 then
    redis.call('DEL', KEYS[1], KEYS[2], KEYS[3])
    gone = 1
  end
end
return {missing, lapsed, removed, gone, members}
)";

uint64_t Fnv(std::initializer_list<std::string_view> parts) {
  uint64_t h = 1469598103934665603ull;
  for (std::string_view part : parts) {
    // Each part with its length, so no two lists of parts hash the same text.
    for (unsigned char c : std::to_string(part.size()) + ":") h = (h ^ c) * 1099511628211ull;
    for (unsigned char c : part) h = (h ^ c) * 1099511628211ull;
  }
  return h;
}
std::string Hex(uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}
// A namespace (application id and name) written with its length, so no two namespaces or names
// make the same key.
std::string NsText(const std::string& ns) { return std::to_string(ns.size()) + ":" + ns; }

// The keys of one room share the room's hash tag: on a cluster the rooms of one namespace, and of
// one lobby, spread over every shard.
struct RoomKeys {
  std::string room, members, alive;
};
RoomKeys KeysOf(const std::string& ns, const std::string& room) {
  const std::string base = "rs:{" + Hex(Fnv({ns, room})) + "}:" + NsText(ns);
  return {base + ":room:" + room, base + ":members:" + room, base + ":alive:" + room};
}
std::string LobbyKey(const std::string& ns, const TypedLobby& lobby) {
  const std::string type = std::to_string(static_cast<int>(lobby.type));
  return "rs:{" + Hex(Fnv({ns, type, lobby.name})) + "}:" + NsText(ns) + ":lobby:" + type + ":" + lobby.name;
}
bool Listed(const TypedLobby& lobby) { return lobby.type != LobbyType::None; }
std::string ChannelOf(const std::string& serverId) { return "rs:{" + Hex(Fnv({serverId})) + "}:relay:" + serverId; }

// A member's value: "<server id>\n<connection id>\n".
struct Member {
  int actor = 0;
  std::string server;
  uint64_t connection = 0;
};
std::string MemberValue(const std::string& server, uint64_t connection) {
  return server + "\n" + std::to_string(connection) + "\n";
}
std::vector<Member> Members(const redisReply* list) {
  std::vector<Member> out;
  if (!IsArray(list)) return out;
  for (size_t i = 0; i + 1 < list->elements; i += 2) {
    Member m;
    m.actor = std::atoi(Text(list->element[i]).c_str());
    const std::string v = Text(list->element[i + 1]);
    const size_t a = v.find('\n');
    const size_t b = a == std::string::npos ? a : v.find('\n', a + 1);
    if (b == std::string::npos) continue;
    m.server = v.substr(0, a);
    m.connection = std::strtoull(v.substr(a + 1, b - a - 1).c_str(), nullptr, 10);
    out.push_back(std::move(m));
  }
  return out;
}
std::vector<int> Actors(const redisReply* list) {
  std::vector<int> out;
  for (size_t i = 0; IsArray(list) && i < list->elements; ++i) out.push_back(std::atoi(Text(list->element[i]).c_str()));
  return out;
}

// The report kinds that change a room's members: a player who gets one reads them again.
bool ChangesMembers(std::span<const uint8_t> frame) {
  return frame.size() >= 2 && frame[0] == static_cast<uint8_t>(RoomWire::Frame::Report) &&
         (frame[1] == static_cast<uint8_t>(RoomReport::Kind::PlayerEntered) ||
          frame[1] == static_cast<uint8_t>(RoomReport::Kind::PlayerLeft));
}

}  // namespace

// Three threads: the io thread owns the connections of the players and relays their events (an
// event between two players of this server never leaves it; events to other servers go out once
// per target server and turn of the io thread, through that server's channel); the store thread
// does every Redis command of the room space (create, join, leave, properties, presence), so no
// wait on Redis holds up a relay; the subscriber thread reads this server's channel.
class RoomServer::Impl {
 public:
  class Session;

  // A report for a member, made by the store thread and delivered by the io thread.
  struct Delivery {
    Member to;
    RoomReport report;
  };
  // What a request's Redis work comes to, applied to its session on the io thread.
  struct StoreResult {
    std::vector<RoomReport> replies;
    bool entered = false;
    bool left = false;
    bool membersRead = false;
    std::string room;
    int actor = 0;
    TypedLobby lobby;
    uint16_t slot = 0;
    std::vector<Member> members;
    std::vector<Delivery> deliveries;
  };
  struct Leave {
    std::string ns;
    std::string room;
    TypedLobby lobby;
    int actor = 0;
  };
  // One room of this server's players, as the presence sweep sees it.
  struct SweepRoom {
    std::string ns;
    std::string room;
    TypedLobby lobby;
    std::vector<std::pair<int, uint64_t>> players;  // actor, connection
  };
  // Where an event goes: a player of this server, or of another through its batch.
  struct Target {
    int server = -1;  // a batch index; -1 for this server
    uint64_t connection = 0;
    // This server's player, found once when the targets are made (empty: looked up each time).
    std::weak_ptr<Session> session;
  };
  // The frames of one turn of the io thread for another server.
  struct Batch {
    std::string channel;
    std::string bytes;
    bool dirty = false;
  };

  explicit Impl(RoomServerOptions o) : options(std::move(o)), acceptor(io) {
    if (options.serverId.empty()) {
      std::random_device rd;
      options.serverId = std::to_string(rd()) + "-" + std::to_string(rd());
    }
    RedisCluster::Options r;
    r.cluster = !options.redisClusterNodes.empty();
    if (r.cluster) {
      r.seeds = ParseRedisAddresses(options.redisClusterNodes).value_or(std::vector<RedisAddress>{});
    } else {
      r.seeds = {{options.redisHost, options.redisPort}};
    }
    r.connectTimeout = kRedisConnectTimeout;
    r.commandTimeout = kRedisCommandTimeout;
    redisOptions = r;
    store = std::make_unique<RedisCluster>(r);
    relay = std::make_unique<RedisCluster>(r);
    channel = ChannelOf(options.serverId);
    nextRoomNumber = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
  }

  bool Start(std::string* error);
  void Stop(bool leaveRooms);
  void DropConnections();
  void Log(const std::string& line) const;
  bool cluster() const { return redisOptions.cluster; }

  // --- io thread ---
  bool ready() const { return storeUp && subUp; }
  void Accept();
  void OnFrame(const std::shared_ptr<Session>& s, std::span<const uint8_t> frame);
  void Handle(const std::shared_ptr<Session>& s, std::span<const uint8_t> frame);
  void ResumeHeld(const std::shared_ptr<Session>& s);
  void Closed(const std::shared_ptr<Session>& s);
  void Drop(const std::shared_ptr<Session>& s, const std::string& why);
  // Runs the request's Redis work on the store thread and applies what it comes to.
  void StartStore(const std::shared_ptr<Session>& s, std::function<StoreResult()> job);
  void Apply(const std::shared_ptr<Session>& s, StoreResult result);
  void PostLeave(Leave leave);
  void RelayEvent(Session& s, const RoomWire::EventView& event);
  void BuildTargets(Session& s);
  void Deliver(const Member& to, const RoomReport& report);
  void DeliverTo(const Target& to, const FrameRef& frame);
  void SendTo(uint64_t connection, const FrameRef& frame);
  void SendTo(Session& session, const FrameRef& frame);
  void AppendRemote(int server, uint64_t connection, std::span<const uint8_t> frame);
  void FlushRemote();
  void Publish(Batch& batch);
  int ServerIndex(const std::string& serverId);
  void OnRelay(const std::string& payload);
  void Presence();
  void IdleSweep();
  void ApplySweep(const std::vector<std::pair<uint64_t, std::string>>& drops, const std::vector<Delivery>& deliveries);
  void OnStoreLost();
  void OnSlotsLost(const RedisCluster::SlotSet& lost);
  void OnStoreBack();
  void OnSubscriptionLost();
  void DropAll(const std::string& why);

  // --- store thread ---
  void PostStore(std::function<void()> job);
  void StoreMain();
  void StoreTick();
  void AfterStoreWork();
  bool ConnectStore();
  RedisReply Eval(const std::string& sha, const RoomKeys& keys, std::vector<std::string> args);
  std::string NewRoomName();
  StoreResult Create(const RoomRequest& q, const std::string& ns, const std::string& member);
  StoreResult Join(const RoomRequest& q, const std::string& ns, const std::string& member);
  StoreResult LeaveRoom(const Leave& leave, bool tellSelf, bool autoJoinLobby);
  StoreResult SetProperties(const RoomProperties& changes, const std::string& ns, const std::string& room);
  StoreResult ReadMembers(const std::string& ns, const std::string& room);
  void Entered(StoreResult& out, const redisReply* r, RoomReport::Kind kind, const std::string& ns,
               const std::string& room, int actor, const TypedLobby& lobby);
  void Sweep(const std::vector<SweepRoom>& rooms);
  void RetryPendingLeaves();

  // --- subscriber thread ---
  bool Subscribe(RedisCluster& map);
  void Subscriber();

  RoomServerOptions options;
  RedisCluster::Options redisOptions;
  std::string channel;

  // io thread. The pool is declared before the io context, so frames that pending handlers hold
  // go back to it before it goes.
  FramePool frames;
  // One thread runs it (others only post to it).
  net::io_context io{1};
  // Keeps the io thread running until Stop is done with it.
  std::optional<net::executor_work_guard<net::io_context::executor_type>> work;
  Acceptor acceptor;
  std::thread ioThread;
  std::unordered_map<uint64_t, std::shared_ptr<Session>> sessions;
  uint64_t nextConnection = 1;
  std::unique_ptr<RedisCluster> relay;  // publishes only
  bool storeUp = false;
  bool subUp = false;
  bool redisLost = false;  // told once, until it is back
  std::unordered_map<std::string, int> serverIndex;
  std::vector<Batch> batches;
  std::vector<int> dirtyBatches;
  bool flushPosted = false;
  std::string lastRelayFailure;
  uint64_t unreliableCount = 0;
  // The draws of the added latency's jitter (a fixed seed: a test's run is repeatable).
  std::mt19937 jitterRandom{20240611u};
  std::optional<std::pair<Target, FrameRef>> heldBack;
  std::unique_ptr<net::steady_timer> presenceTimer;
  std::unique_ptr<net::steady_timer> idleTimer;
  bool sweeping = false;
  uint16_t boundPort = 0;
  bool started = false;

  // store thread
  std::unique_ptr<RedisCluster> store;
  std::string createSha, joinSha, leaveSha, propsSha, sweepSha;
  std::thread storeThread;
  std::mutex storeMutex;
  std::condition_variable storeWake;
  std::deque<std::function<void()>> storeJobs;
  bool storeStop = false;
  Clock::time_point storeRetryAt{};
  int storeRetryMs = kFirstRetryMs;
  struct PendingLeave {
    Leave leave;
    Clock::time_point until;
  };
  std::vector<PendingLeave> pendingLeaves;
  uint64_t nextRoomNumber = 0;

  // subscriber thread
  std::thread subThread;
  Context sub;
  std::mutex subMutex;  // the subscription context, shut by Stop from another thread
  std::condition_variable subWake;
  std::atomic<bool> stopping{false};
};

class RoomServer::Impl::Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Impl& server, Socket socket, uint64_t id) : server_(server), ws(std::move(socket)), id(id) {}

  void Run() {
    ws.binary(true);
    ws.read_message_max(RoomWire::kMaxContent + 64 * 1024);
    // The handshake (and a closing handshake) must finish in time. An open connection's silence
    // is watched by the server's idle sweep, not by a timer per read: a timer set again for every
    // frame costs more than the relay of the frame itself.
    websocket::stream_base::timeout timeouts;
    timeouts.handshake_timeout = std::chrono::milliseconds(server_.options.handshakeTimeoutMs);
    timeouts.idle_timeout = websocket::stream_base::none();
    timeouts.keep_alive_pings = false;
    ws.set_option(timeouts);
    // Pings and pongs count as something heard.
    ws.control_callback([this](websocket::frame_type, beast::string_view) { heard = true; });
    ws.async_accept([self = shared_from_this()](beast::error_code ec) {
      if (ec) return self->server_.Closed(self);
      self->open = true;
      self->heard = true;
      self->Read();
    });
  }
  // One step of the idle sweep (a quarter of the idle time): a connection silent for two steps is
  // pinged, one silent for five is closed.
  void IdleStep() {
    if (!open || closed) return;
    if (heard) {
      heard = false;
      silentSteps = 0;
      return;
    }
    ++silentSteps;
    if (silentSteps >= 5) {
      Close();
      return;
    }
    if (silentSteps == 2 && !pinging) {
      pinging = true;
      ws.async_ping({}, [self = shared_from_this()](beast::error_code) { self->pinging = false; });
    }
  }
  void Read() {
    ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->server_.Closed(self);
      self->heard = true;
      const auto data = self->buffer.cdata();
      self->server_.OnFrame(self, {static_cast<const uint8_t*>(data.data()), data.size()});
      self->buffer.consume(self->buffer.size());
      if (!self->closed) self->Read();
    });
  }
  void Send(FrameRef frame) {
    if (closed) return;
    queuedBytes += frame.bytes().size();
    outbox.push_back(std::move(frame));
    if (queuedBytes > server_.options.maxQueuedBytes) {
      server_.Drop(shared_from_this(),
                   "its send queue passed " + std::to_string(server_.options.maxQueuedBytes) + " bytes");
      return;
    }
    if (!writing) Write();
  }
  void Send(const std::vector<uint8_t>& bytes) {
    FrameRef f = server_.frames.Get();
    f.bytes().assign(bytes.begin(), bytes.end());
    Send(std::move(f));
  }
  void Write() {
    writing = true;
    ws.async_write(net::buffer(outbox.front().bytes()), [self = shared_from_this()](beast::error_code ec, size_t) {
      self->queuedBytes -= self->outbox.front().bytes().size();
      self->outbox.pop_front();
      if (ec) {
        self->writing = false;
        return self->server_.Closed(self);
      }
      if (self->outbox.empty()) {
        self->writing = false;
      } else {
        self->Write();
      }
    });
  }
  void Close() {
    closed = true;
    beast::error_code ignored;
    ws.next_layer().shutdown(Socket::shutdown_both, ignored);
    ws.next_layer().close(ignored);
  }

  Impl& server_;
  websocket::stream<Socket> ws;
  uint64_t id;
  beast::flat_buffer buffer;
  FrameQueue outbox;
  size_t queuedBytes = 0;
  bool writing = false;
  bool closed = false;
  // The idle sweep's view: the handshake is done, something came since its last step, its steps
  // of silence, a ping of its own waits.
  bool open = false;
  bool heard = false;
  int silentSteps = 0;
  bool pinging = false;

  // The player.
  bool connected = false;
  std::string ns;
  bool autoJoinLobby = false;
  std::string room;
  int actor = 0;
  TypedLobby roomLobby;
  uint16_t roomSlot = 0;
  // The room's members as last read, and where its events go; forgotten when a player enters or
  // leaves the room, so an event costs no Redis round trip while the room stays as it is.
  std::vector<Member> members;
  bool membersKnown = false;
  std::vector<Target> targets;
  bool targetsKnown = false;
  // A request waits on Redis: what the player sends meanwhile waits its turn.
  bool busy = false;
  std::deque<std::vector<uint8_t>> held;
  // When the last delayed report to this player is due: a later one is never due before it.
  Clock::time_point lastReportDue{};
};

// ---------------------------------------------------------------------------------------------
// Start and stop

bool RoomServer::Impl::Start(std::string* error) {
  const auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // The Redis connections write to plain sockets: a Redis gone away must not end the process.
  std::signal(SIGPIPE, SIG_IGN);
  if (redisOptions.seeds.empty()) return fail("Not a list of Redis Cluster nodes: " + options.redisClusterNodes);
  const std::string where = cluster() ? "the Redis Cluster at " + options.redisClusterNodes
                                      : "Redis at " + options.redisHost + ":" + std::to_string(options.redisPort);
  if (!ConnectStore()) return fail("Cannot connect to " + where + " or load the room scripts");
  if (!relay->Connect()) return fail("Cannot connect to " + where + " for the relay");
  {
    RedisCluster map(redisOptions);
    if (!Subscribe(map)) return fail("Cannot subscribe to the relay channel");
  }
  storeUp = true;
  subUp = true;

  beast::error_code ec;
  const tcp::endpoint at(net::ip::make_address(options.host, ec), options.port);
  if (ec) return fail("Not an address: " + options.host);
  acceptor.open(at.protocol(), ec);
  if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(at, ec);
  if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
  if (ec) return fail("Cannot listen on " + options.host + ":" + std::to_string(options.port) + ": " + ec.message());
  boundPort = acceptor.local_endpoint().port();
  Accept();
  presenceTimer = std::make_unique<net::steady_timer>(io);
  Presence();
  idleTimer = std::make_unique<net::steady_timer>(io);
  // No idle limit when it is not positive.
  if (options.idleTimeoutMs > 0) IdleSweep();
  work.emplace(io.get_executor());
  storeThread = std::thread([this] { StoreMain(); });
  subThread = std::thread([this] { Subscriber(); });
  ioThread = std::thread([this] { io.run(); });
  started = true;
  return true;
}

void RoomServer::Impl::Log(const std::string& line) const {
  // One write, so that lines of two servers in one process do not mix.
  std::cerr << ("Room server " + options.serverId + ": " + line + "\n") << std::flush;
}

void RoomServer::Impl::Stop(bool leaveRooms) {
  if (!started) return;
  started = false;
  std::promise<void> done;
  net::post(io, [&] {
    beast::error_code ignored;
    acceptor.close(ignored);
    presenceTimer->cancel();
    idleTimer->cancel();
    std::vector<Leave> leaves;
    for (auto& [id, s] : sessions) {
      if (leaveRooms && s->connected && !s->room.empty()) leaves.push_back({s->ns, s->room, s->roomLobby, s->actor});
      s->Close();
    }
    sessions.clear();
    stopping = true;
    if (leaves.empty()) {
      FlushRemote();
      done.set_value();
      return;
    }
    // The others of the rooms hear the leaves, through the io thread, before it stops.
    PostStore([this, leaves = std::move(leaves), &done] {
      std::vector<Delivery> deliveries;
      for (const Leave& l : leaves) {
        StoreResult r = LeaveRoom(l, false, false);
        for (Delivery& d : r.deliveries) deliveries.push_back(std::move(d));
      }
      net::post(io, [this, deliveries = std::move(deliveries), &done] {
        for (const Delivery& d : deliveries) Deliver(d.to, d.report);
        FlushRemote();
        done.set_value();
      });
    });
  });
  done.get_future().wait();
  {
    std::lock_guard lock(storeMutex);
    storeStop = true;
  }
  storeWake.notify_all();
  storeThread.join();
  {
    std::lock_guard lock(subMutex);
    if (sub) ::shutdown(sub->fd, SHUT_RDWR);
  }
  subWake.notify_all();
  subThread.join();
  work.reset();
  io.stop();
  ioThread.join();
}

void RoomServer::Impl::DropConnections() {
  net::post(io, [this] {
    std::vector<std::shared_ptr<Session>> all;
    for (auto& [id, s] : sessions) all.push_back(s);
    for (auto& s : all) {
      s->Close();
      Closed(s);
    }
  });
}

// ---------------------------------------------------------------------------------------------
// io thread: players

void RoomServer::Impl::Accept() {
  acceptor.async_accept([this](beast::error_code ec, Socket socket) {
    if (ec) return;
    // Reports are small frames: each goes out at once, not held back for a delayed acknowledgement.
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    const uint64_t id = nextConnection++;
    auto s = std::make_shared<Session>(*this, std::move(socket), id);
    sessions[id] = s;
    s->Run();
    Accept();
  });
}

void RoomServer::Impl::Closed(const std::shared_ptr<Session>& s) {
  if (sessions.erase(s->id) == 0) return;
  s->closed = true;
  s->held.clear();
  if (!s->connected || s->room.empty()) return;
  PostLeave({s->ns, s->room, s->roomLobby, s->actor});
}

void RoomServer::Impl::Drop(const std::shared_ptr<Session>& s, const std::string& why) {
  if (s->closed) return;
  Log("dropped connection " + std::to_string(s->id) + ": " + why);
  s->closed = true;
  s->Close();
  net::post(io, [this, s] { Closed(s); });
}

void RoomServer::Impl::OnFrame(const std::shared_ptr<Session>& sp, std::span<const uint8_t> frame) {
  Session& s = *sp;
  if (!frame.empty() && frame[0] == static_cast<uint8_t>(RoomRequest::Op::Ping)) {
    const std::optional<RoomRequest> ping = RoomWire::DecodeRequest(frame);
    if (!ping) {
      s.Close();
      return Closed(sp);
    }
    return s.Send(RoomWire::EncodePong(ping->stamp));
  }
  if (s.busy) {
    if (s.held.size() >= kMaxHeldFrames) return Drop(sp, "it sent too much while its request waited");
    s.held.emplace_back(frame.begin(), frame.end());
    return;
  }
  Handle(sp, frame);
}

void RoomServer::Impl::ResumeHeld(const std::shared_ptr<Session>& sp) {
  while (!sp->busy && !sp->closed && !sp->held.empty()) {
    const std::vector<uint8_t> frame = std::move(sp->held.front());
    sp->held.pop_front();
    Handle(sp, frame);
  }
}

void RoomServer::Impl::Handle(const std::shared_ptr<Session>& sp, std::span<const uint8_t> frame) {
  Session& s = *sp;
  if (!frame.empty() && frame[0] == static_cast<uint8_t>(RoomRequest::Op::RaiseEvent)) {
    const std::optional<RoomWire::EventView> event = RoomWire::DecodeEvent(frame);
    if (!event) {
      // A client that does not speak the protocol is dropped.
      s.Close();
      return Closed(sp);
    }
    if (!s.connected || s.room.empty()) return;
    if (!s.membersKnown) {
      // The room's members are read first; the event waits its turn.
      s.held.emplace_front(frame.begin(), frame.end());
      const std::string ns = s.ns, room = s.room;
      return StartStore(sp, [this, ns, room] { return ReadMembers(ns, room); });
    }
    return RelayEvent(s, *event);
  }
  const std::optional<RoomRequest> parsed = RoomWire::DecodeRequest(frame);
  if (!parsed) {
    s.Close();
    return Closed(sp);
  }
  const RoomRequest& q = *parsed;
  const auto reply = [&](RoomReport::Kind kind, RoomError error) {
    s.Send(RoomWire::EncodeReport(RoomReport::Of(kind, error)));
  };
  using Op = RoomRequest::Op;
  if (q.op == Op::Connect) {
    if (s.connected) return;
    // Without Redis no room can be made: the client is told at once and may try again.
    if (!ready()) return reply(RoomReport::Kind::FailedToConnect, RoomError::ServerError);
    if (options.maxUsers > 0) {
      int users = 0;
      for (auto& [id, other] : sessions) users += other->connected ? 1 : 0;
      if (users >= options.maxUsers) return reply(RoomReport::Kind::MaxCcuReached, RoomError::MaxUsersReached);
    }
    s.connected = true;
    s.ns = q.appId + "\n" + q.appName;
    s.autoJoinLobby = q.reliable;
    reply(RoomReport::Kind::ConnectedToMaster, RoomError::None);
    if (s.autoJoinLobby) reply(RoomReport::Kind::JoinedLobby, RoomError::None);
    return;
  }
  if (!s.connected) return;
  const std::string member = MemberValue(options.serverId, s.id);
  switch (q.op) {
    case Op::JoinLobby: reply(RoomReport::Kind::JoinedLobby, RoomError::None); break;
    case Op::CreateRoom:
    case Op::JoinOrCreateRoom:
      if (!s.room.empty()) return reply(RoomReport::Kind::CreateRoomFailed, RoomError::NotReady);
      StartStore(sp, [this, q, ns = s.ns, member] { return Create(q, ns, member); });
      break;
    case Op::JoinRoom:
    case Op::JoinRandomRoom:
      if (!s.room.empty()) {
        return reply(q.op == Op::JoinRandomRoom ? RoomReport::Kind::JoinRandomFailed : RoomReport::Kind::JoinRoomFailed,
                     RoomError::NotReady);
      }
      StartStore(sp, [this, q, ns = s.ns, member] { return Join(q, ns, member); });
      break;
    case Op::LeaveRoom: {
      if (s.room.empty()) return;
      const Leave leave{s.ns, s.room, s.roomLobby, s.actor};
      StartStore(sp, [this, leave, autoJoin = s.autoJoinLobby] { return LeaveRoom(leave, true, autoJoin); });
      break;
    }
    case Op::SetRoomProperties:
      if (s.room.empty()) return;
      StartStore(sp,
                 [this, changes = q.expected, ns = s.ns, room = s.room] { return SetProperties(changes, ns, room); });
      break;
    case Op::Connect:
    case Op::Ping:
    case Op::RaiseEvent: break;
  }
}

void RoomServer::Impl::StartStore(const std::shared_ptr<Session>& s, std::function<StoreResult()> job) {
  s->busy = true;
  // The session goes with the work and comes back to the io thread with its result, so the store
  // thread never holds the last reference.
  PostStore([this, s, job = std::move(job)]() mutable {
    StoreResult result = job();
    net::post(io, [this, s = std::move(s), result = std::move(result)]() mutable { Apply(s, std::move(result)); });
  });
}

void RoomServer::Impl::Apply(const std::shared_ptr<Session>& sp, StoreResult r) {
  Session& s = *sp;
  s.busy = false;
  if (r.entered) {
    if (s.closed) {
      // Gone while its request waited: the room it got is left again.
      PostLeave({s.ns, r.room, r.lobby, r.actor});
    } else {
      s.room = r.room;
      s.actor = r.actor;
      s.roomLobby = r.lobby;
      s.roomSlot = r.slot;
      s.members = std::move(r.members);
      s.membersKnown = true;
      s.targetsKnown = false;
    }
  }
  if (r.left) {
    s.room.clear();
    s.actor = 0;
    s.members.clear();
    s.membersKnown = false;
    s.targetsKnown = false;
  }
  if (r.membersRead && r.room == s.room) {
    s.members = std::move(r.members);
    s.membersKnown = true;
    s.targetsKnown = false;
  }
  for (const RoomReport& reply : r.replies) s.Send(RoomWire::EncodeReport(reply));
  for (const Delivery& d : r.deliveries) Deliver(d.to, d.report);
  ResumeHeld(sp);
}

void RoomServer::Impl::PostLeave(Leave leave) {
  PostStore([this, leave = std::move(leave)] {
    StoreResult r = LeaveRoom(leave, false, false);
    if (r.deliveries.empty()) return;
    net::post(io, [this, deliveries = std::move(r.deliveries)] {
      for (const Delivery& d : deliveries) Deliver(d.to, d.report);
    });
  });
}

// ---------------------------------------------------------------------------------------------
// io thread: the relay

int RoomServer::Impl::ServerIndex(const std::string& serverId) {
  const auto [it, added] = serverIndex.try_emplace(serverId, static_cast<int>(batches.size()));
  if (added) {
    batches.emplace_back();
    batches.back().channel = ChannelOf(serverId);
  }
  return it->second;
}

void RoomServer::Impl::BuildTargets(Session& s) {
  s.targets.clear();
  for (const Member& m : s.members) {
    if (m.actor == s.actor) continue;
    Target t{m.server == options.serverId ? -1 : ServerIndex(m.server), m.connection, {}};
    if (t.server < 0) {
      const auto it = sessions.find(m.connection);
      if (it != sessions.end()) t.session = it->second;
    }
    s.targets.push_back(std::move(t));
  }
  s.targetsKnown = true;
}

void RoomServer::Impl::RelayEvent(Session& s, const RoomWire::EventView& event) {
  if (!s.targetsKnown) BuildTargets(s);
  // One frame for every recipient.
  FrameRef frame = frames.Get();
  RoomWire::EncodeEventReport(frame.bytes(), s.room, s.actor, event.code, event.content);
  if (!event.reliable) {
    ++unreliableCount;
    if (options.dropEveryNthUnreliable > 0 && unreliableCount % options.dropEveryNthUnreliable == 0) return;
    if (options.reorderUnreliable && s.targets.size() == 1) {
      if (!heldBack) {
        heldBack.emplace(s.targets.front(), std::move(frame));
        return;
      }
      DeliverTo(s.targets.front(), frame);
      DeliverTo(heldBack->first, heldBack->second);
      heldBack.reset();
      return;
    }
  }
  for (const Target& t : s.targets) DeliverTo(t, frame);
}

void RoomServer::Impl::Deliver(const Member& to, const RoomReport& report) {
  FrameRef frame = frames.Get();
  frame.bytes() = RoomWire::EncodeReport(report);
  DeliverTo({to.server == options.serverId ? -1 : ServerIndex(to.server), to.connection, {}}, frame);
}

void RoomServer::Impl::DeliverTo(const Target& to, const FrameRef& frame) {
  if (to.server < 0) {
    if (const std::shared_ptr<Session> session = to.session.lock()) {
      // A closed player is out of the sessions already; its queue takes nothing.
      if (!session->closed) SendTo(*session, frame);
      return;
    }
    return SendTo(to.connection, frame);
  }
  AppendRemote(to.server, to.connection, frame.bytes());
}

void RoomServer::Impl::SendTo(uint64_t connection, const FrameRef& frame) {
  const auto it = sessions.find(connection);
  if (it != sessions.end()) SendTo(*it->second, frame);
}

void RoomServer::Impl::SendTo(Session& session, const FrameRef& frame) {
  const uint64_t connection = session.id;
  if (ChangesMembers(frame.bytes())) {
    session.membersKnown = false;
    session.targetsKnown = false;
  }
  if (options.addedLatencyMs > 0) {
    int delayMs = options.addedLatencyMs;
    if (options.latencyJitterMs > 0) {
      delayMs += std::uniform_int_distribution<int>(-options.latencyJitterMs, options.latencyJitterMs)(jitterRandom);
    }
    const auto due = std::max(Clock::now() + std::chrono::milliseconds(std::max(delayMs, 0)),
                              session.lastReportDue + std::chrono::microseconds(1));
    session.lastReportDue = due;
    auto timer = std::make_shared<net::steady_timer>(io, due);
    timer->async_wait([this, timer, connection, frame](beast::error_code ec) {
      if (ec) return;
      const auto found = sessions.find(connection);
      if (found != sessions.end()) found->second->Send(frame);
    });
    return;
  }
  session.Send(frame);
}

void RoomServer::Impl::AppendRemote(int server, uint64_t connection, std::span<const uint8_t> frame) {
  // A record: the connection (8 bytes), the frame's length (4 bytes) and the frame.
  Batch& b = batches[static_cast<size_t>(server)];
  char head[12];
  for (int k = 0; k < 8; ++k) head[k] = static_cast<char>(connection >> (8 * k));
  for (int k = 0; k < 4; ++k) head[8 + k] = static_cast<char>(static_cast<uint32_t>(frame.size()) >> (8 * k));
  b.bytes.append(head, sizeof head);
  b.bytes.append(reinterpret_cast<const char*>(frame.data()), frame.size());
  if (b.bytes.size() >= kMaxBatchBytes) return Publish(b);
  if (!b.dirty) {
    b.dirty = true;
    dirtyBatches.push_back(server);
  }
  if (!flushPosted) {
    flushPosted = true;
    // After the handlers already due: the frames of this turn go out together.
    net::post(io, [this] { FlushRemote(); });
  }
}

void RoomServer::Impl::Publish(Batch& b) {
  if (b.bytes.empty()) return;
  if (!relay->Publish(b.channel, b.bytes)) {
    // Its players' own servers drop them when their channel is lost; this is told once a run.
    if (lastRelayFailure != b.channel) Log("cannot relay to " + b.channel + "; its frames are lost");
    lastRelayFailure = b.channel;
  }
  b.bytes.clear();
}

void RoomServer::Impl::FlushRemote() {
  flushPosted = false;
  for (int k : dirtyBatches) {
    Batch& b = batches[static_cast<size_t>(k)];
    b.dirty = false;
    Publish(b);
  }
  dirtyBatches.clear();
  relay->TakeLost();
}

void RoomServer::Impl::OnRelay(const std::string& payload) {
  const auto* p = reinterpret_cast<const uint8_t*>(payload.data());
  size_t at = 0;
  while (payload.size() - at >= 12) {
    uint64_t connection = 0;
    for (int k = 0; k < 8; ++k) connection |= static_cast<uint64_t>(p[at + k]) << (8 * k);
    uint32_t n = 0;
    for (int k = 0; k < 4; ++k) n |= static_cast<uint32_t>(p[at + 8 + k]) << (8 * k);
    at += 12;
    if (n > payload.size() - at) return;
    FrameRef frame = frames.Get();
    frame.bytes().assign(p + at, p + at + n);
    at += n;
    SendTo(connection, frame);
  }
}

// ---------------------------------------------------------------------------------------------
// io thread: presence and Redis failures

void RoomServer::Impl::Presence() {
  // Deadlines need only the store: while the relay subscription is away on a cluster, the rooms of
  // this server's own players go on and are kept alive.
  if (storeUp && !sweeping) {
    std::map<std::pair<std::string, std::string>, SweepRoom> rooms;
    for (auto& [id, s] : sessions) {
      if (!s->connected || s->room.empty()) continue;
      SweepRoom& r = rooms[{s->ns, s->room}];
      r.ns = s->ns;
      r.room = s->room;
      r.lobby = s->roomLobby;
      r.players.emplace_back(s->actor, s->id);
    }
    if (!rooms.empty()) {
      std::vector<SweepRoom> list;
      for (auto& [key, r] : rooms) list.push_back(std::move(r));
      sweeping = true;
      PostStore([this, list = std::move(list)] { Sweep(list); });
    }
  }
  presenceTimer->expires_after(std::chrono::milliseconds(options.presenceRefreshMs));
  presenceTimer->async_wait([this](beast::error_code ec) {
    if (!ec) Presence();
  });
}

void RoomServer::Impl::IdleSweep() {
  // A close here only cancels the connection's operations: their handlers run later.
  for (auto& [id, s] : sessions) s->IdleStep();
  idleTimer->expires_after(std::chrono::milliseconds(std::max(4, options.idleTimeoutMs) / 4));
  idleTimer->async_wait([this](beast::error_code ec) {
    if (!ec) IdleSweep();
  });
}

void RoomServer::Impl::ApplySweep(const std::vector<std::pair<uint64_t, std::string>>& drops,
                                  const std::vector<Delivery>& deliveries) {
  sweeping = false;
  for (const auto& [connection, why] : drops) {
    const auto it = sessions.find(connection);
    if (it != sessions.end()) Drop(it->second, why);
  }
  for (const Delivery& d : deliveries) Deliver(d.to, d.report);
}

void RoomServer::Impl::DropAll(const std::string& why) {
  std::vector<std::shared_ptr<Session>> all;
  for (auto& [id, s] : sessions) all.push_back(s);
  for (const auto& s : all) {
    s->closed = true;
    s->Close();
    Closed(s);
  }
  if (!redisLost) {
    redisLost = true;
    Log(why + "; " + std::to_string(all.size()) + " connections dropped; trying again");
  }
}

void RoomServer::Impl::OnStoreLost() {
  storeUp = false;
  DropAll("Redis connection lost");
}

void RoomServer::Impl::OnSlotsLost(const RedisCluster::SlotSet& lost) {
  // The rooms of the failed node's slots end for their players here (by the disconnect rule of
  // their game); the others go on.
  std::vector<std::shared_ptr<Session>> hit;
  for (auto& [id, s] : sessions) {
    if (s->connected && !s->room.empty() && lost.test(s->roomSlot)) hit.push_back(s);
  }
  if (!hit.empty()) Log("a Redis node failed; " + std::to_string(hit.size()) + " players of its rooms dropped");
  for (const auto& s : hit) Drop(s, "its room's Redis node failed");
}

void RoomServer::Impl::OnStoreBack() {
  storeUp = true;
  if (redisLost && subUp) {
    redisLost = false;
    Log("Redis connection back");
  }
}

void RoomServer::Impl::OnSubscriptionLost() {
  subUp = false;
  if (!cluster()) return DropAll("Redis connection lost");
  // The frames other servers send here meanwhile are lost: the players of rooms with players of
  // other servers are dropped; rooms of this server's players alone go on.
  std::vector<std::shared_ptr<Session>> hit;
  for (auto& [id, s] : sessions) {
    if (!s->connected || s->room.empty()) continue;
    const bool shared = !s->membersKnown || std::any_of(s->members.begin(), s->members.end(),
                                                        [&](const Member& m) { return m.server != options.serverId; });
    if (shared) hit.push_back(s);
  }
  if (!redisLost) {
    redisLost = true;
    Log("relay subscription lost; " + std::to_string(hit.size()) + " players of shared rooms dropped; trying again");
  }
  for (const auto& s : hit) Drop(s, "its relay subscription was lost");
}

// ---------------------------------------------------------------------------------------------
// store thread

void RoomServer::Impl::PostStore(std::function<void()> job) {
  {
    std::lock_guard lock(storeMutex);
    storeJobs.push_back(std::move(job));
  }
  storeWake.notify_one();
}

void RoomServer::Impl::StoreMain() {
  std::unique_lock lock(storeMutex);
  for (;;) {
    if (storeJobs.empty() && !storeStop) storeWake.wait_for(lock, kStoreTick);
    // Every job posted before the stop still runs: it holds a session to hand back.
    while (!storeJobs.empty()) {
      std::function<void()> job = std::move(storeJobs.front());
      storeJobs.pop_front();
      lock.unlock();
      job();
      AfterStoreWork();
      lock.lock();
    }
    if (storeStop) return;
    lock.unlock();
    StoreTick();
    lock.lock();
  }
}

bool RoomServer::Impl::ConnectStore() {
  if (!store->Connect()) return false;
  createSha = store->AddScript(kCreateScript);
  joinSha = store->AddScript(kJoinScript);
  leaveSha = store->AddScript(kLeaveScript);
  propsSha = store->AddScript(kPropsScript);
  sweepSha = store->AddScript(kSweepScript);
  if (createSha.empty() || joinSha.empty() || leaveSha.empty() || propsSha.empty() || sweepSha.empty()) {
    store->Close();
    return false;
  }
  store->TakeLost();
  return true;
}

void RoomServer::Impl::StoreTick() {
  if (!store->connected()) {
    if (stopping || Clock::now() < storeRetryAt) return;
    if (!ConnectStore()) {
      storeRetryAt = Clock::now() + std::chrono::milliseconds(storeRetryMs);
      storeRetryMs = std::min(storeRetryMs * 2, kLastRetryMs);
      return;
    }
    storeRetryMs = kFirstRetryMs;
    net::post(io, [this] { OnStoreBack(); });
  }
  if (store->cluster() && store->Degraded()) store->Refresh();
  RetryPendingLeaves();
  AfterStoreWork();
}

void RoomServer::Impl::AfterStoreWork() {
  if (!store->AnyLost()) return;
  const RedisCluster::SlotSet lost = store->TakeLost();
  const bool anyServed = [&] {
    if (!store->cluster()) return false;
    for (int s = 0; s < RedisCluster::kSlots; ++s) {
      if (store->Serves(static_cast<uint16_t>(s))) return true;
    }
    return false;
  }();
  if (!anyServed) {
    // Nothing answers: every player is dropped and Redis is connected again with back-off.
    store->Close();
    storeRetryAt = Clock::now() + std::chrono::milliseconds(storeRetryMs);
    net::post(io, [this] { OnStoreLost(); });
    return;
  }
  net::post(io, [this, lost] { OnSlotsLost(lost); });
}

RedisReply RoomServer::Impl::Eval(const std::string& sha, const RoomKeys& keys, std::vector<std::string> args) {
  std::vector<std::string> cmd{"EVALSHA", sha, "3", keys.room, keys.members, keys.alive};
  for (std::string& a : args) cmd.push_back(std::move(a));
  return store->Command(keys.room, cmd);
}

std::string RoomServer::Impl::NewRoomName() {
  // This server's own numbers, from its start time, so a server started again under the same id
  // makes new names.
  return options.serverId + "-" + std::to_string(nextRoomNumber++);
}

void RoomServer::Impl::Entered(StoreResult& out, const redisReply* r, RoomReport::Kind kind, const std::string& ns,
                               const std::string& room, int actor, const TypedLobby& lobby) {
  RoomReport report = RoomReport::Of(kind);
  report.room = room;
  report.actor = actor;
  const redisReply* props = r->element[1];
  if (props && props->type == REDIS_REPLY_STRING) {
    if (auto p = RoomWire::DecodeProperties({reinterpret_cast<const uint8_t*>(props->str), props->len}))
      report.properties = std::move(*p);
  }
  std::vector<Member> members = Members(r->element[2]);
  for (const Member& m : members) {
    if (m.actor != actor) report.others.push_back(m.actor);
  }
  out.replies.push_back(std::move(report));
  RoomReport entered = RoomReport::Of(RoomReport::Kind::PlayerEntered);
  entered.room = room;
  entered.actor = actor;
  for (const Member& m : members) {
    if (m.actor != actor) out.deliveries.push_back({m, entered});
  }
  out.entered = true;
  out.room = room;
  out.actor = actor;
  out.lobby = lobby;
  out.slot = RedisCluster::Slot(KeysOf(ns, room).room);
  out.members = std::move(members);
}

RoomServer::Impl::StoreResult RoomServer::Impl::Create(const RoomRequest& q, const std::string& ns,
                                                       const std::string& member) {
  StoreResult out;
  const auto fail = [&](RoomReport::Kind kind, RoomError error) {
    out.replies.push_back(RoomReport::Of(kind, error));
    return out;
  };
  const bool named = !q.name.empty();
  std::string name = q.name;
  std::string listed;
  for (const std::string& k : q.options.propertiesListedInLobby) listed += k + "\n";
  const std::vector<uint8_t> props = RoomWire::EncodeProperties(q.options.customProperties);
  const std::string ttl = std::to_string(options.presenceTtlMs);
  RoomKeys keys;
  RedisReply r;
  // On a cluster a made-up name whose shard has no live master is passed over, also when its
  // master is found dead by this very create, so new rooms are made at once during a failover.
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (!named) {
      for (int tries = 0; tries < 64; ++tries) {
        name = NewRoomName();
        if (!store->cluster() || store->Serves(RedisCluster::Slot(KeysOf(ns, name).room))) break;
      }
    }
    keys = KeysOf(ns, name);
    r = Eval(createSha, keys,
             {q.lobby.name, std::to_string(static_cast<int>(q.lobby.type)), q.options.isVisible ? "1" : "0",
              q.options.isOpen ? "1" : "0", std::to_string(std::max(0, q.options.maxPlayers)),
              std::string(props.begin(), props.end()), listed, member, ttl});
    if (r || named || !store->cluster() || store->Serves(RedisCluster::Slot(keys.room))) break;
  }
  if (!IsArray(r.get(), 1)) return fail(RoomReport::Kind::CreateRoomFailed, RoomError::ServerError);
  if (r->element[0]->integer < 0) {
    if (q.op == RoomRequest::Op::CreateRoom) return fail(RoomReport::Kind::CreateRoomFailed, RoomError::RoomExists);
    RedisReply j = Eval(joinSha, keys, {member, "0", ttl});
    if (!IsArray(j.get(), 1) || j->element[0]->integer < 0) {
      const long long code = IsArray(j.get(), 1) ? j->element[0]->integer : 0;
      return fail(RoomReport::Kind::JoinRoomFailed, code == -2 ? RoomError::RoomFull : RoomError::RoomClosed);
    }
    if (!IsArray(j.get(), 5)) return fail(RoomReport::Kind::JoinRoomFailed, RoomError::ServerError);
    const TypedLobby lobby{Text(j->element[3]), static_cast<LobbyType>(std::atoi(Text(j->element[4]).c_str()))};
    Entered(out, j.get(), RoomReport::Kind::JoinedRoom, ns, name, static_cast<int>(j->element[0]->integer), lobby);
    return out;
  }
  if (!IsArray(r.get(), 3)) return fail(RoomReport::Kind::CreateRoomFailed, RoomError::ServerError);
  // The lobby's list lives on its own shard: the room is listed once it exists (a random join
  // passes over a listed room that is gone).
  if (Listed(q.lobby)) {
    const std::string lobbyKey = LobbyKey(ns, q.lobby);
    store->Command(lobbyKey, {"SADD", lobbyKey, name});
  }
  Entered(out, r.get(), RoomReport::Kind::CreatedRoom, ns, name, 1, q.lobby);
  return out;
}

RoomServer::Impl::StoreResult RoomServer::Impl::Join(const RoomRequest& q, const std::string& ns,
                                                     const std::string& member) {
  StoreResult out;
  const bool random = q.op == RoomRequest::Op::JoinRandomRoom;
  const RoomReport::Kind failed = random ? RoomReport::Kind::JoinRandomFailed : RoomReport::Kind::JoinRoomFailed;
  const auto fail = [&](RoomError error) {
    out.replies.push_back(RoomReport::Of(failed, error));
    return out;
  };
  std::vector<std::string> candidates;
  if (random) {
    std::optional<LobbyFilter> filter;
    if (!q.filter.empty()) {
      LobbyFilter::Parsed p = LobbyFilter::Parse(q.filter);
      if (!p.filter) return fail(RoomError::BadFilter);
      filter = std::move(p.filter);
    }
    const std::string lobbyKey = LobbyKey(ns, q.lobby);
    RedisReply names = store->Command(lobbyKey, {"SMEMBERS", lobbyKey});
    if (!names) return fail(RoomError::ServerError);
    // Every listed room is read at once, each from its own shard.
    std::vector<RedisCommand> reads;
    std::vector<std::string> listedNames;
    for (size_t i = 0; IsArray(names.get()) && i < names->elements; ++i) {
      std::string name = Text(names->element[i]);
      const RoomKeys keys = KeysOf(ns, name);
      reads.push_back(
          {keys.room, {"HMGET", keys.room, "lobby", "ltype", "vis", "open", "max", "props", "listed", "created"}});
      reads.push_back({keys.members, {"HLEN", keys.members}});
      listedNames.push_back(std::move(name));
    }
    const std::vector<RedisReply> fields = store->Pipeline(reads);
    std::vector<RoomRecord> rooms;
    std::vector<std::string> gone;
    const RandomJoinRequest request{q.lobby, q.expected, q.expectedMaxPlayers, q.mode, q.filter};
    for (size_t i = 0; i < listedNames.size(); ++i) {
      const redisReply* f = fields[2 * i].get();
      const redisReply* count = fields[2 * i + 1].get();
      if (!IsArray(f, 8)) continue;
      if (f->element[0]->type == REDIS_REPLY_NIL) {
        // A room gone meanwhile (its last player left, or its server died between the steps).
        gone.push_back(listedNames[i]);
        continue;
      }
      RoomRecord room;
      room.name = listedNames[i];
      room.lobby = {Text(f->element[0]), static_cast<LobbyType>(std::atoi(Text(f->element[1]).c_str()))};
      room.isVisible = Text(f->element[2]) == "1";
      room.isOpen = Text(f->element[3]) == "1";
      room.maxPlayers = std::atoi(Text(f->element[4]).c_str());
      const std::string props = Text(f->element[5]);
      if (auto p = RoomWire::DecodeProperties({reinterpret_cast<const uint8_t*>(props.data()), props.size()})) {
        room.properties = std::move(*p);
      }
      const std::string listed = Text(f->element[6]);
      for (size_t at = 0, end; (end = listed.find('\n', at)) != std::string::npos; at = end + 1) {
        room.listedKeys.push_back(listed.substr(at, end - at));
      }
      room.created = std::strtoull(Text(f->element[7]).c_str(), nullptr, 10);
      room.actors.resize(count && count->type == REDIS_REPLY_INTEGER ? static_cast<size_t>(count->integer) : 0);
      if (RoomRules::AcceptsRandomJoin(room, request, filter ? &*filter : nullptr)) rooms.push_back(std::move(room));
    }
    if (!gone.empty()) {
      std::vector<std::string> srem{"SREM", lobbyKey};
      srem.insert(srem.end(), gone.begin(), gone.end());
      store->Command(lobbyKey, srem);
    }
    std::sort(rooms.begin(), rooms.end(),
              [&](const RoomRecord& a, const RoomRecord& b) { return RoomRules::Prefers(a, b, q.mode); });
    for (const RoomRecord& room : rooms) candidates.push_back(room.name);
    if (candidates.empty()) return fail(RoomError::NoMatchFound);
  } else {
    candidates.push_back(q.name);
  }
  RoomError last = RoomError::NoMatchFound;
  const std::string ttl = std::to_string(options.presenceTtlMs);
  for (const std::string& name : candidates) {
    RedisReply j = Eval(joinSha, KeysOf(ns, name), {member, random ? "1" : "0", ttl});
    if (!IsArray(j.get(), 1)) {
      last = RoomError::ServerError;
      continue;
    }
    const long long code = j->element[0]->integer;
    if (code < 0) {
      // Another player was faster, or the room went: the next one is tried.
      last = random ? RoomError::NoMatchFound
                    : (code == -1   ? RoomError::RoomMissing
                       : code == -2 ? RoomError::RoomFull
                                    : RoomError::RoomClosed);
      continue;
    }
    if (!IsArray(j.get(), 5)) {
      last = RoomError::ServerError;
      continue;
    }
    const TypedLobby lobby{Text(j->element[3]), static_cast<LobbyType>(std::atoi(Text(j->element[4]).c_str()))};
    Entered(out, j.get(), RoomReport::Kind::JoinedRoom, ns, name, static_cast<int>(code), lobby);
    return out;
  }
  return fail(last);
}

RoomServer::Impl::StoreResult RoomServer::Impl::LeaveRoom(const Leave& l, bool tellSelf, bool autoJoinLobby) {
  StoreResult out;
  out.left = true;
  if (tellSelf) {
    out.replies.push_back(RoomReport::Of(RoomReport::Kind::LeftRoom));
    if (autoJoinLobby) out.replies.push_back(RoomReport::Of(RoomReport::Kind::JoinedLobby));
  }
  RedisReply r = Eval(leaveSha, KeysOf(l.ns, l.room), {std::to_string(l.actor)});
  if (!IsArray(r.get(), 3)) {
    // Redis did not answer: the leave is made once it does (a Redis that kept its data still
    // lists the player).
    if (!r || r->type == REDIS_REPLY_ERROR) pendingLeaves.push_back({l, Clock::now() + kPendingLeaveFor});
    return out;
  }
  if (Int(r->element[1]) == 1 && Listed(l.lobby)) {
    const std::string lobbyKey = LobbyKey(l.ns, l.lobby);
    store->Command(lobbyKey, {"SREM", lobbyKey, l.room});
  }
  RoomReport report = RoomReport::Of(RoomReport::Kind::PlayerLeft);
  report.room = l.room;
  report.actor = l.actor;
  for (const Member& m : Members(r->element[2])) out.deliveries.push_back({m, report});
  return out;
}

RoomServer::Impl::StoreResult RoomServer::Impl::SetProperties(const RoomProperties& changes, const std::string& ns,
                                                              const std::string& room) {
  StoreResult out;
  const RoomKeys keys = KeysOf(ns, room);
  RedisReply current = store->Command(keys.room, {"HGET", keys.room, "props"});
  const std::string bytes = Text(current.get());
  RoomProperties props = RoomWire::DecodeProperties({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()})
                             .value_or(RoomProperties{});
  for (const auto& [k, v] : changes) props[k] = v;
  const std::vector<uint8_t> encoded = RoomWire::EncodeProperties(props);
  RedisReply members = Eval(propsSha, keys, {std::string(encoded.begin(), encoded.end())});
  RoomReport changed = RoomReport::Of(RoomReport::Kind::PropertiesChanged);
  changed.room = room;
  changed.properties = changes;
  for (const Member& m : Members(members.get())) out.deliveries.push_back({m, changed});
  return out;
}

RoomServer::Impl::StoreResult RoomServer::Impl::ReadMembers(const std::string& ns, const std::string& room) {
  StoreResult out;
  const RoomKeys keys = KeysOf(ns, room);
  RedisReply all = store->Command(keys.members, {"HGETALL", keys.members});
  out.membersRead = true;
  out.room = room;
  out.members = Members(all.get());
  return out;
}

void RoomServer::Impl::Sweep(const std::vector<SweepRoom>& rooms) {
  // One script a room, all at once (a pipeline per shard).
  const std::string prefix = options.serverId + "\n";
  const std::string ttl = std::to_string(options.presenceTtlMs);
  std::vector<RedisCommand> commands;
  commands.reserve(rooms.size());
  for (const SweepRoom& r : rooms) {
    const RoomKeys keys = KeysOf(r.ns, r.room);
    std::vector<std::string> cmd{"EVALSHA", sweepSha, "3", keys.room, keys.members, keys.alive, ttl, prefix};
    for (const auto& [actor, connection] : r.players) cmd.push_back(std::to_string(actor));
    commands.push_back({keys.room, std::move(cmd)});
  }
  const std::vector<RedisReply> replies = store->Pipeline(commands);
  std::vector<std::pair<uint64_t, std::string>> drops;
  std::vector<Delivery> deliveries;
  for (size_t k = 0; k < rooms.size() && k < replies.size(); ++k) {
    const redisReply* r = replies[k].get();
    if (!IsArray(r, 5)) continue;
    const SweepRoom& room = rooms[k];
    const auto connectionOf = [&](int actor) -> std::optional<uint64_t> {
      for (const auto& [a, c] : room.players) {
        if (a == actor) return c;
      }
      return std::nullopt;
    };
    // A player of this server whose room no longer lists it, or whose presence lapsed (this
    // server stalled past the time-out: the others may have seen it leave), is dropped.
    for (int actor : Actors(r->element[0])) {
      if (auto c = connectionOf(actor)) drops.emplace_back(*c, "its room no longer lists it");
    }
    for (int actor : Actors(r->element[1])) {
      if (auto c = connectionOf(actor)) drops.emplace_back(*c, "its presence lapsed");
    }
    const std::vector<int> removed = Actors(r->element[2]);
    if (removed.empty()) continue;
    if (Int(r->element[3]) == 1 && Listed(room.lobby)) {
      const std::string lobbyKey = LobbyKey(room.ns, room.lobby);
      store->Command(lobbyKey, {"SREM", lobbyKey, room.room});
    }
    const std::vector<Member> left = Members(r->element[4]);
    for (int actor : removed) {
      RoomReport report = RoomReport::Of(RoomReport::Kind::PlayerLeft);
      report.room = room.room;
      report.actor = actor;
      for (const Member& m : left) deliveries.push_back({m, report});
    }
  }
  net::post(io,
            [this, drops = std::move(drops), deliveries = std::move(deliveries)] { ApplySweep(drops, deliveries); });
}

void RoomServer::Impl::RetryPendingLeaves() {
  if (pendingLeaves.empty() || !store->connected()) return;
  const auto now = Clock::now();
  std::vector<PendingLeave> waiting = std::exchange(pendingLeaves, {});
  std::vector<Delivery> deliveries;
  for (PendingLeave& p : waiting) {
    if (now > p.until) continue;
    if (store->cluster() && !store->Serves(RedisCluster::Slot(KeysOf(p.leave.ns, p.leave.room).room))) {
      pendingLeaves.push_back(std::move(p));
      continue;
    }
    const size_t before = pendingLeaves.size();
    StoreResult r = LeaveRoom(p.leave, false, false);
    // Tried again later with its first deadline.
    if (pendingLeaves.size() > before) pendingLeaves.back().until = p.until;
    for (Delivery& d : r.deliveries) deliveries.push_back(std::move(d));
  }
  if (deliveries.empty()) return;
  net::post(io, [this, deliveries = std::move(deliveries)] {
    for (const Delivery& d : deliveries) Deliver(d.to, d.report);
  });
}

// ---------------------------------------------------------------------------------------------
// subscriber thread

bool RoomServer::Impl::Subscribe(RedisCluster& map) {
  std::optional<RedisAddress> at;
  if (!cluster()) {
    at = redisOptions.seeds.front();
  } else {
    if (!map.connected() ? !map.Connect() : !map.Refresh(true)) return false;
    at = map.MasterOf(RedisCluster::Slot(channel));
  }
  if (!at) return false;
  Context c(redisConnectWithTimeout(at->host.c_str(), at->port, kRedisConnectTimeout));
  if (!c || c->err) return false;
  const char* argv[] = {cluster() ? "SSUBSCRIBE" : "SUBSCRIBE", channel.c_str()};
  const size_t lens[] = {std::strlen(argv[0]), channel.size()};
  RedisReply r(static_cast<redisReply*>(redisCommandArgv(c.get(), 2, argv, lens)));
  // A MOVED answer (the map changed meanwhile) is tried again with the map read again.
  if (!IsArray(r.get(), 1)) return false;
  const std::string kind = Text(r->element[0]);
  if (kind != "subscribe" && kind != "ssubscribe") return false;
  std::lock_guard lock(subMutex);
  sub = std::move(c);
  return true;
}

void RoomServer::Impl::Subscriber() {
  RedisCluster map(redisOptions);
  int retryMs = kFirstRetryMs;
  const int lastRetryMs = cluster() ? kLastClusterSubscribeRetryMs : kLastRetryMs;
  bool subscribed = true;  // by Start
  while (!stopping) {
    if (!subscribed) {
      if (!Subscribe(map)) {
        std::unique_lock lock(subMutex);
        subWake.wait_for(lock, std::chrono::milliseconds(retryMs), [this] { return stopping.load(); });
        retryMs = std::min(retryMs * 2, lastRetryMs);
        continue;
      }
      subscribed = true;
      retryMs = kFirstRetryMs;
      net::post(io, [this] {
        subUp = true;
        if (redisLost && storeUp) {
          redisLost = false;
          Log("Redis connection back");
        }
      });
      continue;
    }
    void* raw = nullptr;
    const int got = redisGetReply(sub.get(), &raw);
    RedisReply r(static_cast<redisReply*>(raw));
    // A lost connection, or the channel's slot gone from the node (sunsubscribe): subscribed again.
    const std::string kind = got == REDIS_OK && IsArray(r.get(), 3) ? Text(r->element[0]) : "";
    if (got != REDIS_OK || kind == "sunsubscribe" || kind == "unsubscribe") {
      if (stopping) return;
      subscribed = false;
      {
        std::lock_guard lock(subMutex);
        sub.reset();
      }
      net::post(io, [this] { OnSubscriptionLost(); });
      continue;
    }
    if (kind != "message" && kind != "smessage") continue;
    net::post(io, [this, payload = Text(r->element[2])] { OnRelay(payload); });
  }
}

// ---------------------------------------------------------------------------------------------

RoomServer::RoomServer(RoomServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
RoomServer::~RoomServer() { Stop(); }
bool RoomServer::Start(std::string* error) { return impl_->Start(error); }
void RoomServer::Stop() { impl_->Stop(true); }
void RoomServer::Abandon() { impl_->Stop(false); }
void RoomServer::DropConnections() { impl_->DropConnections(); }
uint16_t RoomServer::port() const { return impl_->boundPort; }
const std::string& RoomServer::serverId() const { return impl_->options.serverId; }
std::string RoomServer::RelayChannel(const std::string& serverId) { return ChannelOf(serverId); }
std::string RoomServer::RoomKey(const std::string& appId, const std::string& appName, const std::string& room) {
  return KeysOf(appId + "\n" + appName, room).room;
}
