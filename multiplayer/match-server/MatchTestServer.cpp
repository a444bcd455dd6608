/*
 * Runs a small WebSocket server, plain or over TLS, that matches waiting players into rooms and
 * passes messages between them. Start opens the listener on the caller's thread and then leaves
 * the work to one io thread, so sessions, rooms and queues need no locks, and Stop posts its
 * cleanup to that thread. A binary frame goes from Session::Read to OnFrame, which hands it to
 * RequestMatch or JoinRoom until the session has a room, and to InRoom afterwards. Answers go out
 * through the queue of each session. A room may own a game, which gets its players' match messages
 * and a regular tick.
 */
#include "multiplayer/match-server/MatchTestServer.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <thread>
#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "multiplayer/matchserver/WebSocketConnection.h"
#include "multiplayer/matchserver/ZbServMessages.h"
#include "save/records/ProtoSerializer.h"

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using Bytes = std::vector<uint8_t>;
using ZbServ::MessageType;

namespace {

int32_t TypeValue(MessageType type) { return static_cast<int32_t>(type); }

std::string RandomHex(std::mt19937_64& random, int digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // 16 divides the generator's range evenly, so each digit is equally likely. 32 digits carry 128
  // bits.
  for (int i = 0; i < digits; ++i) out.push_back(kHex[random() % 16]);
  return out;
}

}  // namespace

class MatchTestServer::Impl {
 public:
  class Session;
  // Stored under its name in rooms. It stays there when its last player leaves, with its map and
  // game, until Stop clears everything.
  struct Room {
    std::string name;
    std::string token;  // empty: any player may join
    std::vector<std::shared_ptr<Session>> players;
    std::map<std::string, ZbServ::MsgRoomMapResponse::KeyValue> map;
    std::unique_ptr<MatchTestRoomGame> game;
  };
  // A player in the queue of a game type, with the request kept because its answer needs the Guid
  // and PlayerId.
  struct Waiting {
    std::shared_ptr<Session> session;
    ZbServ::MsgRequestMatch request;
  };

  explicit Impl(MatchTestServerOptions o)
      : options(std::move(o)), acceptor(io), tick(io), random(std::random_device{}()) {}

  bool Start(std::string* error);
  void Stop();
  void Accept();
  void OnFrame(const std::shared_ptr<Session>& s, const Bytes& frame);
  void Closed(const std::shared_ptr<Session>& s);
  void RequestMatch(const std::shared_ptr<Session>& s, const Bytes& frame);
  void JoinRoom(const std::shared_ptr<Session>& s, const Bytes& frame);
  void InRoom(const std::shared_ptr<Session>& s, MessageType type, const Bytes& frame);
  void Broadcast(Room& room, const Bytes& frame, const Session* except = nullptr);
  void PlayerCount(Room& room, const std::string& playerId, int previous);
  void StateChanged(Room& room, const Bytes& state);
  void Tick();
  template <typename T>
  void SendTo(Session& s, const T& message);

  MatchTestServerOptions options;
  std::optional<ssl::context> tls;  // set when serving wss://
  // Declared before the acceptor and the timer, which are built from it: members are initialised
  // in this order and destroyed in reverse.
  net::io_context io;
  tcp::acceptor acceptor;
  net::steady_timer tick;
  std::thread ioThread;
  // By Session::id. The entry keeps a session alive, as does each pending operation through its
  // own pointer, so an erased session lasts until its last callback has run.
  std::map<uint64_t, std::shared_ptr<Session>> sessions;
  std::map<std::string, std::vector<Waiting>> waiting;  // by game type
  std::map<std::string, Room> rooms;
  uint64_t nextConnection = 1;
  int nextRoom = 1;
  std::mt19937_64 random;
  uint16_t boundPort = 0;
  // Used by Start and Stop outside the io thread, so both belong to the same owner thread.
  bool started = false;
  // Atomic because the io thread counts while the owner reads.
  std::atomic<int> frames{0};
  std::atomic<int> accepted{0};
};

// One connection. It has either the plain or the secure stream, never both, chosen when it is
// made, and runs one read and at most one write at a time.
class MatchTestServer::Impl::Session : public std::enable_shared_from_this<Session> {
 public:
  using Plain = websocket::stream<tcp::socket>;
  using Secure = websocket::stream<ssl::stream<tcp::socket>>;

  Session(Impl& server, tcp::socket socket, uint64_t id) : server_(server), id(id) {
    if (server.tls) {
      secure = std::make_unique<Secure>(std::move(socket), *server.tls);
    } else {
      plain = std::make_unique<Plain>(std::move(socket));
    }
  }

  // Calls f with the stream in use.
  template <typename F>
  void With(F&& f) {
    // The two streams have different types, so callers pass a generic lambda that is compiled for
    // each.
    if (secure) {
      f(*secure);
    } else {
      f(*plain);
    }
  }

  void Run() {
    // Without TLS the WebSocket handshake can begin at once. With it, the TLS handshake has to
    // finish first.
    if (!secure) return Accept();
    secure->next_layer().async_handshake(ssl::stream_base::server, [self = shared_from_this()](beast::error_code ec) {
      if (ec) return self->server_.Closed(self);
      self->Accept();
    });
  }
  void Accept() {
    With([this](auto& ws) {
      ws.binary(true);
      // A longer message makes the read fail, and the session then ends through Closed.
      ws.read_message_max(matchserver::kMaxFrameBytes);
      ws.async_accept([self = shared_from_this()](beast::error_code ec) {
        if (ec) return self->server_.Closed(self);
        self->Read();
      });
    });
  }
  void Read() {
    With([this](auto& ws) {
      ws.async_read(buffer, [self = shared_from_this(), &ws](beast::error_code ec, size_t) {
        if (ec) return self->server_.Closed(self);
        const auto data = self->buffer.cdata();
        // Copied out so that the buffer can be emptied before the frame is handled and the next
        // read begins.
        const Bytes frame(static_cast<const uint8_t*>(data.data()),
                          static_cast<const uint8_t*>(data.data()) + data.size());
        const bool text = ws.got_text();
        self->buffer.consume(self->buffer.size());
        // Text frames are counted too, though they are not handled.
        ++self->server_.frames;
        if (!text) self->server_.OnFrame(self, frame);
        // Handling the frame may have closed the session, and then no new read may start.
        if (!self->closed) self->Read();
      });
    });
  }
  void Send(Bytes frame) {
    // With the silent option frames are still handled and rooms still change, but no message
    // leaves the server.
    if (closed || server_.options.silent) return;
    outbox.push_back(std::move(frame));
    // If a write is under way, its completion picks up the new frame.
    if (!writing) Write();
  }
  void Write() {
    writing = true;
    With([this](auto& ws) {
      // A WebSocket stream allows one write at a time. The buffer points into the front element,
      // which must stay until the write completes; adding to the back of a deque does not move it.
      ws.async_write(net::buffer(outbox.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
        self->outbox.pop_front();
        self->writing = false;
        if (ec) return self->server_.Closed(self);
        if (!self->outbox.empty()) self->Write();
      });
    });
  }
  // Shuts the socket without a WebSocket close handshake; pending operations then complete with an
  // error. It leaves the server's tables alone, which is the work of Closed.
  void Close() {
    closed = true;
    beast::error_code ignored;
    With([&](auto& ws) {
      beast::get_lowest_layer(ws).shutdown(tcp::socket::shutdown_both, ignored);
      beast::get_lowest_layer(ws).close(ignored);
    });
  }

  Impl& server_;
  std::unique_ptr<Plain> plain;
  std::unique_ptr<Secure> secure;
  uint64_t id;
  beast::flat_buffer buffer;
  std::deque<Bytes> outbox;
  bool writing = false;
  bool closed = false;
  // Its role, once its first message told it.
  std::string room;
  std::string playerId;
};

bool MatchTestServer::Impl::Start(std::string* error) {
  const auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  beast::error_code ec;
  // The host must be a numeric address. Names are not resolved, so "localhost" fails here.
  const tcp::endpoint at(net::ip::make_address(options.host, ec), options.port);
  if (ec) return fail("Not an address: " + options.host);
  if (!options.tlsCertificatePem.empty()) {
    tls.emplace(ssl::context::tls_server);
    tls->use_certificate_chain(net::buffer(options.tlsCertificatePem), ec);
    // Skipped after a certificate error, so that ec keeps the first failure. The listener steps
    // below are chained in the same way.
    if (!ec) tls->use_private_key(net::buffer(options.tlsPrivateKeyPem), ssl::context::pem, ec);
    if (ec) return fail("Cannot use the TLS certificate: " + ec.message());
  }
  acceptor.open(at.protocol(), ec);
  if (!ec) acceptor.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(at, ec);
  if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
  if (ec) return fail("Cannot listen on " + options.host + ":" + std::to_string(options.port) + ": " + ec.message());
  // Read back after binding, because with port 0 the system picks the number.
  boundPort = acceptor.local_endpoint().port();
  // Match answers name this server to the players, so the default needs the real port.
  if (options.serverName.empty()) options.serverName = options.host + ":" + std::to_string(boundPort);
  // Both queue work before the thread starts. With nothing pending, io.run() would return at once.
  Accept();
  Tick();
  ioThread = std::thread([this] { io.run(); });
  started = true;
  return true;
}

void MatchTestServer::Impl::Stop() {
  if (!started) return;
  started = false;
  std::promise<void> done;
  // The cleanup runs on the thread that uses these objects. Capturing by reference works because
  // the caller waits for done before it leaves.
  net::post(io, [&] {
    beast::error_code ignored;
    acceptor.close(ignored);
    tick.cancel();
    for (auto& [id, s] : sessions) s->Close();
    sessions.clear();
    rooms.clear();
    waiting.clear();
    done.set_value();
  });
  done.get_future().wait();
  // Stopped after the cleanup, since a stopped context would not run the posted work. The join
  // then makes sure that no callback is still running.
  io.stop();
  ioThread.join();
}

void MatchTestServer::Impl::Accept() {
  acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
    // An error ends the accept loop. Closing the acceptor in Stop causes one.
    if (ec) return;
    ++accepted;
    const uint64_t id = nextConnection++;
    auto s = std::make_shared<Session>(*this, std::move(socket), id);
    // Registered before it runs, because Closed does nothing for a session it can't find here.
    sessions[id] = s;
    s->Run();
    Accept();
  });
}

void MatchTestServer::Impl::Tick() {
  // Armed again after the rooms have been ticked, so the time between ticks is tickMs plus the
  // work.
  tick.expires_after(std::chrono::milliseconds(options.tickMs));
  tick.async_wait([this](beast::error_code ec) {
    if (ec) return;
    for (auto& [name, room] : rooms) {
      if (!room.game) continue;
      // A game that returns no state has nothing new to tell, and its players get no message.
      if (auto state = room.game->OnTick()) StateChanged(room, *state);
    }
    Tick();
  });
}

template <typename T>
void MatchTestServer::Impl::SendTo(Session& s, const T& message) {
  // A message that can't be encoded is dropped.
  if (auto bytes = ProtoSerializer::Encode(message)) s.Send(std::move(*bytes));
}

void MatchTestServer::Impl::Closed(const std::shared_ptr<Session>& s) {
  // The read, the write and OnFrame can each report the same end. The first call erases the entry
  // and the others stop here, so players are told once.
  if (sessions.erase(s->id) == 0) return;
  s->closed = true;
  for (auto& [type, list] : waiting) std::erase_if(list, [&](const Waiting& w) { return w.session == s; });
  const auto it = rooms.find(s->room);
  if (it == rooms.end()) return;
  Room& room = it->second;
  // Taken before the removal: when one of two players leaves, the other is told 1 now and 2
  // before.
  const int previous = static_cast<int>(room.players.size());
  std::erase(room.players, s);
  PlayerCount(room, s->playerId, previous);
}

void MatchTestServer::Impl::OnFrame(const std::shared_ptr<Session>& s, const Bytes& frame) {
  // Decoded first as the common base, just to learn the type. The handler chosen by it decodes the
  // same bytes again in full.
  const auto base = ProtoSerializer::Decode<ZbServ::MessageBase>(frame);
  if (!base) {
    s->Close();
    // Called directly, because no read is pending at this point that would fail and report the
    // end.
    return Closed(s);
  }
  const auto type = static_cast<MessageType>(base->MsgType);
  // Once in a room a session stays there: later match or join requests go to InRoom, which ignores
  // them.
  if (!s->room.empty()) return InRoom(s, type, frame);
  if (type == MessageType::MtMsgRequestMatch) return RequestMatch(s, frame);
  if (type == MessageType::MtMsgJoinRoom) return JoinRoom(s, frame);
}

void MatchTestServer::Impl::RequestMatch(const std::shared_ptr<Session>& s, const Bytes& frame) {
  auto request = ProtoSerializer::Decode<ZbServ::MsgRequestMatch>(frame);
  if (!request) return;
  if (options.errorAnswers) {
    ZbServ::MsgRequestMatchComplete answer;
    answer.MsgType = TypeValue(MessageType::MtMsgRequestMatchComplete);
    answer.Error = "Matching is not available";
    answer.ErrorType = static_cast<int32_t>(ZbServ::ErrorType::UserNotAuthenticated);
    answer.Guid = request->Guid;
    return SendTo(*s, answer);
  }
  std::vector<Waiting>& queue = waiting[request->GameType];
  // A repeated request replaces the earlier one, so a player can't be matched with itself.
  std::erase_if(queue, [&](const Waiting& w) { return w.session == s || w.session->closed; });
  queue.push_back({s, std::move(*request)});
  // The player who has waited longest sets the size, with 2 as the minimum: Players 0 or 1 gives a
  // pair, 3 waits for three.
  const size_t wanted = static_cast<size_t>(std::max(2, queue.front().request.Players));
  if (queue.size() < wanted) return;
  std::vector<Waiting> matched(queue.begin(), queue.begin() + static_cast<long>(wanted));
  queue.erase(queue.begin(), queue.begin() + static_cast<long>(wanted));
  Room room;
  room.name = "room-" + std::to_string(nextRoom++);
  room.token = RandomHex(random, 32);
  if (options.makeGame) room.game = options.makeGame();
  std::vector<std::string> ids;
  for (const Waiting& w : matched) ids.push_back(w.request.PlayerId);
  for (size_t i = 0; i < matched.size(); ++i) {
    ZbServ::MsgRequestMatchComplete answer;
    answer.MsgType = TypeValue(MessageType::MtMsgRequestMatchComplete);
    answer.Guid = matched[i].request.Guid;
    answer.RoomAuthToken = room.token;
    answer.RoomName = room.name;
    answer.ServerName = options.serverName;
    // The index follows the order of waiting and matches the position in Players, which is the
    // same list for everyone.
    answer.PlayerIndex = static_cast<int32_t>(i);
    answer.GameType = matched[i].request.GameType;
    answer.Players = ids;
    SendTo(*matched[i].session, answer);
  }
  const std::string name = room.name;
  // The answers have only been queued, and a join frame is handled in a later callback on this
  // thread, so the room is in place before anybody can ask for it.
  rooms.emplace(name, std::move(room));
}

void MatchTestServer::Impl::JoinRoom(const std::shared_ptr<Session>& s, const Bytes& frame) {
  const auto join = ProtoSerializer::Decode<ZbServ::MsgJoinRoom>(frame);
  if (!join) return;
  ZbServ::MsgJoinRoomResponse answer;
  answer.MsgType = TypeValue(MessageType::MtMsgJoinRoomResponse);
  auto it = rooms.find(join->RoomName);
  if (it == rooms.end() && join->Create && !options.errorAnswers) {
    Room room;
    room.name = join->RoomName;
    // The creator's token becomes the room's, so the comparison below holds for the creator, and
    // later players must bring the same one.
    room.token = join->RoomAuthToken;
    if (options.makeGame) room.game = options.makeGame();
    it = rooms.emplace(room.name, std::move(room)).first;
  }
  if (options.errorAnswers || it == rooms.end() || it->second.token != join->RoomAuthToken) {
    answer.Error = options.errorAnswers ? "Joining is not available"
                   : it == rooms.end()  ? "No such room"
                                        : "The room token does not match";
    return SendTo(*s, answer);
  }
  Room& room = it->second;
  // From here on OnFrame sends this session's frames to InRoom. A refused join leaves it empty, so
  // the player may try again.
  s->room = room.name;
  s->playerId = join->PlayerId.empty() ? RandomHex(random, 32) : join->PlayerId;
  const int previous = static_cast<int>(room.players.size());
  // Added before the answer is filled, so the count and the list of players include the one who
  // joins.
  room.players.push_back(s);
  answer.PlayerId = s->playerId;
  answer.PlayerCount = static_cast<int32_t>(room.players.size());
  ZbServ::MsgRoomMapResponse map;
  map.MsgType = TypeValue(MessageType::MtMsgRoomMapResponse);
  for (const auto& [key, value] : room.map) map.Data.push_back(value);
  answer.RoomMap = std::move(map);
  if (room.game) answer.GameState = room.game->State();
  for (const auto& p : room.players) answer.ConnectedPlayers.push_back(p->playerId);
  SendTo(*s, answer);
  // Sent after the answer, and to the new player as well: the second to join first reads its
  // response and then a change from 1 to 2.
  PlayerCount(room, s->playerId, previous);
}

void MatchTestServer::Impl::InRoom(const std::shared_ptr<Session>& s, MessageType type, const Bytes& frame) {
  const auto it = rooms.find(s->room);
  if (it == rooms.end()) return;
  Room& room = it->second;
  if (type == MessageType::MtMsgClientMessage) {
    auto message = ProtoSerializer::Decode<ZbServ::MsgClientMessage>(frame);
    if (!message) return;
    // Replaced by the id from the join, whatever the sender wrote. The message goes to everyone
    // but the sender.
    message->PlayerId = s->playerId;
    if (auto bytes = ProtoSerializer::Encode(*message)) Broadcast(room, *bytes, s.get());
  } else if (type == MessageType::MtMsgRoomMapResponse) {
    const auto update = ProtoSerializer::Decode<ZbServ::MsgRoomMapResponse>(frame);
    if (!update) return;
    // Entries are merged by key: new values replace old ones and other keys stay. Everyone, the
    // sender too, then gets the whole map and not just the change.
    for (const auto& entry : update->Data) room.map[entry.Key] = entry;
    ZbServ::MsgRoomMapResponse map;
    map.MsgType = TypeValue(MessageType::MtMsgRoomMapResponse);
    for (const auto& [key, value] : room.map) map.Data.push_back(value);
    if (auto bytes = ProtoSerializer::Encode(map)) Broadcast(room, *bytes);
  } else if (type == MessageType::MtMsgMatchMessage) {
    const auto message = ProtoSerializer::Decode<ZbServ::MsgMatchMessage>(frame);
    if (!message || !room.game) return;
    // Missing data reaches the game as empty bytes. A returned state goes to all players,
    // including the one who sent the message.
    if (auto state = room.game->OnMatchMessage(s->playerId, message->Data.value_or(Bytes{})))
      StateChanged(room, *state);
  }
}

void MatchTestServer::Impl::Broadcast(Room& room, const Bytes& frame, const Session* except) {
  for (const auto& p : room.players) {
    // Each player gets its own copy for its queue. Send does no more than start a write, whose
    // callback runs later, so the list can't change during this loop.
    if (p.get() != except) p->Send(frame);
  }
}

void MatchTestServer::Impl::PlayerCount(Room& room, const std::string& playerId, int previous) {
  ZbServ::MsgPlayerCountChanged changed;
  changed.MsgType = TypeValue(MessageType::MtMsgPlayerCountChanged);
  changed.PlayerId = playerId;
  // The list must already be changed when this is called, since the new count is read from it and
  // the old one is passed in.
  changed.PlayerCount = static_cast<int32_t>(room.players.size());
  changed.PrevPlayerCount = previous;
  if (auto bytes = ProtoSerializer::Encode(changed)) Broadcast(room, *bytes);
}

void MatchTestServer::Impl::StateChanged(Room& room, const Bytes& state) {
  ZbServ::MsgMatchStateChange change;
  change.MsgType = TypeValue(MessageType::MtMsgMatchStateChange);
  change.Data = state;
  if (auto bytes = ProtoSerializer::Encode(change)) Broadcast(room, *bytes);
}

MatchTestServer::MatchTestServer(MatchTestServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Stop returns at once if the server never started or has already stopped.
MatchTestServer::~MatchTestServer() { Stop(); }

bool MatchTestServer::Start(std::string* error) { return impl_->Start(error); }

void MatchTestServer::Stop() { impl_->Stop(); }

// 0 until Start has bound the listener.
uint16_t MatchTestServer::port() const { return impl_->boundPort; }

std::string MatchTestServer::address() const { return impl_->options.host + ":" + std::to_string(impl_->boundPort); }

int MatchTestServer::framesReceived() const { return impl_->frames.load(); }

// Counts TCP connections, including those whose handshake fails afterwards.
int MatchTestServer::connectionsAccepted() const { return impl_->accepted.load(); }
