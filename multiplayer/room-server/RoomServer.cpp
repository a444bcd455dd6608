#include "multiplayer/room-server/RoomServer.h"

#include <hiredis/hiredis.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <future>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "multiplayer/network/LobbyFilter.h"
#include "multiplayer/network/RoomSpace.h"
#include "multiplayer/network/RoomWire.h"

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

struct ReplyDeleter {
  void operator()(redisReply* r) const {
    if (r) freeReplyObject(r);
  }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;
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

// One command; every argument is sent as data (binary safe), never as script or command text.
Reply Command(redisContext* c, const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  std::vector<size_t> lens;
  for (const std::string& a : args) {
    argv.push_back(a.data());
    lens.push_back(a.size());
  }
  return Reply(static_cast<redisReply*>(redisCommandArgv(c, static_cast<int>(args.size()), argv.data(), lens.data())));
}

// A lost Redis connection is tried again after these waits, doubling from the first.
constexpr int kFirstRetryMs = 100;
constexpr int kLastRetryMs = 2000;
constexpr timeval kRedisConnectTimeout{1, 0};
// A command that gets no answer in this time counts as a lost connection.
constexpr timeval kRedisCommandTimeout{3, 0};

// The scripts are this server's own text; players' values reach them only as arguments.
// KEYS: room, members, lobby set, sequence. ARGV: name, lobby, type, visible, open, max, props,
// listed keys, member.
constexpr const char* kCreateScript = R"(
if redis.call('EXISTS', KEYS[1]) == 1 then return {-1} end
local created = redis.call('INCR', KEYS[4])
redis.call('HSET', KEYS[1], 'lobby', ARGV[2], 'ltype', ARGV[3], 'vis', ARGV[4], 'open', ARGV[5],
  'max', ARGV[6], 'props', ARGV[7], 'listed', ARGV[8], 'created', created, 'next', 2)
redis.call('HSET', KEYS[2], '1', ARGV[9])
if ARGV[3] ~= '2' then redis.call('SADD', KEYS[3], ARGV[1]) end
return {1, ARGV[7], redis.call('HGETALL', KEYS[2])}
)";
// KEYS: room, members. ARGV: member, whether the room must be visible.
constexpr const char* kJoinScript = R"(
if redis.call('EXISTS', KEYS[1]) == 0 then return {-1} end
local r = redis.call('HMGET', KEYS[1], 'open', 'max', 'vis')
local max = tonumber(r[2])
if max > 0 and redis.call('HLEN', KEYS[2]) >= max then return {-2} end
if r[1] ~= '1' or (ARGV[2] == '1' and r[3] ~= '1') then return {-3} end
local actor = redis.call('HINCRBY', KEYS[1], 'next', 1) - 1
redis.call('HSET', KEYS[2], tostring(actor), ARGV[1])
return {actor, redis.call('HGET', KEYS[1], 'props'), redis.call('HGETALL', KEYS[2])}
)";
// KEYS: room, members, lobby set. ARGV: actor, room name. Gives the members left.
constexpr const char* kLeaveScript = R"(
if redis.call('HDEL', KEYS[2], ARGV[1]) == 0 then return {} end
local members = redis.call('HGETALL', KEYS[2])
if #members == 0 then
  redis.call('DEL', KEYS[1], KEYS[2])
  redis.call('SREM', KEYS[3], ARGV[2])
end
return members
)";
// KEYS: room, members. ARGV: props.
constexpr const char* kPropsScript = R"(
if redis.call('EXISTS', KEYS[1]) == 0 then return 0 end
redis.call('HSET', KEYS[1], 'props', ARGV[1])
return 1
)";

// Keys of one namespace share one hash tag (one slot of a cluster); the namespace is written
// with its length so no two namespaces or names make the same key.
std::string Tag(const std::string& ns) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : ns) h = (h ^ c) * 1099511628211ull;
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return "rs:{" + std::string(buf) + "}:" + std::to_string(ns.size()) + ":" + ns;
}
std::string RoomKey(const std::string& ns, const std::string& room) { return Tag(ns) + ":room:" + room; }
std::string MembersKey(const std::string& ns, const std::string& room) { return Tag(ns) + ":members:" + room; }
std::string LobbyKey(const std::string& ns, const TypedLobby& lobby) {
  return Tag(ns) + ":lobby:" + std::to_string(static_cast<int>(lobby.type)) + ":" + lobby.name;
}
std::string SeqKey(const std::string& ns) { return Tag(ns) + ":seq"; }
std::string ChannelOf(const std::string& serverId) { return "rs:server:" + serverId; }

// A member's value: "<server id>\n<connection id>\n<presence key>".
struct Member {
  int actor = 0;
  std::string server;
  uint64_t connection = 0;
  std::string presence;
};
std::string MemberValue(const std::string& server, uint64_t connection, const std::string& presence) {
  return server + "\n" + std::to_string(connection) + "\n" + presence;
}
std::vector<Member> Members(const redisReply* list) {
  std::vector<Member> out;
  if (!list || list->type != REDIS_REPLY_ARRAY) return out;
  for (size_t i = 0; i + 1 < list->elements; i += 2) {
    Member m;
    m.actor = std::atoi(Text(list->element[i]).c_str());
    const std::string v = Text(list->element[i + 1]);
    const size_t a = v.find('\n');
    const size_t b = a == std::string::npos ? a : v.find('\n', a + 1);
    if (b == std::string::npos) continue;
    m.server = v.substr(0, a);
    m.connection = std::strtoull(v.substr(a + 1, b - a - 1).c_str(), nullptr, 10);
    m.presence = v.substr(b + 1);
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace

class RoomServer::Impl {
 public:
  class Session;

  explicit Impl(RoomServerOptions o) : options(std::move(o)), acceptor(io) {
    if (options.serverId.empty()) {
      std::random_device rd;
      options.serverId = std::to_string(rd()) + "-" + std::to_string(rd());
    }
  }

  bool Start(std::string* error);
  void Stop(bool leaveRooms);
  void DropConnections();

  // Redis: the command connection belongs to the io thread, the relay subscription to its own.
  bool ready() const { return redisUp && subUp; }
  bool ConnectRedis();
  bool LoadScripts();
  // A command failed on the connection: every player is dropped and Redis is tried again.
  void RedisFailed();
  void OnRedisLost();
  void ScheduleRedisRetry();
  void RetryRedis();
  // The rooms of the players dropped while Redis was away are left once it is back.
  void FinishPendingLeaves();
  // Closes a player's connection; its room is left as for a lost connection.
  void Drop(const std::shared_ptr<Session>& s, const std::string& why);
  void Log(const std::string& line) const;

  // Main of the io thread's work.
  void Accept();
  void OnFrame(const std::shared_ptr<Session>& s, std::span<const uint8_t> frame);
  void Closed(const std::shared_ptr<Session>& s);
  void Deliver(const Member& to, const RoomReport& report);
  void SendTo(uint64_t connection, std::vector<uint8_t> frame);
  void Presence();
  void Sweep();
  void LeaveRoom(Session& s, bool tellSelf);
  void Entered(Session& s, const redisReply* result, RoomReport::Kind kind, const TypedLobby& lobby);
  Reply Script(const std::string& sha, const std::vector<std::string>& keys, const std::vector<std::string>& args);
  // One command on the main Redis connection, after the replies of the publishes sent before it.
  Reply Ask(const std::vector<std::string>& args);
  // Commands sent as one pipeline; their replies in order (fewer when the connection failed).
  std::vector<Reply> AskAll(const std::vector<std::vector<std::string>>& commands);
  // A relay publish, pipelined: sent at once, its reply read later.
  void Publish(const std::string& channel, const std::string& payload);
  void DrainPublishes();
  void Subscriber();

  RoomServerOptions options;
  // The draws of the added latency's jitter (a fixed seed: a test's run is repeatable).
  std::mt19937 jitterRandom{20240611u};
  net::io_context io;
  tcp::acceptor acceptor;
  std::thread ioThread;
  std::thread subThread;
  Context redis;
  Context sub;
  std::string createSha, joinSha, leaveSha, propsSha;
  bool redisUp = false;
  std::atomic<bool> subUp{false};
  std::mutex subMutex;  // the subscription context, shut by Stop from another thread
  std::condition_variable subWake;
  std::unique_ptr<net::steady_timer> redisTimer;
  bool redisRetrying = false;
  bool redisLost = false;  // told once, until it is back
  int redisRetryMs = kFirstRetryMs;
  struct PendingLeave {
    std::string ns;
    std::string room;
    TypedLobby lobby;
    int actor = 0;
  };
  std::vector<PendingLeave> pendingLeaves;
  std::vector<std::string> pendingPresence;
  std::map<uint64_t, std::shared_ptr<Session>> sessions;
  uint64_t nextConnection = 1;
  uint64_t unreliableCount = 0;
  int pendingPublishes = 0;
  std::optional<std::pair<Member, RoomReport>> heldBack;
  std::unique_ptr<net::steady_timer> presenceTimer;
  std::atomic<bool> stopping{false};
  uint16_t boundPort = 0;
  bool started = false;
};

class RoomServer::Impl::Session : public std::enable_shared_from_this<Session> {
 public:
  Session(Impl& server, tcp::socket socket, uint64_t id) : server_(server), ws(std::move(socket)), id(id) {}

  void Run() {
    ws.binary(true);
    ws.read_message_max(RoomWire::kMaxContent + 64 * 1024);
    // The handshake must finish in time; an open connection is pinged halfway through the idle
    // time and closed when nothing at all has come from it by the end.
    websocket::stream_base::timeout timeouts;
    timeouts.handshake_timeout = std::chrono::milliseconds(server_.options.handshakeTimeoutMs);
    timeouts.idle_timeout = std::chrono::milliseconds(server_.options.idleTimeoutMs);
    timeouts.keep_alive_pings = true;
    ws.set_option(timeouts);
    ws.async_accept([self = shared_from_this()](beast::error_code ec) {
      if (ec) return self->server_.Closed(self);
      self->Read();
    });
  }
  void Read() {
    ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, size_t) {
      if (ec) return self->server_.Closed(self);
      const auto data = self->buffer.cdata();
      std::vector<uint8_t> frame(static_cast<const uint8_t*>(data.data()),
                                 static_cast<const uint8_t*>(data.data()) + data.size());
      self->buffer.consume(self->buffer.size());
      self->server_.OnFrame(self, frame);
      if (!self->closed) self->Read();
    });
  }
  void Send(std::vector<uint8_t> frame) {
    if (closed) return;
    queuedBytes += frame.size();
    outbox.push_back(std::move(frame));
    if (queuedBytes > server_.options.maxQueuedBytes) {
      server_.Drop(shared_from_this(),
                   "its send queue passed " + std::to_string(server_.options.maxQueuedBytes) + " bytes");
      return;
    }
    if (!writing) Write();
  }
  void Write() {
    writing = true;
    ws.async_write(net::buffer(outbox.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
      self->queuedBytes -= self->outbox.front().size();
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
    ws.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
    ws.next_layer().close(ignored);
  }

  Impl& server_;
  websocket::stream<tcp::socket> ws;
  uint64_t id;
  beast::flat_buffer buffer;
  std::deque<std::vector<uint8_t>> outbox;
  size_t queuedBytes = 0;
  bool writing = false;
  bool closed = false;

  // The player.
  bool connected = false;
  std::string ns;
  bool autoJoinLobby = false;
  std::string room;
  int actor = 0;
  TypedLobby roomLobby;
  std::string presenceKey;
  // The room's members as last read; forgotten when a player enters or leaves the room, so an
  // event costs no Redis round trip while the room stays as it is.
  std::vector<Member> members;
  bool membersKnown = false;
  // When the last delayed report to this player is due: a later one is never due before it.
  std::chrono::steady_clock::time_point lastReportDue{};
};

bool RoomServer::Impl::Start(std::string* error) {
  const auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // The Redis connections write to plain sockets: a Redis gone away must not end the process.
  std::signal(SIGPIPE, SIG_IGN);
  if (!ConnectRedis())
    return fail("Cannot connect to Redis at " + options.redisHost + ":" + std::to_string(options.redisPort) +
                " or load the room scripts");
  {
    Context c(redisConnectWithTimeout(options.redisHost.c_str(), options.redisPort, kRedisConnectTimeout));
    if (!c || c->err) return fail("Cannot connect to Redis for the relay");
    Reply subscribed = Command(c.get(), {"SUBSCRIBE", ChannelOf(options.serverId)});
    if (!subscribed) return fail("Cannot subscribe to the relay channel");
    sub = std::move(c);
    subUp = true;
  }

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
  redisTimer = std::make_unique<net::steady_timer>(io);
  Presence();
  subThread = std::thread([this] { Subscriber(); });
  ioThread = std::thread([this] { io.run(); });
  started = true;
  return true;
}

void RoomServer::Impl::Log(const std::string& line) const {
  // One write, so that lines of two servers in one process do not mix.
  std::cerr << ("Room server " + options.serverId + ": " + line + "\n") << std::flush;
}

bool RoomServer::Impl::ConnectRedis() {
  Context c(redisConnectWithTimeout(options.redisHost.c_str(), options.redisPort, kRedisConnectTimeout));
  if (!c || c->err) return false;
  redisSetTimeout(c.get(), kRedisCommandTimeout);
  redis = std::move(c);
  pendingPublishes = 0;
  if (!LoadScripts()) {
    redis.reset();
    return false;
  }
  redisUp = true;
  return true;
}

bool RoomServer::Impl::LoadScripts() {
  for (auto [script, sha] : {std::pair{kCreateScript, &createSha}, std::pair{kJoinScript, &joinSha},
                             std::pair{kLeaveScript, &leaveSha}, std::pair{kPropsScript, &propsSha}}) {
    Reply r = Command(redis.get(), {"SCRIPT", "LOAD", script});
    *sha = Text(r.get());
    if (sha->empty()) return false;
  }
  return true;
}

void RoomServer::Impl::RedisFailed() {
  if (!redisUp) return;
  redisUp = false;
  // Deferred: the failing command may be in the middle of a player's request.
  net::post(io, [this] { OnRedisLost(); });
}

void RoomServer::Impl::OnRedisLost() {
  if (stopping) return;
  redisUp = false;
  redis.reset();
  std::vector<std::shared_ptr<Session>> all;
  for (auto& [id, s] : sessions) all.push_back(s);
  sessions.clear();
  for (const auto& s : all) {
    if (s->connected) {
      if (!s->room.empty()) pendingLeaves.push_back({s->ns, s->room, s->roomLobby, s->actor});
      pendingPresence.push_back(s->presenceKey);
    }
    s->closed = true;
    s->Close();
  }
  if (!redisLost) {
    redisLost = true;
    Log("Redis connection lost; " + std::to_string(all.size()) + " connections dropped; trying again");
  }
  ScheduleRedisRetry();
}

void RoomServer::Impl::ScheduleRedisRetry() {
  if (redisRetrying || stopping) return;
  redisRetrying = true;
  redisTimer->expires_after(std::chrono::milliseconds(redisRetryMs));
  redisTimer->async_wait([this](beast::error_code ec) {
    redisRetrying = false;
    if (!ec) RetryRedis();
  });
}

void RoomServer::Impl::RetryRedis() {
  if (stopping || !redisLost) return;
  if (!redisUp && !ConnectRedis()) {
    redisRetryMs = std::min(redisRetryMs * 2, kLastRetryMs);
    ScheduleRedisRetry();
    return;
  }
  // The subscription comes back on its own thread, which asks again when it has.
  if (!subUp) {
    ScheduleRedisRetry();
    return;
  }
  redisLost = false;
  redisRetryMs = kFirstRetryMs;
  Log("Redis connection back");
  FinishPendingLeaves();
}

void RoomServer::Impl::FinishPendingLeaves() {
  // A Redis that kept its data still lists the dropped players: they leave, and the others hear it.
  for (const PendingLeave& p : std::exchange(pendingLeaves, {})) {
    Reply left = Script(leaveSha, {RoomKey(p.ns, p.room), MembersKey(p.ns, p.room), LobbyKey(p.ns, p.lobby)},
                        {std::to_string(p.actor), p.room});
    RoomReport report = RoomReport::Of(RoomReport::Kind::PlayerLeft);
    report.room = p.room;
    report.actor = p.actor;
    for (const Member& m : Members(left.get())) Deliver(m, report);
  }
  for (const std::string& key : std::exchange(pendingPresence, {})) Ask({"DEL", key});
}

void RoomServer::Impl::Drop(const std::shared_ptr<Session>& s, const std::string& why) {
  if (s->closed) return;
  Log("dropped connection " + std::to_string(s->id) + ": " + why);
  s->closed = true;
  s->Close();
  net::post(io, [this, s] { Closed(s); });
}

void RoomServer::Impl::Subscriber() {
  int retryMs = kFirstRetryMs;
  while (!stopping) {
    if (!subUp) {
      Context c(redisConnectWithTimeout(options.redisHost.c_str(), options.redisPort, kRedisConnectTimeout));
      const bool ok = c && !c->err && Command(c.get(), {"SUBSCRIBE", ChannelOf(options.serverId)});
      if (!ok) {
        std::unique_lock lock(subMutex);
        subWake.wait_for(lock, std::chrono::milliseconds(retryMs), [this] { return stopping.load(); });
        retryMs = std::min(retryMs * 2, kLastRetryMs);
        continue;
      }
      {
        std::lock_guard lock(subMutex);
        sub = std::move(c);
      }
      subUp = true;
      retryMs = kFirstRetryMs;
      net::post(io, [this] { RetryRedis(); });
      continue;
    }
    void* raw = nullptr;
    if (redisGetReply(sub.get(), &raw) != REDIS_OK) {
      if (stopping) return;
      subUp = false;
      {
        std::lock_guard lock(subMutex);
        sub.reset();
      }
      net::post(io, [this] { OnRedisLost(); });
      continue;
    }
    Reply r(static_cast<redisReply*>(raw));
    if (!r || r->type != REDIS_REPLY_ARRAY || r->elements != 3 || Text(r->element[0]) != "message") continue;
    const std::string payload = Text(r->element[2]);
    if (payload.size() < 8) continue;
    uint64_t connection = 0;
    for (int k = 0; k < 8; ++k) connection |= static_cast<uint64_t>(static_cast<uint8_t>(payload[k])) << (8 * k);
    std::vector<uint8_t> frame(payload.begin() + 8, payload.end());
    net::post(io, [this, connection, frame = std::move(frame)]() mutable { SendTo(connection, std::move(frame)); });
  }
}

void RoomServer::Impl::Stop(bool leaveRooms) {
  if (!started) return;
  started = false;
  std::promise<void> done;
  net::post(io, [&] {
    beast::error_code ignored;
    acceptor.close(ignored);
    presenceTimer->cancel();
    redisTimer->cancel();
    for (auto& [id, s] : sessions) {
      if (leaveRooms && s->connected) {
        LeaveRoom(*s, false);
        Ask({"DEL", s->presenceKey});
      }
      s->Close();
    }
    sessions.clear();
    stopping = true;
    done.set_value();
  });
  done.get_future().wait();
  {
    std::lock_guard lock(subMutex);
    if (sub) ::shutdown(sub->fd, SHUT_RDWR);
  }
  subWake.notify_all();
  subThread.join();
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

void RoomServer::Impl::Accept() {
  acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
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
  if (!s->connected) return;
  if (!redisUp) {
    if (!s->room.empty()) pendingLeaves.push_back({s->ns, s->room, s->roomLobby, s->actor});
    pendingPresence.push_back(s->presenceKey);
    return;
  }
  LeaveRoom(*s, false);
  Ask({"DEL", s->presenceKey});
}

Reply RoomServer::Impl::Script(const std::string& sha, const std::vector<std::string>& keys,
                               const std::vector<std::string>& args) {
  const auto run = [&](const std::string& digest) {
    std::vector<std::string> cmd{"EVALSHA", digest, std::to_string(keys.size())};
    cmd.insert(cmd.end(), keys.begin(), keys.end());
    cmd.insert(cmd.end(), args.begin(), args.end());
    return Ask(cmd);
  };
  Reply r = run(sha);
  // A Redis that lost its scripts (flushed, or another one behind the address) gets them again.
  if (r && r->type == REDIS_REPLY_ERROR && std::string_view(r->str, r->len).starts_with("NOSCRIPT")) {
    const std::string* digests[] = {&createSha, &joinSha, &leaveSha, &propsSha};
    size_t which = 0;
    while (which < 4 && *digests[which] != sha) ++which;
    if (which == 4 || !LoadScripts()) return r;
    r = run(*digests[which]);
  }
  return r;
}

void RoomServer::Impl::SendTo(uint64_t connection, std::vector<uint8_t> frame) {
  const auto it = sessions.find(connection);
  if (it == sessions.end()) return;
  if (frame.size() >= 2 && frame[0] == static_cast<uint8_t>(RoomWire::Frame::Report) &&
      (frame[1] == static_cast<uint8_t>(RoomReport::Kind::PlayerEntered) ||
       frame[1] == static_cast<uint8_t>(RoomReport::Kind::PlayerLeft))) {
    it->second->membersKnown = false;
  }
  if (options.addedLatencyMs > 0) {
    int delayMs = options.addedLatencyMs;
    if (options.latencyJitterMs > 0) {
      delayMs += std::uniform_int_distribution<int>(-options.latencyJitterMs, options.latencyJitterMs)(jitterRandom);
    }
    Session& session = *it->second;
    const auto due = std::max(std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(delayMs, 0)),
                              session.lastReportDue + std::chrono::microseconds(1));
    session.lastReportDue = due;
    auto timer = std::make_shared<net::steady_timer>(io, due);
    timer->async_wait([this, timer, connection, frame = std::move(frame)](beast::error_code ec) mutable {
      if (ec) return;
      const auto found = sessions.find(connection);
      if (found != sessions.end()) found->second->Send(std::move(frame));
    });
    return;
  }
  it->second->Send(std::move(frame));
}

Reply RoomServer::Impl::Ask(const std::vector<std::string>& args) {
  if (!redisUp) return {};
  DrainPublishes();
  if (!redisUp) return {};
  Reply r = Command(redis.get(), args);
  if (!r) RedisFailed();
  return r;
}

std::vector<Reply> RoomServer::Impl::AskAll(const std::vector<std::vector<std::string>>& commands) {
  std::vector<Reply> replies;
  if (!redisUp) return replies;
  DrainPublishes();
  if (!redisUp) return replies;
  size_t sent = 0;
  for (const std::vector<std::string>& args : commands) {
    std::vector<const char*> argv;
    std::vector<size_t> lens;
    for (const std::string& a : args) {
      argv.push_back(a.data());
      lens.push_back(a.size());
    }
    if (redisAppendCommandArgv(redis.get(), static_cast<int>(args.size()), argv.data(), lens.data()) != REDIS_OK) break;
    ++sent;
  }
  replies.reserve(sent);
  for (size_t k = 0; k < sent; ++k) {
    void* reply = nullptr;
    if (redisGetReply(redis.get(), &reply) != REDIS_OK) {
      RedisFailed();
      break;
    }
    replies.emplace_back(static_cast<redisReply*>(reply));
  }
  return replies;
}

void RoomServer::Impl::Publish(const std::string& channel, const std::string& payload) {
  if (!redisUp) return;
  // Bounded: a long run of publishes waits for its replies now and then.
  if (pendingPublishes >= 1024) DrainPublishes();
  if (!redisUp) return;
  const char* argv[] = {"PUBLISH", channel.data(), payload.data()};
  const size_t lens[] = {7, channel.size(), payload.size()};
  if (redisAppendCommandArgv(redis.get(), 3, argv, lens) != REDIS_OK) return RedisFailed();
  ++pendingPublishes;
  int done = 0;
  while (!done) {
    if (redisBufferWrite(redis.get(), &done) != REDIS_OK) return RedisFailed();
  }
}

void RoomServer::Impl::DrainPublishes() {
  for (; pendingPublishes > 0; --pendingPublishes) {
    void* reply = nullptr;
    if (redisGetReply(redis.get(), &reply) != REDIS_OK) {
      pendingPublishes = 0;
      RedisFailed();
      return;
    }
    freeReplyObject(reply);
  }
}

void RoomServer::Impl::Deliver(const Member& to, const RoomReport& report) {
  std::vector<uint8_t> frame = RoomWire::EncodeReport(report);
  if (to.server == options.serverId) {
    SendTo(to.connection, std::move(frame));
    return;
  }
  std::string payload(8, '\0');
  for (int k = 0; k < 8; ++k) payload[k] = static_cast<char>(to.connection >> (8 * k));
  payload.append(frame.begin(), frame.end());
  Publish(ChannelOf(to.server), payload);
}

void RoomServer::Impl::Entered(Session& s, const redisReply* r, RoomReport::Kind kind, const TypedLobby& lobby) {
  RoomReport report = RoomReport::Of(kind);
  report.room = s.room;
  report.actor = s.actor;
  if (auto props =
          RoomWire::DecodeProperties({reinterpret_cast<const uint8_t*>(r->element[1]->str), r->element[1]->len})) {
    report.properties = std::move(*props);
  }
  s.roomLobby = lobby;
  const std::vector<Member> members = Members(r->element[2]);
  for (const Member& m : members) {
    if (m.actor != s.actor) report.others.push_back(m.actor);
  }
  s.members = members;
  s.membersKnown = true;
  s.Send(RoomWire::EncodeReport(report));
  RoomReport entered = RoomReport::Of(RoomReport::Kind::PlayerEntered);
  entered.room = s.room;
  entered.actor = s.actor;
  for (const Member& m : members) {
    if (m.actor != s.actor) Deliver(m, entered);
  }
}

void RoomServer::Impl::LeaveRoom(Session& s, bool tellSelf) {
  if (s.room.empty()) return;
  Reply left = Script(leaveSha, {RoomKey(s.ns, s.room), MembersKey(s.ns, s.room), LobbyKey(s.ns, s.roomLobby)},
                      {std::to_string(s.actor), s.room});
  RoomReport report = RoomReport::Of(RoomReport::Kind::PlayerLeft);
  report.room = s.room;
  report.actor = s.actor;
  for (const Member& m : Members(left.get())) Deliver(m, report);
  s.room.clear();
  s.actor = 0;
  s.members.clear();
  s.membersKnown = false;
  if (tellSelf) {
    s.Send(RoomWire::EncodeReport(RoomReport::Of(RoomReport::Kind::LeftRoom)));
    if (s.autoJoinLobby) s.Send(RoomWire::EncodeReport(RoomReport::Of(RoomReport::Kind::JoinedLobby)));
  }
}

void RoomServer::Impl::OnFrame(const std::shared_ptr<Session>& sp, std::span<const uint8_t> frame) {
  Session& s = *sp;
  const std::optional<RoomRequest> parsed = RoomWire::DecodeRequest(frame);
  if (!parsed) {
    // A client that does not speak the protocol is dropped.
    s.Close();
    Closed(sp);
    return;
  }
  const RoomRequest& q = *parsed;
  const auto reply = [&](RoomReport::Kind kind, RoomError error) {
    s.Send(RoomWire::EncodeReport(RoomReport::Of(kind, error)));
  };
  using Op = RoomRequest::Op;
  if (q.op == Op::Ping) {
    s.Send(RoomWire::EncodePong(q.stamp));
    return;
  }
  if (q.op == Op::Connect) {
    if (s.connected) return;
    // Without Redis no room can be made: the client is told at once and may try again.
    if (!ready()) return reply(RoomReport::Kind::FailedToConnect, RoomError::ServerError);
    if (options.maxUsers > 0) {
      int users = 0;
      for (auto& [id, other] : sessions) users += other->connected ? 1 : 0;
      if (users >= options.maxUsers) {
        reply(RoomReport::Kind::MaxCcuReached, RoomError::MaxUsersReached);
        return;
      }
    }
    s.connected = true;
    s.ns = q.appId + "\n" + q.appName;
    s.autoJoinLobby = q.reliable;
    s.presenceKey = "rs:presence:" + options.serverId + ":" + std::to_string(s.id);
    Ask({"SET", s.presenceKey, "1", "PX", std::to_string(options.presenceTtlMs)});
    reply(RoomReport::Kind::ConnectedToMaster, RoomError::None);
    if (s.autoJoinLobby) reply(RoomReport::Kind::JoinedLobby, RoomError::None);
    return;
  }
  if (!s.connected) return;
  const std::string member = MemberValue(options.serverId, s.id, s.presenceKey);
  switch (q.op) {
    case Op::JoinLobby: reply(RoomReport::Kind::JoinedLobby, RoomError::None); break;
    case Op::CreateRoom:
    case Op::JoinOrCreateRoom: {
      if (!s.room.empty()) return reply(RoomReport::Kind::CreateRoomFailed, RoomError::NotReady);
      std::string name = q.name;
      if (name.empty()) {
        Reply n = Ask({"INCR", SeqKey(s.ns)});
        name = options.serverId + "-" + std::to_string(n ? n->integer : 0);
      }
      std::string listed;
      for (const std::string& k : q.options.propertiesListedInLobby) listed += k + "\n";
      const std::vector<uint8_t> props = RoomWire::EncodeProperties(q.options.customProperties);
      const std::vector<std::string> keys{RoomKey(s.ns, name), MembersKey(s.ns, name), LobbyKey(s.ns, q.lobby),
                                          SeqKey(s.ns)};
      Reply r =
          Script(createSha, keys,
                 {name, q.lobby.name, std::to_string(static_cast<int>(q.lobby.type)), q.options.isVisible ? "1" : "0",
                  q.options.isOpen ? "1" : "0", std::to_string(std::max(0, q.options.maxPlayers)),
                  std::string(props.begin(), props.end()), listed, member});
      if (!r || r->type != REDIS_REPLY_ARRAY || r->elements == 0) {
        return reply(RoomReport::Kind::CreateRoomFailed, RoomError::ServerError);
      }
      if (r->element[0]->integer < 0) {
        if (q.op == Op::CreateRoom) return reply(RoomReport::Kind::CreateRoomFailed, RoomError::RoomExists);
        Reply j = Script(joinSha, {RoomKey(s.ns, name), MembersKey(s.ns, name)}, {member, "0"});
        if (!j || j->type != REDIS_REPLY_ARRAY || j->element[0]->integer < 0) {
          const long long code = j && j->type == REDIS_REPLY_ARRAY ? j->element[0]->integer : 0;
          return reply(RoomReport::Kind::JoinRoomFailed, code == -2 ? RoomError::RoomFull : RoomError::RoomClosed);
        }
        s.room = name;
        s.actor = static_cast<int>(j->element[0]->integer);
        Reply lobby = Ask({"HMGET", RoomKey(s.ns, name), "lobby", "ltype"});
        TypedLobby l;
        if (lobby && lobby->type == REDIS_REPLY_ARRAY && lobby->elements == 2) {
          l.name = Text(lobby->element[0]);
          l.type = static_cast<LobbyType>(std::atoi(Text(lobby->element[1]).c_str()));
        }
        return Entered(s, j.get(), RoomReport::Kind::JoinedRoom, l);
      }
      s.room = name;
      s.actor = 1;
      Entered(s, r.get(), RoomReport::Kind::CreatedRoom, q.lobby);
      break;
    }
    case Op::JoinRoom:
    case Op::JoinRandomRoom: {
      const bool random = q.op == Op::JoinRandomRoom;
      const RoomReport::Kind failed = random ? RoomReport::Kind::JoinRandomFailed : RoomReport::Kind::JoinRoomFailed;
      if (!s.room.empty()) return reply(failed, RoomError::NotReady);
      std::vector<std::string> candidates;
      if (random) {
        std::optional<LobbyFilter> filter;
        if (!q.filter.empty()) {
          LobbyFilter::Parsed p = LobbyFilter::Parse(q.filter);
          if (!p.filter) return reply(failed, RoomError::BadFilter);
          filter = std::move(p.filter);
        }
        Reply names = Ask({"SMEMBERS", LobbyKey(s.ns, q.lobby)});
        std::vector<RoomRecord> rooms;
        const RandomJoinRequest request{q.lobby, q.expected, q.expectedMaxPlayers, q.mode, q.filter};
        for (size_t i = 0; names && names->type == REDIS_REPLY_ARRAY && i < names->elements; ++i) {
          RoomRecord room;
          room.name = Text(names->element[i]);
          Reply f = Ask({"HMGET", RoomKey(s.ns, room.name), "lobby", "ltype", "vis", "open", "max", "props", "listed",
                         "created"});
          Reply count = Ask({"HLEN", MembersKey(s.ns, room.name)});
          if (!f || f->type != REDIS_REPLY_ARRAY || f->elements != 8 || f->element[0]->type == REDIS_REPLY_NIL)
            continue;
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
          room.actors.resize(count ? static_cast<size_t>(count->integer) : 0);
          if (RoomRules::AcceptsRandomJoin(room, request, filter ? &*filter : nullptr))
            rooms.push_back(std::move(room));
        }
        std::sort(rooms.begin(), rooms.end(),
                  [&](const RoomRecord& a, const RoomRecord& b) { return RoomRules::Prefers(a, b, q.mode); });
        for (const RoomRecord& room : rooms) candidates.push_back(room.name);
        if (candidates.empty()) return reply(failed, RoomError::NoMatchFound);
      } else {
        candidates.push_back(q.name);
      }
      RoomError last = RoomError::NoMatchFound;
      for (const std::string& name : candidates) {
        Reply j = Script(joinSha, {RoomKey(s.ns, name), MembersKey(s.ns, name)}, {member, random ? "1" : "0"});
        if (!j || j->type != REDIS_REPLY_ARRAY || j->elements == 0) {
          last = RoomError::ServerError;
          continue;
        }
        const long long code = j->element[0]->integer;
        if (code < 0) {
          last = random ? RoomError::NoMatchFound
                        : (code == -1   ? RoomError::RoomMissing
                           : code == -2 ? RoomError::RoomFull
                                        : RoomError::RoomClosed);
          continue;
        }
        s.room = name;
        s.actor = static_cast<int>(code);
        Reply lobby = Ask({"HMGET", RoomKey(s.ns, name), "lobby", "ltype"});
        TypedLobby l;
        if (lobby && lobby->type == REDIS_REPLY_ARRAY && lobby->elements == 2) {
          l.name = Text(lobby->element[0]);
          l.type = static_cast<LobbyType>(std::atoi(Text(lobby->element[1]).c_str()));
        }
        return Entered(s, j.get(), RoomReport::Kind::JoinedRoom, l);
      }
      reply(failed, last);
      break;
    }
    case Op::LeaveRoom: LeaveRoom(s, true); break;
    case Op::SetRoomProperties: {
      if (s.room.empty()) return;
      Reply current = Ask({"HGET", RoomKey(s.ns, s.room), "props"});
      const std::string bytes = Text(current.get());
      RoomProperties props = RoomWire::DecodeProperties({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()})
                                 .value_or(RoomProperties{});
      for (const auto& [k, v] : q.expected) props[k] = v;
      const std::vector<uint8_t> encoded = RoomWire::EncodeProperties(props);
      Script(propsSha, {RoomKey(s.ns, s.room), MembersKey(s.ns, s.room)},
             {std::string(encoded.begin(), encoded.end())});
      RoomReport changed = RoomReport::Of(RoomReport::Kind::PropertiesChanged);
      changed.room = s.room;
      changed.properties = q.expected;
      Reply all = Ask({"HGETALL", MembersKey(s.ns, s.room)});
      for (const Member& m : Members(all.get())) Deliver(m, changed);
      break;
    }
    case Op::RaiseEvent: {
      if (s.room.empty()) return;
      RoomReport event = RoomReport::Of(RoomReport::Kind::Event);
      event.room = s.room;
      event.actor = s.actor;
      event.code = q.code;
      event.content = q.content;
      if (!s.membersKnown) {
        Reply all = Ask({"HGETALL", MembersKey(s.ns, s.room)});
        s.members = Members(all.get());
        s.membersKnown = true;
      }
      std::vector<Member> others;
      for (const Member& m : s.members) {
        if (m.actor != s.actor) others.push_back(m);
      }
      if (!q.reliable) {
        ++unreliableCount;
        if (options.dropEveryNthUnreliable > 0 && unreliableCount % options.dropEveryNthUnreliable == 0) return;
        if (options.reorderUnreliable && others.size() == 1) {
          if (!heldBack) {
            heldBack.emplace(others.front(), std::move(event));
            return;
          }
          Deliver(others.front(), event);
          Deliver(heldBack->first, heldBack->second);
          heldBack.reset();
          return;
        }
      }
      for (const Member& m : others) Deliver(m, event);
      break;
    }
    case Op::Connect:
    case Op::Ping: break;
  }
}

void RoomServer::Impl::Presence() {
  if (ready()) Sweep();
  presenceTimer->expires_after(std::chrono::milliseconds(options.presenceRefreshMs));
  presenceTimer->async_wait([this](beast::error_code ec) {
    if (!ec) Presence();
  });
}

void RoomServer::Impl::Sweep() {
  // Refresh this server's players, then take out of their rooms the players whose presence went.
  // Each step is one pipeline, so a server of many players stalls its events for one round trip
  // a step, not one per player. A refresh only renews a key still there: a player whose key
  // lapsed (this server stalled past the expiry) may already be out of its room, so it is dropped,
  // as is a player its room no longer lists.
  std::vector<std::shared_ptr<Session>> live;
  std::vector<std::vector<std::string>> refresh;
  for (auto& [id, s] : sessions) {
    if (!s->connected) continue;
    live.push_back(s);
    refresh.push_back({"SET", s->presenceKey, "1", "PX", std::to_string(options.presenceTtlMs), "XX"});
  }
  const std::vector<Reply> refreshed = AskAll(refresh);
  if (!redisUp) return;
  std::set<std::pair<std::string, std::string>> roomSet;
  std::map<std::pair<std::string, std::string>, TypedLobby> lobbies;
  std::vector<std::shared_ptr<Session>> inRooms;
  for (size_t k = 0; k < live.size(); ++k) {
    const std::shared_ptr<Session>& s = live[k];
    if (k < refreshed.size() && refreshed[k] && refreshed[k]->type == REDIS_REPLY_NIL) {
      Drop(s, "its presence lapsed");
      continue;
    }
    if (s->room.empty()) continue;
    roomSet.insert({s->ns, s->room});
    lobbies[{s->ns, s->room}] = s->roomLobby;
    inRooms.push_back(s);
  }
  const std::vector<std::pair<std::string, std::string>> rooms(roomSet.begin(), roomSet.end());
  std::vector<std::vector<std::string>> memberQueries;
  for (const auto& [ns, room] : rooms) memberQueries.push_back({"HGETALL", MembersKey(ns, room)});
  const std::vector<Reply> memberLists = AskAll(memberQueries);
  if (!redisUp || memberLists.size() != rooms.size()) return;
  std::vector<std::vector<Member>> members;
  for (const Reply& list : memberLists) members.push_back(Members(list.get()));
  for (const std::shared_ptr<Session>& s : inRooms) {
    const size_t k =
        static_cast<size_t>(std::lower_bound(rooms.begin(), rooms.end(), std::pair{s->ns, s->room}) - rooms.begin());
    const std::vector<Member>& list = members[k];
    const bool listed = std::any_of(list.begin(), list.end(), [&](const Member& m) {
      return m.actor == s->actor && m.server == options.serverId && m.connection == s->id;
    });
    if (!listed) Drop(s, "its room no longer lists it");
  }
  std::vector<std::pair<size_t, Member>> remote;
  std::vector<std::vector<std::string>> presenceQueries;
  for (size_t k = 0; k < rooms.size(); ++k) {
    for (const Member& m : members[k]) {
      if (m.server == options.serverId) continue;
      presenceQueries.push_back({"EXISTS", m.presence});
      remote.emplace_back(k, m);
    }
  }
  const std::vector<Reply> present = AskAll(presenceQueries);
  if (!redisUp) return;
  for (size_t k = 0; k < remote.size() && k < present.size(); ++k) {
    if (present[k] && present[k]->integer == 1) continue;
    const auto& [ns, room] = rooms[remote[k].first];
    const Member& m = remote[k].second;
    Reply left = Script(leaveSha, {RoomKey(ns, room), MembersKey(ns, room), LobbyKey(ns, lobbies[{ns, room}])},
                        {std::to_string(m.actor), room});
    RoomReport report = RoomReport::Of(RoomReport::Kind::PlayerLeft);
    report.room = room;
    report.actor = m.actor;
    for (const Member& other : Members(left.get())) Deliver(other, report);
  }
}

RoomServer::RoomServer(RoomServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
RoomServer::~RoomServer() { Stop(); }
bool RoomServer::Start(std::string* error) { return impl_->Start(error); }
void RoomServer::Stop() { impl_->Stop(true); }
void RoomServer::Abandon() { impl_->Stop(false); }
void RoomServer::DropConnections() { impl_->DropConnections(); }
uint16_t RoomServer::port() const { return impl_->boundPort; }
const std::string& RoomServer::serverId() const { return impl_->options.serverId; }
