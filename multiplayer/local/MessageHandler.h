#pragma once

#include "engine/Ref.h"
#include "multiplayer/local/UDPMessageBase.h"

class ZbUDPNetworkServer;

// The base of the local link's handlers: the link hands each received message to the first
// registered handler that accepts it.
class MessageHandler {
 public:
  virtual ~MessageHandler() = default;

  // The link it is registered with; empty when none.
  engine::Ref<ZbUDPNetworkServer> server;

  virtual void OnAddedToServer(engine::Ref<ZbUDPNetworkServer> to) { server = to; }
  virtual void OnRemovedFromServer(engine::Ref<ZbUDPNetworkServer> /*from*/) { server = {}; }
  // A message of this application.
  virtual bool CanAcceptMessage(const UDPMessageBase& message) const;
  virtual void OnMessageReceived(const UDPMessageBase& /*message*/) {}
  // The handler's timers, once a frame with the frame's real time.
  virtual void Tick(float /*seconds*/) {}

 protected:
  // The message's datagram, stamped with the link's application name.
  std::vector<uint8_t> Bytes(UDPMessageBase& message) const;
};
