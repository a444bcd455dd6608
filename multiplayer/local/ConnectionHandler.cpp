/*
 * Runs the link's connections: each sends requests until its peer is known, then heartbeats, and
 * queues other incoming messages for readers to take out. Being added to the link assigns the id
 * and triggers the first beat, which Tick then repeats at a fixed interval. On the accepting side
 * a request creates a connection whose peer is already known, so it opens with a heartbeat, and
 * that message tells the requesting side its peer's id.
 */
#include "multiplayer/local/ConnectionHandler.h"

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "multiplayer/local/ZbUDPNetworkServer.h"

using MessageType = UDPMessageBase::MessageType;

bool ConnectionHandler::isActive() const {
  if (ended || !isReceiverIdKnown || !lastReceievedMessageTime) return false;
  // The limit itself counts as silent too long: with the default of 10, a peer last heard 9.9
  // seconds ago is active and one last heard 10 seconds ago is not.
  const int64_t silence = engine::WallClock::UtcNowTicks() - *lastReceievedMessageTime;
  return static_cast<double>(silence) < secondsTillDeactivateConnection * engine::WallClock::kTicksPerSecond;
}

void ConnectionHandler::OnAddedToServer(engine::Ref<ZbUDPNetworkServer> to) {
  MessageHandler::OnAddedToServer(to);
  // The id must be assigned before Beat below, because the first request already carries it.
  if (to) myId = to->NextClientId();
  running_ = true;
  untilBeat_ = 0;
  Beat();
}

void ConnectionHandler::OnRemovedFromServer(engine::Ref<ZbUDPNetworkServer> from) {
  running_ = false;
  MessageHandler::OnRemovedFromServer(from);
}

bool ConnectionHandler::CanAcceptMessage(const UDPMessageBase& message) const {
  if (message.receiverId != myId || !MessageHandler::CanAcceptMessage(message)) return false;
  // Only the peer's own endpoint speaks for this connection.
  if (!message.senderAddress.Equals(receiver.Address) || message.senderPort != receiver.Port) return false;
  return !isReceiverIdKnown || message.senderId == receiverId;
}

void ConnectionHandler::OnMessageReceived(const UDPMessageBase& message) {
  // A reject ends the request; it never makes the connection active.
  if (message.type == MessageType::ConnectionReject) {
    ended = true;
    engine::Log::Info("ConnectionHandler - rejected by " + receiver.ToString());
    // The link may let go of this object here, so removal is the last step before returning and no
    // member is touched afterwards.
    if (server) server->RemoveHandler(this);
    return;
  }
  // Any accepted message other than a reject proves the peer alive, so data keeps the connection
  // open just as heartbeats do.
  lastReceievedMessageTime = engine::WallClock::UtcNowTicks();
  receiverId = message.senderId;
  isReceiverIdKnown = true;
  if (message.type == MessageType::HeartbeatMessage) return;
  for (const std::shared_ptr<UDPMessageBase>& spare : spare_) {
    // A count of 1 means only the pool holds the message. One still unread, or held by a reader,
    // has a higher count and is not overwritten.
    if (spare.use_count() == 1) {
      *spare = message;
      unreadMessages.push_back(spare);
      return;
    }
  }
  auto kept = std::make_shared<UDPMessageBase>(message);
  // With 32 pooled messages all in use, a 33rd is still queued, but it is freed once its readers
  // let go instead of being reused.
  if (spare_.size() < kSpareMessages) spare_.push_back(kept);
  unreadMessages.push_back(std::move(kept));
}

// Ids and app name are overwritten on each call, so one message object can go out over several
// connections in turn.
bool ConnectionHandler::Send(UDPMessageBase& message) {
  if (!server) return false;
  message.senderId = myId;
  message.receiverId = receiverId;
  message.app = server->appName;
  message.SerializeInto(sendBuffer_);
  return server->SendMessage(receiver.Address, receiver.Port, sendBuffer_);
}

void ConnectionHandler::Beat() {
  if (!server) return;
  if (isReceiverIdKnown) {
    if (!isActive()) {
      ended = true;
      engine::Log::Info("ConnectionHandler - connection to " + receiver.ToString() + " is dead");
      server->RemoveHandler(this);
      return;
    }
    HeartbeatMessage heartbeat;
    Send(heartbeat);
  } else {
    // The first request goes out when the handler is added and the 20th at least 4.75 s later; the
    // next beat, at about 5 s, gives up.
    if (connectRequestsSent >= kMaxConnectRequests) {
      ended = true;
      engine::Log::Info("ConnectionHandler - no answer from " + receiver.ToString());
      server->RemoveHandler(this);
      return;
    }
    RequestConnectionMessage request(myId);
    const std::vector<uint8_t> bytes = Bytes(request);
    server->SendMessage(receiver.Address, receiver.Port, bytes);
    ++connectRequestsSent;
    engine::Log::Info("ConnectionHandler - RequestConnection");
  }
  untilBeat_ = kHeartbeatSeconds;
}

void ConnectionHandler::Tick(float seconds) {
  if (!running_) return;
  // A beat restarts the full interval, so a long frame causes one beat and no burst to catch up.
  untilBeat_ -= seconds;
  if (untilBeat_ <= 0) Beat();
}

bool AcceptConnectionsHandler::CanAcceptMessage(const UDPMessageBase& message) const {
  return message.type == MessageType::RequestConnection && MessageHandler::CanAcceptMessage(message);
}

void AcceptConnectionsHandler::OnMessageReceived(const UDPMessageBase& message) {
  engine::Log::Info("AcceptConnectionsHandler - OnMessageReceived");
  if (!server) return;
  int count = 0;
  bool found = false;
  // The count covers every connection on the link, active or not, so a silent one keeps its place
  // until it is removed.
  for (const auto& handler : server->handlers) {
    const auto* connection = dynamic_cast<const ConnectionHandler*>(handler.get());
    if (connection == nullptr) continue;
    ++count;
    // The same controller: same endpoint and id (a repeat sent before it heard this phone).
    if (connection->receiver.Address.Equals(message.senderAddress) && connection->receiver.Port == message.senderPort &&
        connection->receiverId == message.senderId) {
      found = true;
    }
  }
  // Repeats are settled before the capacity check; with maxConnections at 1, the accepted
  // controller is not rejected for asking again.
  if (found) return;
  if (count < maxConnections) {
    EstablishNewConnection(message);
  } else {
    RejectNewConnection(message);
  }
}

void AcceptConnectionsHandler::EstablishNewConnection(const UDPMessageBase& message) {
  engine::Log::Info("EstablishNewConnection");
  auto connection = std::make_shared<ConnectionHandler>(message.senderAddress, message.senderPort);
  // Peer id and time have to be in place before the handler is added, since that leads to its
  // first beat. Without the id the beat would be a request; without the time the connection would
  // count as inactive and end itself.
  connection->receiverId = message.senderId;
  connection->isReceiverIdKnown = true;
  connection->lastReceievedMessageTime = engine::WallClock::UtcNowTicks();
  server->AddHandler(connection);
  // The loop runs over a copy, so a listener can change the list while it is being called.
  const auto listeners = onNewConnection;
  for (const auto& listener : listeners) {
    if (listener) listener();
  }
}

void AcceptConnectionsHandler::RejectNewConnection(const UDPMessageBase& message) {
  RejectConnectionMessage reject(message.senderId);
  const std::vector<uint8_t> bytes = Bytes(reject);
  server->SendMessage(message.senderAddress, message.senderPort, bytes);
}
