/*
 * Connect() encodes a hello and starts a Link, whose thread resolves the host, connects, does the
 * WebSocket handshake and sends the hello ahead of other frames. Later requests are encoded on the
 * main thread and posted to the link's io context, which writes them one at a time. Answers come
 * back as reports through inbox_ to Service(), which passes them to the base class queue. Apart
 * from inbox_ (under mutex_) and two atomics, a running connection's state belongs to the link's
 * thread. A Link serves one connection; the next Connect() ends it and makes another.
 */
#include "multiplayer/network/RoomServerClient.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "multiplayer/network/RoomWire.h"

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

// The steady clock does not jump when the wall clock is set, so the difference of two readings is
// real elapsed time. A single reading means nothing to another machine.
uint64_t NowMicros() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

}  // namespace

// One connection: the socket work on its own thread; what the main thread sees goes through the
// lock. Its handlers hold it by address: the client joins the thread before it lets it go, and
// handlers left queued go with its io context.
class RoomServerClient::Link {
 public:
  Link(std::string host, uint16_t port)
      : host_(std::move(host)), port_(port), ws_(io_), pingTimer_(io_), deadline_(io_) {}

  void Start(std::vector<uint8_t> hello) {
    thread_ = std::thread([this, hello = std::move(hello)]() mutable { Run(std::move(hello)); });
  }
  // Ends the connection; closed says whether the main thread asked.
  void Close() {
    // Set before the post, and atomic, because Failed() and Shut() read it on the link's thread to
    // tell a wanted end from a broken one.
    closing_ = true;
    net::post(io_, [self = this] { self->Shut(); });
  }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  // outbox_ is touched only inside the posted handler, so the main thread needs no lock here. A
  // frame sent before the handshake is done waits in outbox_ and goes out after the hello.
  void Send(std::vector<uint8_t> frame) {
    net::post(io_, [self = this, frame = std::move(frame)]() mutable {
      self->outbox_.push_back(std::move(frame));
      // The stream takes one async_write at a time; a write under way picks this frame up when it
      // completes.
      if (!self->writing_ && self->open_) self->Write();
    });
  }
  // What arrived since the last call.
  std::deque<RoomReport> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(inbox_, {});
  }
  int ping() const { return pingMs_.load(); }

 private:
  void Run(std::vector<uint8_t> hello) {
    beast::error_code ec;
    tcp::resolver resolver(io_);
    // Blocks the link's thread, not the main one. A Close() made meanwhile stays queued until
    // io_.run() below.
    const auto endpoints = resolver.resolve(host_, std::to_string(port_), ec);
    if (ec) return Failed();
    // The connect and the handshake together have a time limit: a server that accepts and
    // never answers is given up.
    deadline_.expires_after(RoomServerClient::kConnectTimeout);
    deadline_.async_wait([self = this](beast::error_code e) {
      // A cancelled timer arrives here with an error, and an expiry queued just as the handshake
      // succeeded finds open_ set; neither may close the socket. Otherwise the close makes the
      // pending connect or handshake complete with an error, which leads to Failed().
      if (e || self->open_) return;
      beast::error_code ignored;
      self->ws_.next_layer().close(ignored);
    });
    net::async_connect(ws_.next_layer(), endpoints,
                       [self = this, hello = std::move(hello)](beast::error_code e, const tcp::endpoint&) mutable {
                         if (e || self->done_) return self->Failed();
                         self->Handshake(std::move(hello));
                       });
    // Runs the handlers until Stop() stops the context; then the thread ends, which is what Join()
    // waits for.
    io_.run();
  }
  void Handshake(std::vector<uint8_t> hello) {
    beast::error_code ignored;
    // Small frames go out at once, not held back for the peer's delayed acknowledgement.
    ws_.next_layer().set_option(tcp::no_delay(true), ignored);
    ws_.binary(true);
    // Leaves 64 KiB beyond the largest event content for the rest of a frame. A longer message
    // fails the read and ends the connection through Lost().
    ws_.read_message_max(RoomWire::kMaxContent + 64 * 1024);
    // A server silent past the idle time (it answers a ping every second, and the stream pings
    // it halfway) is a lost connection.
    websocket::stream_base::timeout timeouts;
    timeouts.handshake_timeout = RoomServerClient::kConnectTimeout;
    timeouts.idle_timeout = RoomServerClient::kIdleTimeout;
    timeouts.keep_alive_pings = true;
    ws_.set_option(timeouts);
    ws_.async_handshake(host_ + ":" + std::to_string(port_), "/",
                        [self = this, hello = std::move(hello)](beast::error_code e) mutable {
                          if (e || self->done_) return self->Failed();
                          self->deadline_.cancel();
                          self->open_ = true;
                          // At the front, because requests may have been queued while connecting.
                          // Ping() below adds its frame behind them.
                          self->outbox_.push_front(std::move(hello));
                          if (!self->writing_) self->Write();
                          self->Read();
                          self->Ping();
                        });
  }
  // The connection was never made: told once, unless the main thread asked to stop.
  void Failed() {
    if (done_) return;
    done_ = true;
    // A Disconnect() during the connect ends as Disconnected; a refused port or an expired
    // deadline ends as FailedToConnect.
    Push(RoomReport::Of(closing_ ? RoomReport::Kind::Disconnected : RoomReport::Kind::FailedToConnect,
                        RoomError::ServerError));
    Stop();
  }
  void Push(RoomReport report) {
    std::lock_guard lock(mutex_);
    inbox_.push_back(std::move(report));
  }
  void Read() {
    ws_.async_read(buffer_, [self = this](beast::error_code ec, size_t) {
      if (ec) return self->Lost();
      const auto data = self->buffer_.cdata();
      const auto frame = RoomWire::DecodeServerFrame({static_cast<const uint8_t*>(data.data()), data.size()});
      // Only after decoding, which reads the bytes in place. The buffer must be empty before the
      // next read, or the next message would be appended to this one.
      self->buffer_.consume(self->buffer_.size());
      if (!frame) return self->Lost();
      if (frame->frame == RoomWire::Frame::Pong) {
        // The stamp is taken as the microseconds Ping() put in its request, so the difference is
        // the round trip: 42,700 microseconds give 42 ms.
        self->pingMs_ = static_cast<int>((NowMicros() - frame->stamp) / 1000);
      } else {
        const RoomReport::Kind kind = frame->report.kind;
        self->Push(frame->report);
        // A refused connect ends the connection; the report said so.
        if (kind == RoomReport::Kind::FailedToConnect || kind == RoomReport::Kind::MaxCcuReached) {
          self->done_ = true;
          return self->Stop();
        }
      }
      self->Read();
    });
  }
  void Write() {
    writing_ = true;
    // net::buffer does not copy, so the front frame must stay in outbox_ until the handler pops
    // it. Adding to the end of a deque leaves references to its elements valid, so frames can be
    // queued during the write.
    ws_.async_write(net::buffer(outbox_.front()), [self = this](beast::error_code ec, size_t) {
      self->outbox_.pop_front();
      self->writing_ = false;
      if (ec) return self->Lost();
      if (!self->outbox_.empty()) self->Write();
    });
  }
  void Ping() {
    RoomRequest ping;
    ping.op = RoomRequest::Op::Ping;
    ping.stamp = NowMicros();
    outbox_.push_back(RoomWire::Encode(ping));
    if (!writing_) Write();
    pingTimer_.expires_after(std::chrono::seconds(1));
    pingTimer_.async_wait([self = this](beast::error_code ec) {
      if (!ec && self->open_) self->Ping();
    });
  }
  void Lost() {
    if (!open_) return;
    Shut();
  }
  // Reached from Close() and, after a failed read, write or decode, from Lost(). On an open
  // connection closing_ picks the report: Disconnected when asked for, else ConnectionFail.
  void Shut() {
    if (!open_) {
      // Still connecting: what is under way fails, and the stop is told as asked.
      Failed();
      return;
    }
    open_ = false;
    if (!done_) {
      done_ = true;
      Push(RoomReport::Of(closing_ ? RoomReport::Kind::Disconnected : RoomReport::Kind::ConnectionFail));
    }
    Stop();
  }
  // Drops the TCP connection without a WebSocket closing handshake. Errors are ignored because the
  // socket may never have connected or may already be closed.
  void Stop() {
    open_ = false;
    pingTimer_.cancel();
    deadline_.cancel();
    beast::error_code ignored;
    ws_.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
    ws_.next_layer().close(ignored);
    io_.stop();
  }

  std::string host_;
  uint16_t port_;
  // Declared before the stream and the timers: they are constructed from it and must be destroyed
  // before it.
  net::io_context io_;
  websocket::stream<tcp::socket> ws_;
  net::steady_timer pingTimer_;
  net::steady_timer deadline_;
  beast::flat_buffer buffer_;
  std::deque<std::vector<uint8_t>> outbox_;
  bool writing_ = false;
  bool open_ = false;
  // A closing report has been queued: nothing more is told.
  bool done_ = false;
  std::atomic<bool> closing_{false};
  std::atomic<int> pingMs_{0};
  std::thread thread_;
  std::mutex mutex_;
  std::deque<RoomReport> inbox_;
};

// Splits at the last colon, so "[::1]:9000" gives host "[::1]", stored without its brackets, and
// port 9000. "::1:80" is refused, because a host without brackets may not contain a colon. Only
// the characters of the host are checked, not whether it exists.
std::optional<RoomServerClient::Address> RoomServerClient::ParseAddress(std::string_view text) {
  const size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  std::string_view host = text.substr(0, colon);
  const std::string_view port = text.substr(colon + 1);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return std::nullopt;
    host = host.substr(1, host.size() - 2);
    for (char c : host) {
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return std::nullopt;
    }
  } else {
    for (char c : host) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return std::nullopt;
    }
  }
  // Five digits give at most 99999, so the sum below cannot overflow before the range check.
  if (port.empty() || port.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value == 0 || value > 65535) return std::nullopt;
  return Address{std::string(host), static_cast<uint16_t>(value)};
}

RoomServerClient::RoomServerClient(std::string host, uint16_t port) : host_(std::move(host)), port_(port) {}

RoomServerClient::~RoomServerClient() {
  if (link_) {
    link_->Close();
    link_->Join();
  }
}

bool RoomServerClient::Connect(const std::string& appId, const std::string& appName) {
  if (connectionState() != ClientState::Disconnected) return false;
  // A link from an earlier connection may remain after its end. Its thread is joined before link_
  // is replaced, since destroying a joinable std::thread terminates the program.
  if (link_) {
    link_->Close();
    link_->Join();
    link_->Take();
  }
  SetConnecting();
  RoomRequest hello;
  hello.op = RoomRequest::Op::Connect;
  hello.appId = appId;
  hello.appName = appName;
  // In a connect request this field carries the auto-join-lobby setting; in RaiseEvent() it
  // carries the event's reliability.
  hello.reliable = autoJoinLobby();
  link_ = std::make_unique<Link>(host_, port_);
  link_->Start(RoomWire::Encode(hello));
  return true;
}

// Returns without waiting for the thread. The end arrives as a Disconnected report through
// Service(), and the link object stays until the next Connect() or the destructor.
void RoomServerClient::Disconnect() {
  if (!link_ || connectionState() == ClientState::Disconnected) return;
  SetPeerState(PeerState::Disconnecting);
  link_->Close();
}

// As with the other room requests, true means the request was queued, not that it succeeded; the
// server's answer comes later through Service(). link_ is used unchecked, so
// CanStartRoomOperation() may hold only while a link exists.
bool RoomServerClient::JoinLobby(const TypedLobby& lobby) {
  if (!CanStartRoomOperation()) return false;
  SetPeerState(PeerState::JoiningLobby);
  RoomRequest q;
  q.op = RoomRequest::Op::JoinLobby;
  q.lobby = lobby;
  link_->Send(RoomWire::Encode(q));
  return true;
}

bool RoomServerClient::CreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby) {
  if (!CanStartRoomOperation()) return false;
  SetPeerState(PeerState::Joining);
  RoomRequest q;
  q.op = RoomRequest::Op::CreateRoom;
  q.name = name;
  q.options = options;
  q.lobby = lobby;
  link_->Send(RoomWire::Encode(q));
  return true;
}

bool RoomServerClient::JoinRoom(const std::string& name) {
  if (!CanStartRoomOperation()) return false;
  SetPeerState(PeerState::Joining);
  RoomRequest q;
  q.op = RoomRequest::Op::JoinRoom;
  q.name = name;
  link_->Send(RoomWire::Encode(q));
  return true;
}

bool RoomServerClient::JoinOrCreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby) {
  if (!CanStartRoomOperation()) return false;
  SetPeerState(PeerState::Joining);
  RoomRequest q;
  q.op = RoomRequest::Op::JoinOrCreateRoom;
  q.name = name;
  q.options = options;
  q.lobby = lobby;
  link_->Send(RoomWire::Encode(q));
  return true;
}

bool RoomServerClient::JoinRandomRoom(const RoomProperties& expected, int expectedMaxPlayers, MatchmakingMode mode,
                                      const TypedLobby& lobby, const std::string& sqlFilter) {
  if (!CanStartRoomOperation()) return false;
  SetPeerState(PeerState::Joining);
  RoomRequest q;
  q.op = RoomRequest::Op::JoinRandomRoom;
  q.expected = expected;
  q.expectedMaxPlayers = expectedMaxPlayers;
  q.mode = mode;
  q.lobby = lobby;
  q.filter = sqlFilter;
  link_->Send(RoomWire::Encode(q));
  return true;
}

// The state leaves Joined at once, so a second LeaveRoom(), a property change or an event is
// refused before the server has answered.
bool RoomServerClient::LeaveRoom() {
  if (peerState() != PeerState::Joined) return false;
  SetPeerState(PeerState::Leaving);
  RoomRequest q;
  q.op = RoomRequest::Op::LeaveRoom;
  link_->Send(RoomWire::Encode(q));
  return true;
}

bool RoomServerClient::SetRoomProperties(const RoomProperties& properties) {
  if (peerState() != PeerState::Joined) return false;
  RoomRequest q;
  q.op = RoomRequest::Op::SetRoomProperties;
  // The properties to set travel in the same field that JoinRandomRoom() uses for the properties
  // to match.
  q.expected = properties;
  link_->Send(RoomWire::Encode(q));
  return true;
}

// Content of exactly kMaxContent bytes is accepted, one more is refused. The bytes are copied into
// the request, so the caller's span need not outlive the call.
bool RoomServerClient::RaiseEvent(uint8_t code, std::span<const uint8_t> content, bool reliable, uint8_t channel) {
  if (peerState() != PeerState::Joined || content.size() > RoomWire::kMaxContent) return false;
  RoomRequest q;
  q.op = RoomRequest::Op::RaiseEvent;
  q.code = code;
  q.reliable = reliable;
  q.channel = channel;
  q.content.assign(content.begin(), content.end());
  link_->Send(RoomWire::Encode(q));
  return true;
}

// Gives 0 without a link and, on a new link, until its first Pong.
int RoomServerClient::ping() const { return link_ ? link_->ping() : 0; }

void RoomServerClient::Service() {
  if (link_) {
    // Take() empties the inbox in one step, so Enqueue() runs without the lock. It comes before
    // the base call so that reports which have just arrived can be handled in the same round.
    for (RoomReport& r : link_->Take()) Enqueue(std::move(r));
  }
  QueuedRoomClient::Service();
}
