#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Seam.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "multiplayer/matchserver/WebSocketMessages.h"

namespace matchserver {

// The largest message a client sends, and the most a received frame may hold: that message with
// the fields a room server wraps around it (envelope, sender id).
inline constexpr size_t kMaxMessageBytes = 64000;
inline constexpr size_t kMaxFrameBytes = kMaxMessageBytes + 1024;

// A ws:// or wss:// address taken apart: host, port (80, or 443 for wss, when not given) and the
// path (at least "/").
struct WebSocketAddress {
  std::string host;
  uint16_t port = 80;
  std::string target = "/";
  bool secure = false;  // wss://: TLS with the peer's certificate checked
  // ws://HOST[:PORT][/PATH] or wss://...; none for anything else (another scheme, a bad host or
  // port).
  static std::optional<WebSocketAddress> Parse(std::string_view url);
  static bool IsIpAddress(std::string_view host);
  // 127.0.0.0/8, ::1 or "localhost".
  static bool IsLoopbackHost(std::string_view host);
};

// One WebSocket connection of the match-server client, a component on a scene object of its
// own that survives scene loads. Its socket work runs on one I/O thread of its own, which only
// appends received frames under a lock; every frame the read pump moves them to the list the
// owner takes (FillAndClearMessages) and the write pump sends the first of a priority queue,
// one at a time. A connection is used for one connect; owners destroy it and make a new one.
// A wss:// address is spoken over TLS (1.2 or later): the server's certificate must chain to a
// trusted root (the system's, plus any set by SetTrustedCertificates) and name the host (its DNS
// name or IP address), or the connection ends in Closed.
class WebSocketConnection : public engine::Component {
 public:
  static constexpr const char* kTypeName = "WebSocketConnection";
  enum class State { Closed = 0, Connected = 1, Connecting = 2, Closing = 3 };

  // The seam of the clock of the silence time-out: the system clock unless a test fills it.
  struct Clock : SeamCall<std::chrono::system_clock::time_point()> {
    using SeamCall::SeamCall;
  };
  static std::chrono::system_clock::time_point Now();
  // Roots (PEM) trusted for wss:// besides the system's, for connections made from now on (a
  // test's own certificate); empty trusts the system's only.
  static void SetTrustedCertificates(std::string pem);

  WebSocketConnection();
  ~WebSocketConnection() override;

  static engine::Ref<WebSocketConnection> Create();
  void Init();
  // Starts connecting to a ws:// or wss:// address; the outcome arrives on the I/O thread. An address the
  // client cannot use ends at once in Closed.
  void Connect(const std::string& address);
  void SendWrite(WebSocketSendMessage message);
  template <SavedRecord T>
  void SendProto(const T& proto) {
    WebSocketSendMessage message;
    message.SetBytesFromProto(proto);
    SendWrite(std::move(message));
  }
  void FillAndClearMessages(std::vector<WebSocketRecMessage>& list);
  bool isInTimeout() const;
  bool readyToReceive() const { return state() == State::Connected; }
  State state() const;
  void set_state(State state);
  void SetLastMsgTimeToNow();
  void AddReadMessage(WebSocketRecMessage message);
  void Close();
  void DestroyConnection();

  // Records waiting in the send queue (tests).
  size_t queuedSends() const;

  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  struct Shared;
  class Link;

 private:
  engine::Routine ReadPump();
  engine::Routine WritePump();

  std::shared_ptr<Shared> shared_;
  std::unique_ptr<Link> webSocket_;
  mutable std::mutex writeLock_;
  std::deque<WebSocketSendMessage> writeMessages_;
  engine::Routine readPump_;
  engine::Routine writePump_;
};

}  // namespace matchserver
