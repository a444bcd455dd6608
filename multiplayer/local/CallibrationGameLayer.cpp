/*
 * Walks the player through a list of calibration poses, moving on once every racket has a
 * reference point for the current one. Enabling pairs connections with rackets and restarts at
 * step zero; each frame then drains controller samples from the active connections and passes on
 * the newest touched one. Once the index reaches the end of the list, the layer stops taking
 * messages and sets the active rackets to poll for themselves.
 */
#include "multiplayer/local/CallibrationGameLayer.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "multiplayer/local/ConnectionHandler.h"
#include "multiplayer/local/RacketControlDataReceiver.h"
#include "multiplayer/local/ServerDetectionNavigation.h"
#include "multiplayer/local/ZbUDPNetworkServer.h"
#include "ui/Label.h"

namespace {

// The link owns the handlers, so these raw pointers are collected afresh for each pass and not
// stored.
std::vector<ConnectionHandler*> Connections() {
  std::vector<ConnectionHandler*> found;
  if (const engine::Ref<ZbUDPNetworkServer> link = ZbUDPNetworkServer::keptInstance()) {
    for (const auto& handler : link->handlers) {
      if (auto* c = dynamic_cast<ConnectionHandler*>(handler.get())) found.push_back(c);
    }
  }
  return found;
}

}  // namespace

void CallibrationGameLayer::OnEnable() {
  if (const auto nav = ServerDetectionNavigation::Current())
    nav->EnableView(ServerDetectionNavigation::CameraType::RacketView);
  const engine::Ref<ZbUDPNetworkServer> link = ZbUDPNetworkServer::keptInstance();
  size_t next = 0;
  if (link) {
    for (const auto& handler : link->handlers) {
      auto connection = std::dynamic_pointer_cast<ConnectionHandler>(handler);
      if (!connection) continue;
      // Only connections advance the racket index; other handlers on the link use up no slot. An
      // empty slot still consumes its connection: with slots {empty, R} and connections A and B, A
      // drives nothing and B drives R.
      if (next >= rackets.size()) break;
      const engine::Ref<RacketControlDataReceiver> racket = rackets[next++];
      if (!racket) continue;
      racket->gameObject()->SetActive(true);
      racket->myHandler = connection;
    }
  }
  activeCallibrationIndex = 0;
  ShowActiveCallibration();
}

void CallibrationGameLayer::OnDisable() {
  for (const auto& racket : rackets) {
    if (racket) racket->gameObject()->SetActive(false);
  }
}

void CallibrationGameLayer::ShowActiveCallibration() {
  if (!isCallibrated()) {
    if (instructionsText)
      instructionsText->SetText(callibrations[static_cast<size_t>(activeCallibrationIndex)].instructions);
    return;
  }
  if (instructionsText) instructionsText->SetText("Congrats, your device is now callibrated");
  for (const auto& racket : rackets) {
    if (racket && racket->gameObject()->activeInHierarchy()) racket->shouldPollForData = true;
  }
}

void CallibrationGameLayer::Update() {
  UILayer::Update();
  if (isCallibrated()) return;
  for (ConnectionHandler* connection : Connections()) {
    if (!connection->isActive()) continue;
    std::optional<ControllerData> touched;
    auto& unread = connection->unreadMessages;
    // Messages are queued in arrival order, so walking backwards makes the first touched sample
    // found the newest, and an erase leaves the indices still to visit valid. Controller samples
    // are removed whether touched or not; other message types stay unread.
    for (size_t i = unread.size(); i-- > 0;) {
      if (unread[i]->type != UDPMessageBase::MessageType::ControllerDataMessage) continue;
      ControllerData sample = unread[i]->GetMessage<ControllerData>();
      unread.erase(unread.begin() + static_cast<std::ptrdiff_t>(i));
      if (!touched && sample.isUserTouchingSurface) touched = sample;
    }
    if (touched) OnCallibrationReceived(*touched);
    // That sample may have completed the last step; the connections not yet visited then keep
    // their unread messages.
    if (isCallibrated()) return;
  }
}

void CallibrationGameLayer::OnCallibrationReceived(const ControllerData& data) {
  engine::Log::Info("CallibrationGameLayer - receiving callibration");
  if (isCallibrated()) return;
  const auto type = callibrations[static_cast<size_t>(activeCallibrationIndex)].type;
  for (const auto& racket : rackets) {
    if (!racket || !racket->gameObject()->activeInHierarchy() || !racket->myHandler) continue;
    // The receiver id in a sample is this phone's own id for the connection, so it picks out the
    // racket bound to that connection.
    if (racket->myHandler->myId == data.receiverId) racket->SetReferencePoint(type, data);
  }
  // Every slot counts, including inactive rackets, so one empty slot or an empty list holds the
  // step back.
  bool all = !rackets.empty();
  for (const auto& racket : rackets) all = all && racket && racket->HasCallibratedForType(type);
  if (!all) return;
  ++activeCallibrationIndex;
  ShowActiveCallibration();
}
