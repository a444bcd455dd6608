/*
 * Turns an object from the samples queued on a connection, applying the newest each frame and
 * discarding the older ones. The last sample is kept for the base class to calibrate from; until
 * one arrives, the local device's attitude is used.
 */
#include "multiplayer/local/GyroControllerDisplay.h"

#include "engine/DeviceMotion.h"
#include "engine/Log.h"
#include "multiplayer/local/ConnectionHandler.h"
#include "multiplayer/local/ZbUDPNetworkServer.h"

engine::Quaternion GyroControllerDisplay::CurrentAttitude() const {
  return lastControlMessage ? lastControlMessage->attitude : engine::DeviceMotion::attitude();
}

void GyroControllerDisplay::Update() {
  const engine::Ref<ZbUDPNetworkServer> server = link ? link : ZbUDPNetworkServer::keptInstance();
  if (!server) return;
  ConnectionHandler* connection = nullptr;
  for (const auto& handler : server->handlers) {
    connection = dynamic_cast<ConnectionHandler*>(handler.get());
    // The first connection is taken whether or not it is active.
    if (connection != nullptr) break;
  }
  if (connection == nullptr) return;
  auto& unread = connection->unreadMessages;
  bool applied = false;
  for (size_t i = unread.size(); i-- > 0;) {
    if (unread[i]->type != UDPMessageBase::MessageType::ControllerDataMessage) continue;
    engine::Log::Info("received message");
    ControllerData sample = unread[i]->GetMessage<ControllerData>();
    unread.erase(unread.begin() + static_cast<std::ptrdiff_t>(i));
    if (!applied) {
      lastControlMessage = sample;
      applied = true;
    }
  }
  // Without a new sample no step is taken, so the object can rest partway to its target.
  if (applied) TurnTowards(lastControlMessage->attitude);
}
