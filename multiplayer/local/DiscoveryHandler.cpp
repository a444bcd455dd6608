/*
 * Lets phones find each other: one handler broadcasts discovery messages at an interval and keeps
 * a list of the phones that reply, while the other answers each discovery with an introduction.
 * Entries are identified by address and port, renewed by each introduction, and dropped on a
 * reject or after too long a silence.
 */
#include "multiplayer/local/DiscoveryHandler.h"

#include <algorithm>

#include "engine/WallClock.h"
#include "multiplayer/local/ZbUDPNetworkServer.h"

using MessageType = UDPMessageBase::MessageType;

bool ServerListExtensions::ContainsEndpoint(const std::vector<Server>& servers, ZbIPAddress address, int32_t port) {
  return std::any_of(servers.begin(), servers.end(),
                     [&](const Server& s) { return s.serverAddress.Equals(address) && s.port == port; });
}

void ServerListExtensions::RemoveByEndpoint(std::vector<Server>& servers, ZbIPAddress address, int32_t port) {
  // Running from the end means an erase shifts only entries already checked, and every entry with
  // this endpoint is removed.
  for (size_t i = servers.size(); i-- > 0;) {
    if (servers[i].serverAddress.Equals(address) && servers[i].port == port) {
      servers.erase(servers.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

bool DiscoveryHandler::CanAcceptMessage(const UDPMessageBase& message) const {
  return message.type == MessageType::ServerDiscoveryMessage && MessageHandler::CanAcceptMessage(message);
}

void DiscoveryHandler::OnMessageReceived(const UDPMessageBase& message) {
  if (!server) return;
  // Nothing is remembered about the asker, so repeated discoveries get repeated introductions. The
  // searching phone relies on them to keep its entry alive.
  IntroductionMessage introduction;
  const std::vector<uint8_t> bytes = Bytes(introduction);
  server->SendMessage(message.senderAddress, message.senderPort, bytes);
}

void FindServersHandler::OnAddedToServer(engine::Ref<ZbUDPNetworkServer> to) {
  MessageHandler::OnAddedToServer(to);
  running_ = true;
  // The first broadcast goes out at once and also sets the timer that Tick counts down.
  Broadcast();
}

void FindServersHandler::OnRemovedFromServer(engine::Ref<ZbUDPNetworkServer> from) {
  running_ = false;
  MessageHandler::OnRemovedFromServer(from);
}

bool FindServersHandler::CanAcceptMessage(const UDPMessageBase& message) const {
  return (message.type == MessageType::ServerIntroductionMessage || message.type == MessageType::ServerReject) &&
         MessageHandler::CanAcceptMessage(message);
}

void FindServersHandler::OnMessageReceived(const UDPMessageBase& message) {
  if (message.type == MessageType::ServerReject) {
    ServerListExtensions::RemoveByEndpoint(servers, message.senderAddress, message.senderPort);
    return;
  }
  const int64_t now = engine::WallClock::UtcNowTicks();
  // A known endpoint only has its time renewed, so repeated introductions add no duplicates and
  // the list keeps the order of first contact.
  for (Server& s : servers) {
    if (s.serverAddress.Equals(message.senderAddress) && s.port == message.senderPort) {
      s.lastHeardTicks = now;
      return;
    }
  }
  servers.push_back({message.senderAddress, message.senderPort, now});
}

void FindServersHandler::Broadcast() {
  if (!server) return;
  DiscoveryMessage discovery;
  server->SendBroadcast(Bytes(discovery));
  ++broadcastsSent;
  untilNext_ = delayBetweenMessagesSeconds;
}

void FindServersHandler::Tick(float seconds) {
  if (!running_) return;
  const int64_t now = engine::WallClock::UtcNowTicks();
  const auto dead = static_cast<int64_t>(kDeadSeconds * engine::WallClock::kTicksPerSecond);
  // An entry last heard exactly 10 seconds ago already goes. At one broadcast per half second,
  // that takes about twenty unanswered broadcasts in a row.
  std::erase_if(servers, [&](const Server& s) { return now - s.lastHeardTicks >= dead; });
  untilNext_ -= seconds;
  if (untilNext_ <= 0) Broadcast();
}
