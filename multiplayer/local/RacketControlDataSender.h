#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "multiplayer/local/UDPMessageBase.h"

class ZbUDPNetworkServer;

// The racket phone's sender: a sample of the motion sensors (engine::DeviceMotion) over every
// active connection of the link, on demand (the calibration touch) and, while
// sendDataContinuously is set, once every secondsBetweenUpdates of real time (at most 20 a
// second).
class RacketControlDataSender : public engine::Component {
 public:
  bool sendDataContinuously = false;
  float secondsBetweenUpdates = 0.05f;
  float currentTime = 0;
  // The link; empty: the game's one.
  engine::Ref<ZbUDPNetworkServer> link;
  // Samples sent so far.
  int samplesSent = 0;

  // A sample of the device now, touched for a calibration sample.
  static ControllerData Sample(bool isTouching);
  void SendDataNow(bool isTouching);

  void OnEnable() override { sendDataContinuously = false; }
  void Update() override;
};
