#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/BehaviourSingleton.h"
#include "multiplayer/local/MessageHandler.h"
#include "multiplayer/local/ZbIPAddress.h"

// The phone's endpoint of the local racket link: one UDP socket on the first free port of 7000 to
// 7010 (broadcast allowed, no address reuse), a list of handlers, and the received datagrams
// drained once a frame on the main thread. Every datagram is checked whole before any handler
// sees it; one that does not read is dropped with "exception: " and the reason, and so is the
// link's own broadcast coming back.
//
// Settings (before StartServer): the address to listen at (any by default, else that address
// and, beside it, a socket on the broadcast address, which is how broadcasts reach a loopback
// link), the broadcast address (255.255.255.255 by default) and the first port of the range
// (tests only). The options --lan-address and --lan-broadcast set the first two.
class ZbUDPNetworkServer : public BehaviourSingleton<ZbUDPNetworkServer> {
 public:
  static constexpr int32_t startingAtPort = 7000;
  static constexpr int32_t maxNumberOfPortsToCheck = 10;
  // Most datagrams handled in one frame; the rest wait for the next.
  static constexpr int kMaxDatagramsPerFrame = 256;

  ZbIPAddress listenAddress = ZbIPAddress::Any();
  ZbIPAddress broadcastAddress = ZbIPAddress::Broadcast();
  int32_t firstPort = startingAtPort;
  // The application name every datagram carries; empty: the back-end constants' name at start.
  std::string appName;

  std::vector<std::shared_ptr<MessageHandler>> handlers;
  int32_t currentId = -1;

  // Counts of this run, for the reports and tests.
  struct Counts {
    int64_t received = 0;  // handed to a handler
    int64_t refused = 0;   // did not read, or no handler took it
    int64_t own = 0;       // the link's own broadcasts
    int64_t sent = 0;
  };
  Counts counts;

  void StartServer();
  void EndServer();
  bool isBound() const { return socket_ >= 0; }
  // The bound endpoint; empty when no port was free.
  std::optional<ZbIPEndPoint> localEndPoint() const;

  void AddHandler(std::shared_ptr<MessageHandler> handler);
  void RemoveHandler(const MessageHandler* handler);
  MessageHandler* FindMessageHandlerForMessage(const UDPMessageBase& message) const;
  int32_t NextClientId() { return ++currentId; }

  // One datagram to the endpoint; false when the send failed (logged).
  bool SendMessage(ZbIPAddress destination, int32_t port, std::span<const uint8_t> bytes);
  // The same bytes to the broadcast address on every port of the range, in order.
  void SendBroadcast(std::vector<uint8_t> bytes);

  // The per-frame loops: every datagram that waits, then the broadcasts that wait.
  void DoReceieveMessages();
  void DoBroadcastMessage();

  ZbUDPNetworkServer();
  ~ZbUDPNetworkServer() override;

  // Reads the options into the settings.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Handles one datagram as if it came from the source (tests, the benchmark).
  void HandleDatagram(std::span<const uint8_t> bytes, ZbIPEndPoint source);

 private:
  struct Broadcast {
    std::vector<uint8_t> bytes;
    int32_t nextPort = 0;
  };
  int socket_ = -1;
  int broadcastSocket_ = -1;
  // Counts the closes, so a read knows whether its sockets are still open.
  int64_t socketCloses_ = 0;
  int32_t port_ = 0;
  std::vector<ZbIPAddress> localAddresses_;
  std::deque<Broadcast> broadcasts_;
  // The datagrams one call reads, with their buffers; made by the first read, kept after.
  struct Batch;
  std::unique_ptr<Batch> batch_;
  // The datagram being handled; its buffers stay from one datagram to the next.
  UDPMessageBase received_;
  std::vector<std::shared_ptr<MessageHandler>> ticking_;

  bool Bind(int32_t port);
  void CloseSockets();
  bool IsOwn(ZbIPEndPoint source) const;
  int Drain(int fd, int budget);
};
