/*
 * Samples the motion sensors and sends the result over the link's active connections. Update paces
 * the continuous samples and passes them to SendDataNow, which can also be called directly for a
 * touched sample. OnEnable switches continuous sending off, so it has to be set after the
 * component is enabled.
 */
#include "multiplayer/local/RacketControlDataSender.h"

#include "engine/DeviceMotion.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "multiplayer/local/ConnectionHandler.h"
#include "multiplayer/local/LanNumberText.h"
#include "multiplayer/local/ZbUDPNetworkServer.h"

ControllerData RacketControlDataSender::Sample(bool isTouching) {
  using engine::DeviceMotion;
  ControllerData msg;
  msg.attitude = DeviceMotion::attitude();
  msg.gravity = DeviceMotion::gravity();
  msg.rotationRate = DeviceMotion::rotationRate();
  msg.rotationRateUnbiased = DeviceMotion::rotationRateUnbiased();
  msg.screenOrientation = 1;  // portrait
  msg.updateInterval = DeviceMotion::gyroUpdateInterval();
  msg.userAcceleration = DeviceMotion::userAcceleration();
  msg.headingAccuracy = DeviceMotion::headingAccuracy();
  msg.magneticHeading = DeviceMotion::magneticHeading();
  msg.rawMagneticVector = DeviceMotion::rawMagneticVector();
  msg.magneticTimestamp = DeviceMotion::compassTimestamp();
  msg.trueHeading = DeviceMotion::trueHeading();
  msg.isUserTouchingSurface = isTouching;
  // Without a touch the position is zero, so read it only when isUserTouchingSurface is set.
  msg.touchPosition = isTouching ? engine::Input::mousePosition() : engine::Vector3();
  return msg;
}

void RacketControlDataSender::SendDataNow(bool isTouching) {
  ControllerData msg = Sample(isTouching);
  engine::Log::Info("RacketControlDataSender - sending message");
  engine::Log::Info({"msg.rotationRate: ", LanNumberText(msg.rotationRate).view(),
                     ", msg.rotationRateUnbiased: ", LanNumberText(msg.rotationRateUnbiased).view()});
  const engine::Ref<ZbUDPNetworkServer> server = link ? link : ZbUDPNetworkServer::keptInstance();
  if (!server) return;
  // By index, holding each handler: a send never changes the list, and copying it would allocate.
  for (size_t i = 0; i < server->handlers.size(); ++i) {
    const std::shared_ptr<MessageHandler> handler = server->handlers[i];
    auto* connection = dynamic_cast<ConnectionHandler*>(handler.get());
    // The cast skips handlers that are not connections. samplesSent counts successful sends per
    // connection: one call over two active connections adds 2.
    if (connection != nullptr && connection->isActive() && connection->Send(msg)) ++samplesSent;
  }
}

void RacketControlDataSender::Update() {
  if (!sendDataContinuously) return;
  currentTime += engine::Time::unscaledDeltaTime();
  if (currentTime >= secondsBetweenUpdates) {
    // The remainder is dropped: with frames of 0.02 s the send comes at 0.06 s and the next count
    // starts from 0, not 0.01. A long frame therefore gives one sample, not a burst.
    currentTime = 0;
    SendDataNow(false);
  }
}
