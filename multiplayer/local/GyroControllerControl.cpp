/*
 * While enabled, samples the phone's motion each frame, sends the sample over the active
 * connections and takes one smoothing step towards the phone's attitude. A link set on the
 * component comes first, then the game's kept one; with neither, the object still turns but
 * nothing is sent.
 */
#include "multiplayer/local/GyroControllerControl.h"

#include "engine/DeviceMotion.h"
#include "engine/Log.h"
#include "multiplayer/local/ConnectionHandler.h"
#include "multiplayer/local/RacketControlDataSender.h"
#include "multiplayer/local/ZbUDPNetworkServer.h"

engine::Quaternion GyroControllerControl::CurrentAttitude() const { return engine::DeviceMotion::attitude(); }
bool GyroControllerControl::GyroState() const { return engine::DeviceMotion::gyroEnabled(); }
void GyroControllerControl::OnToggleGyro() {
  engine::DeviceMotion::SetGyroEnabled(!engine::DeviceMotion::gyroEnabled());
}

void GyroControllerControl::OnToggleController() {
  if (gyroEnabled) {
    DetachGyro();
  } else {
    // Attaching again captures both headings afresh, so the object's current direction becomes the
    // new base.
    AttachGyro();
  }
}

void GyroControllerControl::Update() {
  if (!gyroEnabled) return;
  ControllerData msg = RacketControlDataSender::Sample(false);
  engine::Log::Info("RacketControlDataSender - sending message");
  engine::Log::Info("msg.rotationRate: " + msg.rotationRate.ToString() +
                    ", msg.rotationRateUnbiased: " + msg.rotationRateUnbiased.ToString());
  const engine::Ref<ZbUDPNetworkServer> server = link ? link : ZbUDPNetworkServer::keptInstance();
  if (server) {
    // The copy holds its own references, so the loop stays valid if the link's list changes during
    // a send.
    const auto handlers = server->handlers;
    for (const auto& handler : handlers) {
      auto* connection = dynamic_cast<ConnectionHandler*>(handler.get());
      if (connection != nullptr && connection->isActive() && connection->Send(msg)) ++samplesSent;
    }
  }
  TurnTowards(engine::DeviceMotion::attitude());
}
