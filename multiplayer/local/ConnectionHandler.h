#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "multiplayer/local/MessageHandler.h"

// One end of a connection of the local link: requests until the peer answers, then heartbeats
// every 0.25 s, and keeps what the peer sends besides heartbeats and rejects in unreadMessages.
// The connection is bound to the peer's endpoint: a message for it from any other address or
// port, or with another sender id once the peer's id is known, is not taken. A request that
// gets no answer within kMaxConnectRequests heartbeats ends the connection (the handler leaves
// the link), as do secondsTillDeactivateConnection seconds of silence.
class ConnectionHandler : public MessageHandler {
 public:
  static constexpr float kHeartbeatSeconds = 0.25f;
  static constexpr int kMaxConnectRequests = 20;

  ConnectionHandler(ZbIPAddress address, int32_t port) : receiver{address, port} {}

  ZbIPEndPoint receiver;
  int32_t myId = 0;
  int32_t receiverId = 0;
  bool isReceiverIdKnown = false;
  // Wall-clock ticks of the last message from the peer; empty before the first.
  std::optional<int64_t> lastReceievedMessageTime;
  double secondsTillDeactivateConnection = 10;
  std::vector<std::shared_ptr<UDPMessageBase>> unreadMessages;
  // Most messages kept for reuse once read.
  static constexpr size_t kSpareMessages = 32;
  // Requests sent so far while the peer's id is missing.
  int connectRequestsSent = 0;
  // Whether the handler gave up or was dropped by the peer (it has left the link then).
  bool ended = false;

  bool isActive() const;

  void OnAddedToServer(engine::Ref<ZbUDPNetworkServer> to) override;
  void OnRemovedFromServer(engine::Ref<ZbUDPNetworkServer> from) override;
  bool CanAcceptMessage(const UDPMessageBase& message) const override;
  void OnMessageReceived(const UDPMessageBase& message) override;
  void Tick(float seconds) override;
  // Stamps both ids and sends the message to the peer; false when not sent.
  bool Send(UDPMessageBase& message);

 private:
  float untilBeat_ = 0;
  bool running_ = false;
  void Beat();
  // The messages handed out, reused once nobody else holds one; the datagram's buffer.
  std::vector<std::shared_ptr<UDPMessageBase>> spare_;
  std::vector<uint8_t> sendBuffer_;
};

// The game phone's acceptor of controllers: the first request from a controller gets a
// connection of its own (up to maxConnections); a repeat from that controller changes nothing;
// any other gets a reject.
class AcceptConnectionsHandler : public MessageHandler {
 public:
  int32_t maxConnections = 1;
  // Raised after a connection is accepted.
  std::vector<std::function<void()>> onNewConnection;

  bool CanAcceptMessage(const UDPMessageBase& message) const override;
  void OnMessageReceived(const UDPMessageBase& message) override;
  void EstablishNewConnection(const UDPMessageBase& message);
  void RejectNewConnection(const UDPMessageBase& message);
};
