#pragma once

#include <vector>

#include "multiplayer/local/MessageHandler.h"

// One game phone heard on the network: the source of its introduction.
struct Server {
  ZbIPAddress serverAddress;
  int32_t port = 0;
  // Wall-clock ticks of its last introduction.
  int64_t lastHeardTicks = 0;
};

class ServerListExtensions {
 public:
  static bool ContainsEndpoint(const std::vector<Server>& servers, ZbIPAddress address, int32_t port);
  static void RemoveByEndpoint(std::vector<Server>& servers, ZbIPAddress address, int32_t port);
};

// The game phone's side of discovery: every discovery of this application is answered with an
// introduction to its sender.
class DiscoveryHandler : public MessageHandler {
 public:
  bool CanAcceptMessage(const UDPMessageBase& message) const override;
  void OnMessageReceived(const UDPMessageBase& message) override;
};

// The racket phone's side: a discovery broadcast every delayBetweenMessagesSeconds while
// registered, and the list of game phones that introduced themselves. An entry is kept by its
// own endpoint only (a reject from elsewhere does not touch it) and leaves the list when its
// phone rejects or is not heard from for kDeadSeconds.
class FindServersHandler : public MessageHandler {
 public:
  static constexpr double kDeadSeconds = 10.0;

  float delayBetweenMessagesSeconds = 0.5f;
  std::vector<Server> servers;
  // Broadcast runs started, for reports and tests.
  int broadcastsSent = 0;

  void OnAddedToServer(engine::Ref<ZbUDPNetworkServer> to) override;
  void OnRemovedFromServer(engine::Ref<ZbUDPNetworkServer> from) override;
  bool CanAcceptMessage(const UDPMessageBase& message) const override;
  void OnMessageReceived(const UDPMessageBase& message) override;
  void Tick(float seconds) override;

 private:
  float untilNext_ = 0;
  bool running_ = false;
  void Broadcast();
};
