/*
 * Carries WebSocket traffic between a game's frame loop and one Boost.Asio I/O thread. Outgoing
 * records wait in a priority queue until WritePump hands one to Link, which posts it to the I/O
 * thread and reports the result through a callback. Incoming frames go the other way: Link appends
 * them to Shared, ReadPump moves them on once a frame, and FillAndClearMessages gives them to the
 * owner. Shared also holds the connection state and the time of last traffic, written from both
 * threads. Init has to run before the pumps do anything, and Connect has to run before a send can
 * succeed.
 */
#include "multiplayer/matchserver/WebSocketConnection.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <thread>
#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

namespace matchserver {

namespace {

std::mutex& TrustLock() {
  // A function-local static is built on first use, under the language's own thread guard, so the
  // order in which source files initialise does not matter.
  static std::mutex lock;
  return lock;
}

std::string& TrustSlot() {
  static std::string pem;
  return pem;
}

// Returns a copy, so the lock is released before the caller hands the text to OpenSSL.
std::string TrustedPem() {
  std::lock_guard lock(TrustLock());
  return TrustSlot();
}

int64_t Millis(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

}  // namespace

WebSocketRecMessage WebSocketRecMessage::Create(WebSocketMessageType type, std::optional<std::string> strData,
                                                std::optional<std::vector<uint8_t>> byteData) {
  return {type, std::move(strData), std::move(byteData), WebSocketConnection::Now()};
}

std::optional<WebSocketAddress> WebSocketAddress::Parse(std::string_view url) {
  constexpr std::string_view kPlain = "ws://";
  constexpr std::string_view kSecure = "wss://";
  WebSocketAddress address;
  if (url.substr(0, kPlain.size()) == kPlain) {
    url.remove_prefix(kPlain.size());
  } else if (url.substr(0, kSecure.size()) == kSecure) {
    url.remove_prefix(kSecure.size());
    address.secure = true;
    address.port = 443;
  } else {
    return std::nullopt;
  }
  const size_t slash = url.find('/');
  // Without a slash the position is npos, so substr takes the whole rest as authority and target
  // keeps its default.
  const std::string_view authority = url.substr(0, slash);
  if (slash != std::string_view::npos) address.target = std::string(url.substr(slash));
  const size_t colon = authority.rfind(':');
  std::string_view host = authority.substr(0, colon);
  if (colon != std::string_view::npos) {
    const std::string_view port = authority.substr(colon + 1);
    // At most five digits means value peaks at 99999, so the sum below cannot overflow before the
    // range check. "host:" with nothing after the colon is refused too.
    if (port.empty() || port.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char c : port) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    address.port = static_cast<uint16_t>(value);
  }
  if (host.empty() || host.size() > 253) return std::nullopt;
  for (char c : host) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!ok) return std::nullopt;
  }
  for (char c : address.target) {
    // Spaces and control characters would break the HTTP request line that carries the target. The
    // cast keeps bytes from 0x80 up from counting as negative, and so as below a space, where char
    // is signed.
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return std::nullopt;
  }
  address.host = std::string(host);
  return address;
}

bool WebSocketAddress::IsIpAddress(std::string_view host) {
  beast::error_code ec;
  net::ip::make_address(std::string(host), ec);
  return !ec;
}

bool WebSocketAddress::IsLoopbackHost(std::string_view host) {
  // The name is compared literally and nothing is looked up, so another name that resolves to a
  // loopback address gives false.
  if (host == "localhost") return true;
  beast::error_code ec;
  const net::ip::address ip = net::ip::make_address(std::string(host), ec);
  return !ec && ip.is_loopback();
}

// What the I/O thread and the main thread share: the received lists, the state and the time of
// the last received frame.
struct WebSocketConnection::Shared {
  std::mutex messageLock;
  // Filled on the I/O thread and emptied by ReadPump; both lists are guarded by messageLock.
  std::vector<WebSocketRecMessage> waitingMessages;
  std::vector<WebSocketRecMessage> messages;
  // Written by the main thread (Init, Connect) and by the I/O thread (the handshake and Shut),
  // hence atomic.
  std::atomic<State> state{State::Closed};
  std::atomic<int64_t> lastMsgTime{0};  // milliseconds of the clock

  void SetLastMsgTimeToNow() { lastMsgTime = Millis(Now()); }
  void Add(WebSocketRecMessage message) {
    std::lock_guard lock(messageLock);
    waitingMessages.push_back(std::move(message));
  }
};

// The platform client: one WebSocket (over TLS for wss://) on its own I/O thread. Every send
// ends in its completion, or fails at once when the socket is not open.
class WebSocketConnection::Link {
 public:
  // Builds exactly one of the two streams, which With relies on. A failure in the TLS setup is not
  // reported here; it is kept in tlsReady_ and ends the connection at SecureHandshake.
  Link(std::shared_ptr<Shared> shared, WebSocketAddress address)
      : shared_(std::move(shared)), address_(std::move(address)), resolver_(io_), tls_(ssl::context::tls_client) {
    if (address_.secure) {
      beast::error_code ec;
      tls_.set_default_verify_paths(ec);
      const std::string pem = TrustedPem();
      if (!ec && !pem.empty()) tls_.add_certificate_authority(net::buffer(pem), ec);
      tlsReady_ = !ec && SSL_CTX_set_min_proto_version(tls_.native_handle(), TLS1_2_VERSION) == 1;
      // An OpenSSL client does not verify the peer by default, so without this line the handshake
      // would succeed with an untrusted certificate.
      tls_.set_verify_mode(ssl::verify_peer);
      secure_ = std::make_unique<Secure>(io_, tls_);
    } else {
      plain_ = std::make_unique<Plain>(io_);
    }
  }
  // The handlers capture a bare this, so the thread must be joined before the members go.
  // Destroying a link therefore blocks until the I/O thread has left run().
  ~Link() {
    Close();
    if (thread_.joinable()) thread_.join();
  }

  void Start() {
    // The work guard keeps run() from returning while nothing is pending. After a failed
    // connection the thread stays idle until Close.
    guard_.emplace(io_.get_executor());
    thread_ = std::thread([this] { io_.run(); });
    net::post(io_, [this] { Resolve(); });
  }
  void Close() {
    // Close can come from OnApplicationQuit, OnDestroy and the destructor in turn; only the first
    // call acts.
    if (closeAsked_.exchange(true)) return;
    // Shut is posted because the socket belongs to the I/O thread. Posting comes before the guard
    // is dropped: in the other order run() could return for lack of work and Shut would not run.
    net::post(io_, [this] { Shut(); });
    guard_.reset();
  }
  void Send(bool binary, std::vector<uint8_t> payload, std::function<void(bool)> done) {
    // This refusal calls done on the caller's thread before Send returns. After Close a posted
    // handler might not run, since Shut stops the context.
    if (!open_ || closeAsked_) {
      done(false);
      return;
    }
    net::post(io_, [this, binary, payload = std::move(payload), done = std::move(done)]() mutable {
      // The socket may have closed between the post and this handler.
      if (!open_) return done(false);
      outbox_.push_back({binary, std::move(payload), std::move(done)});
      // Beast allows one write at a time on a stream, so a record queued during a write waits for
      // that write's completion to start it.
      if (!writing_) Write();
    });
  }

 private:
  using Plain = websocket::stream<tcp::socket>;
  using Secure = websocket::stream<ssl::stream<tcp::socket>>;
  struct Outgoing {
    bool binary;
    std::vector<uint8_t> payload;
    std::function<void(bool)> done;
  };

  // Calls f with the stream in use.
  template <typename F>
  void With(F&& f) {
    // The choice is made at run time, so f must compile for both stream types.
    if (secure_) {
      f(*secure_);
    } else {
      f(*plain_);
    }
  }
  tcp::socket& Socket() {
    tcp::socket* socket = nullptr;
    With([&](auto& ws) { socket = &beast::get_lowest_layer(ws); });
    return *socket;
  }

  // First step of a chain on the I/O thread: resolve, TCP connect, TLS handshake if secure,
  // WebSocket handshake, then reading. An error at any step goes to Fail.
  void Resolve() {
    resolver_.async_resolve(address_.host, std::to_string(address_.port),
                            [this](beast::error_code ec, tcp::resolver::results_type results) {
                              if (ec) return Fail();
                              net::async_connect(Socket(), results,
                                                 [this](beast::error_code ec2, const tcp::endpoint&) {
                                                   if (ec2) return Fail();
                                                   if (address_.secure) return SecureHandshake();
                                                   Handshake();
                                                 });
                            });
  }
  // TLS 1.2 or later; the certificate must chain to a trusted root and name the host.
  void SecureHandshake() {
    if (!tlsReady_) return Fail();
    auto& stream = secure_->next_layer();
    SSL* native = stream.native_handle();
    // The expected peer must be set before the handshake; checking the chain alone would accept a
    // certificate issued to some other host. An IP address is matched against the certificate's
    // address entries, a name against its DNS names.
    if (WebSocketAddress::IsIpAddress(address_.host)) {
      if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(native), address_.host.c_str()) != 1) return Fail();
    } else {
      if (SSL_set1_host(native, address_.host.c_str()) != 1) return Fail();
      // Server name indication lets a server with several names choose its certificate. The
      // standard does not permit IP literals in it, so the branch above leaves it out.
      if (SSL_set_tlsext_host_name(native, address_.host.c_str()) != 1) return Fail();
    }
    stream.async_handshake(ssl::stream_base::client, [this](beast::error_code ec2) {
      if (ec2) return Fail();
      Handshake();
    });
  }
  void Handshake() {
    With([this](auto& ws) {
      // A larger message makes the read fail, which closes the connection.
      ws.read_message_max(kMaxFrameBytes);
      ws.control_callback([this](websocket::frame_type kind, beast::string_view) {
        // Beast runs this callback during reads. Counting pings keeps a quiet but living
        // connection out of the time-out; pongs and close frames do not count.
        if (kind == websocket::frame_type::ping) shared_->SetLastMsgTimeToNow();
      });
      const std::string host = address_.host + ":" + std::to_string(address_.port);
      ws.async_handshake(host, address_.target, [this](beast::error_code ec) {
        if (ec) return Fail();
        // The order matters. open_ comes first so that whoever sees Connected can send, and the
        // time is set before the state because isInTimeout would otherwise measure silence from
        // the initial 0.
        open_ = true;
        shared_->SetLastMsgTimeToNow();
        shared_->state = State::Connected;
        Read();
      });
    });
  }
  // Each completed read starts the next, so one read is pending at a time and records keep their
  // arrival order.
  void Read() {
    With([this](auto& ws) {
      ws.async_read(buffer_, [this, &ws](beast::error_code ec, size_t) {
        if (ec) return Fail();
        shared_->SetLastMsgTimeToNow();
        const auto data = buffer_.cdata();
        const auto* begin = static_cast<const uint8_t*>(data.data());
        if (ws.got_text()) {
          shared_->Add(WebSocketRecMessage::Create(WebSocketMessageType::Message,
                                                   std::string(reinterpret_cast<const char*>(begin), data.size()),
                                                   std::nullopt));
        } else {
          shared_->Add(WebSocketRecMessage::Create(WebSocketMessageType::Message, std::nullopt,
                                                   std::vector<uint8_t>(begin, begin + data.size())));
        }
        // The bytes were copied into the record above. Left in the buffer, they would be followed
        // by the next message and delivered again with it.
        buffer_.consume(buffer_.size());
        Read();
      });
    });
  }
  void Write() {
    writing_ = true;
    Outgoing& next = outbox_.front();
    With([&](auto& ws) {
      ws.binary(next.binary);
      ws.async_write(net::buffer(next.payload), [this](beast::error_code ec, size_t) {
        Outgoing done = std::move(outbox_.front());
        outbox_.pop_front();
        writing_ = false;
        done.done(!ec);
        if (ec) return Fail();
        if (!outbox_.empty()) Write();
      });
    });
  }
  // The connection could not open or broke.
  void Fail() { Shut(); }
  // Runs on the I/O thread, and may run twice: once for a failure and again for Close. Socket
  // errors are ignored because the socket may not be connected or may already be closed.
  void Shut() {
    open_ = false;
    shared_->state = State::Closed;
    beast::error_code ignored;
    resolver_.cancel();
    Socket().shutdown(tcp::socket::shutdown_both, ignored);
    Socket().close(ignored);
    // Sends still queued end unsent.
    std::deque<Outgoing> left = std::exchange(outbox_, {});
    for (Outgoing& o : left) {
      if (o.done) o.done(false);
    }
    // A failure alone leaves the context running; only a requested close ends the thread.
    if (closeAsked_) io_.stop();
  }

  std::shared_ptr<Shared> shared_;
  WebSocketAddress address_;
  // Declared before the resolver and the streams, which are built on it and must be destroyed
  // first.
  net::io_context io_;
  std::optional<net::executor_work_guard<net::io_context::executor_type>> guard_;
  tcp::resolver resolver_;
  ssl::context tls_;
  bool tlsReady_ = false;
  std::unique_ptr<Plain> plain_;
  std::unique_ptr<Secure> secure_;
  beast::flat_buffer buffer_;
  std::deque<Outgoing> outbox_;
  bool writing_ = false;
  // Changed on the I/O thread but also read by Send on the caller's thread.
  std::atomic<bool> open_{false};
  std::atomic<bool> closeAsked_{false};
  std::thread thread_;
};

void WebSocketConnection::SetTrustedCertificates(std::string pem) {
  std::lock_guard lock(TrustLock());
  TrustSlot() = std::move(pem);
}

// The I/O thread calls this too, to stamp frames and pings, so a replacement clock must cope with
// calls from both threads.
std::chrono::system_clock::time_point WebSocketConnection::Now() {
  const Clock* clock = Seam<Clock>::Find();
  return clock ? (*clock)() : std::chrono::system_clock::now();
}

WebSocketConnection::WebSocketConnection() : shared_(std::make_shared<Shared>()) {}

// Defined here because destroying the unique_ptr needs the full Link type, which the header only
// declares.
WebSocketConnection::~WebSocketConnection() = default;

engine::Ref<WebSocketConnection> WebSocketConnection::Create() {
  const engine::Ref<engine::GameObject> object = engine::GameObject::Create("webSocket");
  engine::Object::DontDestroyOnLoad(object);
  engine::Ref<WebSocketConnection> connection = object->AddComponent<WebSocketConnection>();
  connection->Init();
  return connection;
}

void WebSocketConnection::Init() {
  set_state(State::Closed);
  readPump_ = ReadPump();
  writePump_ = WritePump();
}

void WebSocketConnection::Connect(const std::string& address) {
  // Set before the link starts, since the I/O thread writes the outcome to the same field and a
  // later write here could hide it.
  set_state(State::Connecting);
  const std::optional<WebSocketAddress> parsed = WebSocketAddress::Parse(address);
  if (!parsed) {
    set_state(State::Closed);
    return;
  }
  webSocket_ = std::make_unique<Link>(shared_, *parsed);
  webSocket_->Start();
}

// Keeps the queue in falling priority, with equal priorities in order of arrival. With 5, 3, 1
// waiting, a new 3 passes the 5 and the old 3 and lands before the 1. The first test handles the
// common append without a scan.
void WebSocketConnection::SendWrite(WebSocketSendMessage message) {
  std::lock_guard lock(writeLock_);
  if (writeMessages_.empty() || writeMessages_.back().priority >= message.priority) {
    writeMessages_.push_back(std::move(message));
    return;
  }
  auto it = writeMessages_.begin();
  while (it != writeMessages_.end() && it->priority >= message.priority) ++it;
  writeMessages_.insert(it, std::move(message));
}

// Drops whatever the caller's list held. It yields only what ReadPump has already moved, so a
// frame that arrived since the last Update waits for the next one.
void WebSocketConnection::FillAndClearMessages(std::vector<WebSocketRecMessage>& list) {
  list.clear();
  std::lock_guard lock(shared_->messageLock);
  for (WebSocketRecMessage& m : shared_->messages) list.push_back(std::move(m));
  shared_->messages.clear();
}

bool WebSocketConnection::isInTimeout() const {
  if (state() != State::Connected) return false;
  const int64_t silentMs = Millis(Now()) - shared_->lastMsgTime.load();
  // The division truncates, so the limit is reached at 8 full seconds: 7999 ms gives 7 and is not
  // a time-out, 8000 ms gives 8 and is. If the clock is set back, the silence turns negative and
  // does not count as a time-out.
  return silentMs / 1000 > 7;
}

WebSocketConnection::State WebSocketConnection::state() const { return shared_->state.load(); }

void WebSocketConnection::set_state(State state) { shared_->state = state; }

void WebSocketConnection::SetLastMsgTimeToNow() { shared_->SetLastMsgTimeToNow(); }

void WebSocketConnection::AddReadMessage(WebSocketRecMessage message) { shared_->Add(std::move(message)); }

// Returns without waiting; the state turns Closed later, when Shut runs on the I/O thread.
void WebSocketConnection::Close() {
  engine::Log::Info("Close");
  if (webSocket_) webSocket_->Close();
}

void WebSocketConnection::DestroyConnection() { engine::Object::DestroyImmediate(gameObject()); }

size_t WebSocketConnection::queuedSends() const {
  std::lock_guard lock(writeLock_);
  return writeMessages_.size();
}

void WebSocketConnection::Update() {
  if (readPump_) readPump_.MoveNext();
  if (writePump_) writePump_.MoveNext();
}

void WebSocketConnection::OnDestroy() {
  Close();
  // The I/O thread ends with the link; queued sends and untaken records go with the component.
  webSocket_.reset();
}

void WebSocketConnection::OnApplicationQuit() { Close(); }

engine::Routine WebSocketConnection::ReadPump() {
  for (;;) {
    {
      // The inner block releases the lock before the coroutine suspends. Held across the wait, it
      // would block the I/O thread's Add and FillAndClearMessages between frames.
      std::lock_guard lock(shared_->messageLock);
      for (WebSocketRecMessage& m : shared_->waitingMessages) shared_->messages.push_back(std::move(m));
      shared_->waitingMessages.clear();
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine WebSocketConnection::WritePump() {
  for (;;) {
    struct Flags {
      std::atomic<bool> complete{false};
      std::atomic<bool> isSuccess{false};
    };
    // Shared with the callback, which the I/O thread may still call after this coroutine has been
    // destroyed.
    const auto flags = std::make_shared<Flags>();
    std::optional<WebSocketSendMessage> taken;
    {
      // Once taken, a record is no longer affected by the queue: a higher priority arriving now
      // goes next but does not overtake it.
      std::lock_guard lock(writeLock_);
      if (!writeMessages_.empty()) {
        taken = std::move(writeMessages_.front());
        writeMessages_.pop_front();
      }
    }
    if (!taken) {
      co_await engine::NextFrame{};
      continue;
    }
    const auto done = [flags](bool ok) {
      // The result is stored before complete, so the loop that waits for complete reads a finished
      // value.
      flags->isSuccess = ok;
      flags->complete = true;
    };
    // Non-empty bytes win over text, and an empty byte array falls through to the text. A record
    // with neither fails, while an empty string that is present goes out as an empty text frame.
    if (taken->byteData && !taken->byteData->empty()) {
      if (webSocket_) {
        webSocket_->Send(true, *taken->byteData, done);
      } else {
        done(false);
      }
    } else if (taken->strData && webSocket_) {
      webSocket_->Send(false, std::vector<uint8_t>(taken->strData->begin(), taken->strData->end()), done);
    } else {
      done(false);
    }
    while (!flags->complete) co_await engine::NextFrame{};
    // Called from the pump, so onSent runs on the thread that calls Update, not on the I/O thread.
    if (taken->onSent) taken->onSent(flags->isSuccess);
    // Limits the pump to one record a frame even when sends fail at once: three records queued
    // without a link take three frames to fail.
    co_await engine::NextFrame{};
  }
}

}  // namespace matchserver
