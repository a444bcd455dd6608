/*
 * Routes Redis commands to the node that owns a key's slot and repairs its slot map as masters
 * move or fail. slotNode_ holds indexes into nodes_, which only grows until Close, so indexes and
 * Node references last until then. Commands go through Open, which connects, and Drain, which
 * reads owed publish replies first, because replies on a connection come in request order. A
 * broken connection or failed connect ends in Fail, which marks slots lost and sets the back-off;
 * Refresh, ReadMap and redirects then update the map. State is shared without locks, and most
 * calls may block their thread.
 */
#include "multiplayer/room-server/RedisCluster.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <thread>

namespace {

struct ContextDeleter {
  void operator()(redisContext* c) const {
    if (c) redisFree(c);
  }
};

constexpr int kFirstBackoffMs = 100;
constexpr int kLastBackoffMs = 2000;
constexpr auto kRefreshEvery = std::chrono::milliseconds(100);
// Redirections followed for one command before its last answer stands.
constexpr int kMaxHops = 6;
// Publish replies left unread on a node before they are read with waiting.
constexpr int kMaxPendingPublishes = 4096;

// Row n is the CRC of the single byte n, worked out bit by bit at compile time. For n = 1, 0x0100
// shifts seven times to 0x8000, then the eighth step shifts that bit out and leaves 0x1021.
constexpr std::array<uint16_t, 256> Crc16Table() {
  std::array<uint16_t, 256> table{};
  for (int n = 0; n < 256; ++n) {
    uint16_t crc = static_cast<uint16_t>(n << 8);
    for (int bit = 0; bit < 8; ++bit) crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    table[n] = crc;
  }
  return table;
}
constexpr std::array<uint16_t, 256> kCrc16 = Crc16Table();

// Takes a byte at a time: the high byte of the running value, xored with the next input byte,
// picks the table row. The bytes must be read as unsigned, or those above 0x7f would be
// sign-extended. "123456789" gives 0x31C3.
uint16_t Crc16(std::string_view bytes) {
  uint16_t crc = 0;
  for (unsigned char c : bytes) crc = static_cast<uint16_t>((crc << 8) ^ kCrc16[((crc >> 8) ^ c) & 0xff]);
  return crc;
}

// The view points into the reply, so it must not outlive it. Null and replies of other types read
// as empty text, which lets callers chain it with Field without checks.
std::string_view Text(const redisReply* r) {
  if (r && (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS || r->type == REDIS_REPLY_ERROR))
    return {r->str, r->len};
  return {};
}

// Accepts an integer reply as well as digits sent as text, and gives nothing for null or text that
// does not start with a number.
std::optional<long long> Integer(const redisReply* r) {
  if (!r) return std::nullopt;
  if (r->type == REDIS_REPLY_INTEGER) return r->integer;
  const std::string_view t = Text(r);
  long long v = 0;
  if (t.empty() || std::from_chars(t.data(), t.data() + t.size(), v).ec != std::errc()) return std::nullopt;
  return v;
}

std::optional<int> Port(std::string_view text) {
  int port = 0;
  if (text.empty() || std::from_chars(text.data(), text.data() + text.size(), port).ec != std::errc() || port <= 0 ||
      port > 65535)
    return std::nullopt;
  return port;
}

// A field of a reply laid out as a flat list of names and values.
const redisReply* Field(const redisReply* map, std::string_view name) {
  // Names sit at even positions with their value right after, so the loop steps by two and an
  // unpaired last element is never read past.
  if (!map || map->type != REDIS_REPLY_ARRAY) return nullptr;
  for (size_t k = 0; k + 1 < map->elements; k += 2) {
    if (Text(map->element[k]) == name) return map->element[k + 1];
  }
  return nullptr;
}

bool Failed(const redisReply* r) { return !r || r->type == REDIS_REPLY_ERROR; }

}  // namespace

// One bad entry rejects the whole list. "a:1,b:2" gives two addresses, while "a:1," gives nothing,
// because the empty text after the comma has no colon. An empty text is refused for the same
// reason.
std::optional<std::vector<RedisAddress>> ParseRedisAddresses(std::string_view text) {
  std::vector<RedisAddress> out;
  for (;;) {
    const size_t comma = text.find(',');
    const std::string_view one = text.substr(0, comma);
    // The last colon splits off the port, so a host that itself contains colons stays whole.
    const size_t colon = one.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::optional<int> port = Port(one.substr(colon + 1));
    if (!port) return std::nullopt;
    out.push_back({std::string(one.substr(0, colon)), *port});
    if (comma == std::string_view::npos) return out;
    text = text.substr(comma + 1);
  }
}

// A connection and its health. pending counts replies owed on the present context, so it returns
// to 0 whenever the context is replaced or dropped. retryAt matters only while failed is set, and
// failed is cleared by a successful Open, not by the back-off running out.
struct RedisCluster::Node {
  RedisAddress address;
  std::unique_ptr<redisContext, ContextDeleter> context;
  int pending = 0;  // publish replies not read yet
  bool failed = false;
  Clock::time_point retryAt{};
  int backoffMs = kFirstBackoffMs;
};

// Index -1 marks a slot whose master is not known; every slot starts that way until ReadMap or a
// MOVED answer fills it in.
RedisCluster::RedisCluster(Options options) : options_(std::move(options)) { slotNode_.fill(-1); }

// Defined here because destroying nodes_ needs the complete Node type, which the header only
// declares.
RedisCluster::~RedisCluster() = default;

uint16_t RedisCluster::Slot(std::string_view key) {
  const size_t open = key.find('{');
  if (open != std::string_view::npos) {
    const size_t close = key.find('}', open + 1);
    // Keys with the same tag share a slot: "{u1}.a" and "{u1}.b" both hash "u1". In "{}x" the tag
    // is empty, so the whole key is hashed. In "a{{b}}c" the first "}" ends the tag, which is
    // "{b".
    if (close != std::string_view::npos && close > open + 1) key = key.substr(open + 1, close - open - 1);
  }
  // kSlots is a power of two, so the mask equals the modulo: 0x31C3 is below 0x4000 and stays slot
  // 12739.
  return static_cast<uint16_t>(Crc16(key) & (kSlots - 1));
}

// Gives nothing for a reply that is not a well-formed redirect, so callers can also use it as a
// test for one. "MOVED 866 :7001" reads as slot 866 and port 7001, with the host taken from the
// node that answered, since nothing stands before the colon.
std::optional<RedisCluster::Redirect> RedisCluster::ParseRedirect(const redisReply* reply, const RedisAddress& from) {
  if (!reply || reply->type != REDIS_REPLY_ERROR) return std::nullopt;
  const std::string_view text = Text(reply);
  Redirect r;
  std::string_view rest;
  if (text.starts_with("MOVED ")) {
    rest = text.substr(6);
  } else if (text.starts_with("ASK ")) {
    r.ask = true;
    rest = text.substr(4);
  } else {
    return std::nullopt;
  }
  const size_t space = rest.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  int slot = 0;
  if (std::from_chars(rest.data(), rest.data() + space, slot).ec != std::errc() || slot < 0 || slot >= kSlots)
    return std::nullopt;
  r.slot = static_cast<uint16_t>(slot);
  const std::string_view address = rest.substr(space + 1);
  const size_t colon = address.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::optional<int> port = Port(address.substr(colon + 1));
  if (!port) return std::nullopt;
  r.to.host = colon == 0 ? from.host : std::string(address.substr(0, colon));
  r.to.port = *port;
  return r;
}

// Finds the node or adds it unconnected, without touching the network. Adding may move the nodes_
// array but not the nodes, which are held by pointer, so Node references stay valid while
// iterators into nodes_ do not.
RedisCluster::Node& RedisCluster::NodeAt(const RedisAddress& address) {
  for (auto& n : nodes_) {
    if (n->address == address) return *n;
  }
  nodes_.push_back(std::make_unique<Node>());
  nodes_.back()->address = address;
  return *nodes_.back();
}

// Outside cluster mode every slot resolves to index 0, and the slot map is not consulted. Null
// means no master is known; a node returned here may still be failed or not connected yet.
RedisCluster::Node* RedisCluster::NodeOf(uint16_t slot) const {
  const int16_t k = options_.cluster ? slotNode_[slot] : 0;
  if (k < 0 || static_cast<size_t>(k) >= nodes_.size()) return nullptr;
  return nodes_[static_cast<size_t>(k)].get();
}

redisContext* RedisCluster::Open(Node& node) {
  if (node.context) return node.context.get();
  // While the back-off runs, callers get null at once instead of blocking for another connect
  // time-out.
  if (node.failed && Clock::now() < node.retryAt) return nullptr;
  std::unique_ptr<redisContext, ContextDeleter> c(
      redisConnectWithTimeout(node.address.host.c_str(), node.address.port, options_.connectTimeout));
  if (!c || c->err) {
    Fail(node);
    return nullptr;
  }
  // Bounds the later blocking reads and writes, so a node that stops answering turns into an error
  // and reaches Fail.
  redisSetTimeout(c.get(), options_.commandTimeout);
  node.context = std::move(c);
  node.pending = 0;
  node.failed = false;
  node.backoffMs = kFirstBackoffMs;
  return node.context.get();
}

// Drops the connection, and with it the replies still owed. Pointers to the old context are dead
// after this call, so callers must check node.context or call Open again.
void RedisCluster::Fail(Node& node) {
  // A connection that broke may be made again at once (the node may be back already, as after a
  // restart); a connect that fails waits out the back-off.
  const bool wasConnected = node.context != nullptr;
  node.context.reset();
  node.pending = 0;
  node.failed = true;
  if (wasConnected) {
    node.backoffMs = kFirstBackoffMs;
    node.retryAt = Clock::now();
  } else {
    // The wait is set before it is doubled, so successive refused connects wait 100, 200, 400,
    // 800, 1600 and then 2000 ms. A successful Open starts the series over.
    node.retryAt = Clock::now() + std::chrono::milliseconds(node.backoffMs);
    node.backoffMs = std::min(node.backoffMs * 2, kLastBackoffMs);
  }
  if (!options_.cluster) {
    lost_.set();
    return;
  }
  // The slots keep pointing at the failed node until a new map or a MOVED answer replaces it; here
  // they are only recorded for TakeLost.
  for (int s = 0; s < kSlots; ++s) {
    const int16_t k = slotNode_[s];
    if (k >= 0 && nodes_[static_cast<size_t>(k)].get() == &node) lost_.set(static_cast<size_t>(s));
  }
}

// Reads the owed publish replies, waiting for them up to the command time-out. It must come before
// an ordinary command is written, or that command would take a publish's reply as its own. False
// means the connection is gone and Fail has run.
bool RedisCluster::Drain(Node& node) {
  while (node.pending > 0) {
    void* raw = nullptr;
    if (redisGetReply(node.context.get(), &raw) != REDIS_OK) {
      Fail(node);
      return false;
    }
    --node.pending;
    RedisReply reply(static_cast<redisReply*>(raw));
    // A publish sent to a node that no longer serves its slot: the map is read again.
    if (auto moved = ParseRedirect(reply.get(), node.address); moved && !moved->ask && options_.cluster) {
      Node& to = NodeAt(moved->to);
      slotNode_[moved->slot] = static_cast<int16_t>(
          std::find_if(nodes_.begin(), nodes_.end(), [&](const auto& n) { return n.get() == &to; }) - nodes_.begin());
      // Clearing the time lets the next Refresh through without waiting out kRefreshEvery.
      lastRefresh_ = {};
    }
  }
  return true;
}

// Takes in whatever publish replies have arrived. With nothing owed it returns before looking at
// the socket, so a server that closes an idle connection is not noticed here.
void RedisCluster::ReadAvailable(Node& node) {
  if (node.pending == 0 || !node.context) return;
  pollfd p{node.context->fd, POLLIN, 0};
  // The socket is a blocking one: without this zero-time poll, the read below could wait for the
  // whole command time-out.
  if (::poll(&p, 1, 0) <= 0) return;
  if (redisBufferRead(node.context.get()) != REDIS_OK) {
    Fail(node);
    return;
  }
  while (node.pending > 0) {
    void* raw = nullptr;
    if (redisGetReplyFromReader(node.context.get(), &raw) != REDIS_OK) {
      Fail(node);
      return;
    }
    // No complete reply is buffered. A partial one stays in the reader, still counted in pending,
    // and is finished by a later read.
    if (!raw) return;
    --node.pending;
    RedisReply reply(static_cast<redisReply*>(raw));
    if (auto moved = ParseRedirect(reply.get(), node.address); moved && !moved->ask) lastRefresh_ = {};
  }
}

// Sends one command and waits for its reply. Null means the connection failed; an error answer
// from Redis comes back as a reply, so callers have to check its type.
RedisReply RedisCluster::Send(Node& node, const std::vector<std::string>& args, bool asking, bool* written) {
  if (written) *written = false;
  redisContext* c = Open(node);
  if (!c || !Drain(node)) return {};
  // From here on the command counts as possibly run, even if the write itself fails, and Command
  // will not send it to another node.
  if (written) *written = true;
  if (asking) redisAppendCommand(c, "ASKING");
  std::vector<const char*> argv;
  std::vector<size_t> lens;
  argv.reserve(args.size());
  lens.reserve(args.size());
  for (const std::string& a : args) {
    argv.push_back(a.data());
    lens.push_back(a.size());
  }
  redisAppendCommandArgv(c, static_cast<int>(args.size()), argv.data(), lens.data());
  void* raw = nullptr;
  // ASKING has a reply of its own, which must be read off first or it would be taken for the
  // command's answer.
  if (asking) {
    if (redisGetReply(c, &raw) != REDIS_OK) {
      Fail(node);
      return {};
    }
    freeReplyObject(raw);
    raw = nullptr;
  }
  if (redisGetReply(c, &raw) != REDIS_OK) {
    Fail(node);
    return {};
  }
  return RedisReply(static_cast<redisReply*>(raw));
}

// Needs the script's text from scripts_, so a digest not registered through AddScript is not
// handled and the NOSCRIPT error goes back to the caller. The digest that the node returns must
// match the one asked for, or sending again would fail the same way.
bool RedisCluster::Reload(Node& node, const redisReply* reply, const std::vector<std::string>& args) {
  if (!Text(reply).starts_with("NOSCRIPT") || args.size() < 2 || args[0] != "EVALSHA") return false;
  const auto script = scripts_.find(args[1]);
  if (script == scripts_.end()) return false;
  RedisReply loaded = Send(node, {"SCRIPT", "LOAD", script->second}, false);
  return loaded && Text(loaded.get()) == args[1];
}

// Starts from an empty node list and map, but keeps scripts_, so Reload still works after a
// reconnect.
bool RedisCluster::Connect() {
  Close();
  for (const RedisAddress& seed : options_.seeds) {
    Node& node = NodeAt(seed);
    // Lets the connect go ahead even if this address has already failed during this pass, as when
    // a seed is listed twice.
    node.failed = false;
    if (!Open(node)) continue;
    if (!options_.cluster) {
      connected_ = true;
      lost_.reset();
      return true;
    }
    if (ReadMap(node)) {
      connected_ = true;
      // Drops the losses recorded up to now, so TakeLost reports what fails from here on.
      lost_.reset();
      return true;
    }
  }
  return false;
}

void RedisCluster::Close() {
  nodes_.clear();
  slotNode_.fill(-1);
  connected_ = false;
  lastRefresh_ = {};
}

// Builds the new map aside and installs it only if at least one range was read, so a failed
// attempt keeps the old one. Installing replaces all slots: those no shard covers become -1, and
// Degraded then reports them.
bool RedisCluster::ReadMap(Node& node) {
  std::array<int16_t, kSlots> map;
  map.fill(-1);
  bool any = false;
  const auto assign = [&](long long from, long long to, const RedisAddress& master) {
    // Both ends of a range are inclusive. Ranges outside the slot numbers are dropped, which keeps
    // the writes below within map.
    if (from < 0 || to >= kSlots || from > to || master.host.empty()) return;
    Node& n = NodeAt(master);
    const auto index = static_cast<int16_t>(
        std::find_if(nodes_.begin(), nodes_.end(), [&](const auto& p) { return p.get() == &n; }) - nodes_.begin());
    for (long long s = from; s <= to; ++s) map[static_cast<size_t>(s)] = index;
    any = true;
  };
  RedisReply shards = Send(node, {"CLUSTER", "SHARDS"}, false);
  // Tells a broken connection from a server that merely refused the command: the latter keeps its
  // context and gets CLUSTER SLOTS instead.
  if (!node.context) return false;
  if (shards && shards->type == REDIS_REPLY_ARRAY) {
    for (size_t k = 0; k < shards->elements; ++k) {
      const redisReply* shard = shards->element[k];
      const redisReply* slots = Field(shard, "slots");
      const redisReply* members = Field(shard, "nodes");
      if (!slots || !members || slots->type != REDIS_REPLY_ARRAY || members->type != REDIS_REPLY_ARRAY) continue;
      std::optional<RedisAddress> master;
      for (size_t m = 0; m < members->elements && !master; ++m) {
        const redisReply* n = members->element[m];
        // After a failover the old master may still be listed as a master of the shard, failed.
        if (Text(Field(n, "role")) != "master" || Text(Field(n, "health")).starts_with("fail")) continue;
        std::string host(Text(Field(n, "endpoint")));
        // The endpoint may be empty or "?" when the node does not know its own name; then its ip
        // is tried, and last the host this client reached the answering node by.
        if (host.empty() || host == "?") host = std::string(Text(Field(n, "ip")));
        if (host.empty() || host == "?") host = node.address.host;
        const std::optional<long long> port = Integer(Field(n, "port"));
        if (port && *port > 0 && *port <= 65535) master = RedisAddress{host, static_cast<int>(*port)};
      }
      // A shard without a live master leaves its slots at -1.
      if (!master) continue;
      // Ranges come as a flat list of pairs: 0, 99, 200, 299 stands for slots 0-99 and 200-299.
      for (size_t s = 0; s + 1 < slots->elements; s += 2) {
        const std::optional<long long> from = Integer(slots->element[s]);
        const std::optional<long long> to = Integer(slots->element[s + 1]);
        if (from && to) assign(*from, *to, *master);
      }
    }
  } else {
    // A server before CLUSTER SHARDS: CLUSTER SLOTS gives start, end and the master first.
    RedisReply ranges = Send(node, {"CLUSTER", "SLOTS"}, false);
    if (!ranges || ranges->type != REDIS_REPLY_ARRAY) return false;
    for (size_t k = 0; k < ranges->elements; ++k) {
      const redisReply* range = ranges->element[k];
      if (!range || range->type != REDIS_REPLY_ARRAY || range->elements < 3) continue;
      const redisReply* master = range->element[2];
      if (!master || master->type != REDIS_REPLY_ARRAY || master->elements < 2) continue;
      std::string host(Text(master->element[0]));
      if (host.empty() || host == "?") host = node.address.host;
      const std::optional<long long> port = Integer(master->element[1]);
      const std::optional<long long> from = Integer(range->element[0]);
      const std::optional<long long> to = Integer(range->element[1]);
      if (port && from && to && *port > 0 && *port <= 65535) assign(*from, *to, {host, static_cast<int>(*port)});
    }
  }
  if (!any) return false;
  slotNode_ = map;
  return true;
}

bool RedisCluster::Refresh(bool force) {
  if (!options_.cluster) return connected_;
  const auto now = Clock::now();
  // False here means the map was not read, not that reading failed; callers go on with the map
  // they have.
  if (!force && now - lastRefresh_ < kRefreshEvery) return false;
  // Set before trying, so attempts that fail are held to the same interval.
  lastRefresh_ = now;
  // Nodes that answer first, then the seeds.
  std::vector<RedisAddress> candidates;
  // Addresses are copied because ReadMap may add nodes, which would break a loop running over
  // nodes_ itself.
  for (const auto& n : nodes_) {
    if (!n->failed) candidates.push_back(n->address);
  }
  for (const RedisAddress& seed : options_.seeds) {
    if (std::find(candidates.begin(), candidates.end(), seed) == candidates.end()) candidates.push_back(seed);
  }
  for (const RedisAddress& address : candidates) {
    Node& node = NodeAt(address);
    if (!Open(node)) continue;
    if (ReadMap(node)) return true;
  }
  return false;
}

// A node not connected yet counts as serving; it stops doing so when a connect or an exchange with
// it fails.
bool RedisCluster::Serves(uint16_t slot) const {
  const Node* n = NodeOf(slot);
  return n && !n->failed;
}

// One unassigned slot is enough, so a cluster that leaves slots uncovered stays degraded.
bool RedisCluster::Degraded() const {
  if (!options_.cluster) return false;
  std::vector<bool> failed(nodes_.size());
  for (size_t k = 0; k < nodes_.size(); ++k) failed[k] = nodes_[k]->failed;
  for (int16_t k : slotNode_) {
    if (k < 0 || failed[static_cast<size_t>(k)]) return true;
  }
  return false;
}

std::optional<RedisAddress> RedisCluster::MasterOf(uint16_t slot) const {
  const Node* n = NodeOf(slot);
  if (!n) return std::nullopt;
  return n->address;
}

// On a cluster each master is listed once, in the order of its first slot. Nodes that own no slot
// are left out.
std::vector<RedisAddress> RedisCluster::Masters() const {
  std::vector<RedisAddress> out;
  if (!options_.cluster) {
    if (!nodes_.empty()) out.push_back(nodes_.front()->address);
    return out;
  }
  std::vector<bool> seen(nodes_.size());
  for (int16_t k : slotNode_) {
    if (k >= 0 && !seen[static_cast<size_t>(k)]) {
      seen[static_cast<size_t>(k)] = true;
      out.push_back(nodes_[static_cast<size_t>(k)]->address);
    }
  }
  return out;
}

// Follows the command through at most kMaxHops sends. Null tells the caller that no answer came,
// not that the command did not run; error answers not handled below are returned as replies.
RedisReply RedisCluster::Command(std::string_view key, const std::vector<std::string>& args) {
  const uint16_t slot = options_.cluster ? Slot(key) : 0;
  Node* target = NodeOf(slot);
  bool asking = false;
  RedisReply last;
  for (int hop = 0; hop < kMaxHops; ++hop) {
    if (!target || (target->failed && Clock::now() < target->retryAt)) {
      // A failover may have given the slot to another master meanwhile.
      Refresh();
      target = NodeOf(slot);
      if (!target) return {};
    }
    bool written = false;
    RedisReply r = Send(*target, args, asking, &written);
    if (!r) {
      Refresh();
      // Not sent anywhere: it goes to the slot's new master, once the map names a live one. A
      // command that may have run is not sent twice.
      Node* now = NodeOf(slot);
      // If A refuses the connection and the new map names B, the next hop goes to B. If A took the
      // command and then timed out, written is true and null is returned, since a second run could
      // apply it twice.
      if (!written && options_.cluster && now && now != target && !now->failed) {
        target = now;
        asking = false;
        continue;
      }
      return {};
    }
    if (r->type != REDIS_REPLY_ERROR) return r;
    if (auto redirect = ParseRedirect(r.get(), target->address); redirect && options_.cluster) {
      Node& to = NodeAt(redirect->to);
      // ASK holds for this command alone, so the slot map is left as it is and later commands
      // still go to the old master.
      if (redirect->ask) {
        target = &to;
        asking = true;
        continue;
      }
      // The slot is corrected before Refresh, because the refresh may be held back by its interval
      // or find no node that answers.
      slotNode_[redirect->slot] = static_cast<int16_t>(
          std::find_if(nodes_.begin(), nodes_.end(), [&](const auto& n) { return n.get() == &to; }) - nodes_.begin());
      Refresh();
      target = NodeOf(slot);
      asking = false;
      continue;
    }
    if (Reload(*target, r.get(), args)) continue;
    // Blocks the calling thread for 10 ms a time. If all six hops end here, the caller gets the
    // last TRYAGAIN error after about 60 ms.
    if (Text(r.get()).starts_with("TRYAGAIN")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      last = std::move(r);
      continue;
    }
    return r;
  }
  return last;
}

// Replies land at the index of their command: with commands 0 and 2 for node A and 1 for B, A's
// two replies go to places 0 and 2. A command sent again runs after the rest of the batch, so
// places in the result do not tell the order of execution.
std::vector<RedisReply> RedisCluster::Pipeline(const std::vector<RedisCommand>& commands) {
  std::vector<RedisReply> replies(commands.size());
  if (commands.empty()) return replies;
  std::vector<std::vector<size_t>> byNode(nodes_.size());
  std::vector<size_t> again;
  for (size_t k = 0; k < commands.size(); ++k) {
    const int16_t n = options_.cluster ? slotNode_[Slot(commands[k].key)] : 0;
    // No known master: Command gets it later, as it can refresh the map first.
    if (n < 0 || static_cast<size_t>(n) >= nodes_.size()) {
      again.push_back(k);
    } else {
      byNode[static_cast<size_t>(n)].push_back(k);
    }
  }
  std::vector<const char*> argv;
  std::vector<size_t> lens;
  // Every node's commands are written before any reply is read, so the nodes work at once.
  std::vector<size_t> sent;
  for (size_t n = 0; n < byNode.size(); ++n) {
    if (byNode[n].empty()) continue;
    Node& node = *nodes_[n];
    redisContext* c = Open(node);
    // The node's commands keep null replies and are not tried again.
    if (!c || !Drain(node)) continue;
    for (size_t k : byNode[n]) {
      argv.clear();
      lens.clear();
      for (const std::string& a : commands[k].args) {
        argv.push_back(a.data());
        lens.push_back(a.size());
      }
      redisAppendCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lens.data());
    }
    int done = 0;
    while (!done) {
      if (redisBufferWrite(c, &done) != REDIS_OK) break;
    }
    if (!done) {
      Fail(node);
      continue;
    }
    sent.push_back(n);
  }
  for (size_t n : sent) {
    Node& node = *nodes_[n];
    for (size_t k : byNode[n]) {
      void* raw = nullptr;
      if (!node.context || redisGetReply(node.context.get(), &raw) != REDIS_OK) {
        // Replies read before the break are kept; the node's remaining commands stay null, as they
        // may have run.
        if (node.context) Fail(node);
        break;
      }
      replies[k].reset(static_cast<redisReply*>(raw));
    }
  }
  // Redirected, reloaded or unrouted commands go again one by one.
  for (size_t k = 0; k < commands.size(); ++k) {
    const redisReply* r = replies[k].get();
    // Null replies are left out on purpose. The errors listed mean the command was refused without
    // running, so sending it again cannot apply it twice.
    const bool retry = r && r->type == REDIS_REPLY_ERROR &&
                       (ParseRedirect(r, {}) || Text(r).starts_with("NOSCRIPT") || Text(r).starts_with("TRYAGAIN"));
    if (retry) again.push_back(k);
  }
  for (size_t k : again) replies[k] = Command(commands[k].key, commands[k].args);
  return replies;
}

std::string RedisCluster::AddScript(const std::string& text) {
  std::string digest;
  // A master that cannot be reached is passed over: Reload gives it the script when it first
  // answers NOSCRIPT. The digest is empty only if no master took the script.
  for (const RedisAddress& master : Masters()) {
    Node& node = NodeAt(master);
    RedisReply r = Send(node, {"SCRIPT", "LOAD", text}, false);
    if (!Failed(r.get()) && !Text(r.get()).empty()) digest = std::string(Text(r.get()));
  }
  if (!digest.empty()) scripts_[digest] = text;
  return digest;
}

// True means the bytes were handed to the socket, not that Redis accepted the message; its reply
// is read later by Poll, Drain or a following publish.
bool RedisCluster::Publish(std::string_view channel, std::string_view payload) {
  const uint16_t slot = options_.cluster ? Slot(channel) : 0;
  std::string& out = publishBuffer_;
  out.clear();
  const std::string_view name = options_.cluster ? "SPUBLISH" : "PUBLISH";
  // Lengths come before the bytes, so channel and payload may hold any bytes, line breaks
  // included. A payload "hi" is written as $2, CRLF, hi, CRLF.
  const auto bulk = [&](std::string_view s) {
    out += '$';
    out += std::to_string(s.size());
    out += "\r\n";
    out.append(s.data(), s.size());
    out += "\r\n";
  };
  out += "*3\r\n";
  bulk(name);
  bulk(channel);
  bulk(payload);
  // A connection found broken is made again once, at once; a node that refuses it has the map
  // read again (its replica may serve the slot now; connects are held back by the node's back-off).
  for (int attempt = 0; attempt < 3; ++attempt) {
    Node* node = NodeOf(slot);
    if (!node || (node->failed && Clock::now() < node->retryAt)) {
      Refresh();
      node = NodeOf(slot);
      if (!node) return false;
    }
    // Tells a node still in its back-off, where Open does not even try, from one that has just
    // refused. Only the second is worth a forced reading of the map; the first gives up at once.
    const bool held = node->failed && Clock::now() < node->retryAt;
    redisContext* c = Open(*node);
    if (!c) {
      if (held || !options_.cluster || !Refresh(true)) return false;
      continue;
    }
    // Bounds the unread replies: at 4096 the publish stops to wait for all of them. If that fails,
    // Fail has allowed an immediate reconnect, which the next attempt makes.
    if (node->pending >= kMaxPendingPublishes && !Drain(*node)) continue;
    ReadAvailable(*node);
    // ReadAvailable may have dropped the connection, which leaves c dangling, so this check has to
    // come before c is used.
    if (!node->context) continue;
    // A connection the server has closed (nothing is due from it) is not written to.
    pollfd p{c->fd, POLLIN | POLLRDHUP, 0};
    if (node->pending == 0 && ::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR))) {
      Fail(*node);
      continue;
    }
    // The command is written straight to the socket: the context's own output buffer is empty
    // here (every command and pipeline writes it out before reading).
    size_t at = 0;
    while (at < out.size()) {
      // MSG_NOSIGNAL makes a closed connection return an error here instead of raising SIGPIPE,
      // which by default ends the process.
      const ssize_t n = ::send(c->fd, out.data() + at, out.size() - at, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      at += static_cast<size_t>(n);
    }
    if (at < out.size()) {
      Fail(*node);
      if (at > 0) return false;  // part of it went: not sent twice
      continue;
    }
    // Must match the one reply this publish will bring; Drain and ReadAvailable rely on the count
    // to keep later replies paired with their commands.
    ++node->pending;
    return true;
  }
  return false;
}

void RedisCluster::Poll() {
  for (auto& n : nodes_) ReadAvailable(*n);
}

// Hands over the lost slots and clears them. Several failures between two calls merge into one
// set, so a slot lost twice shows once.
RedisCluster::SlotSet RedisCluster::TakeLost() {
  SlotSet out = lost_;
  lost_.reset();
  return out;
}
