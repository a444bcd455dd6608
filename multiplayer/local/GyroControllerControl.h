#pragma once

#include "engine/Ref.h"
#include "multiplayer/local/GyroControllerBase.h"

class ZbUDPNetworkServer;

// The older stand-alone control: turns its object (a camera) with the phone's own attitude and
// sends a sample over every active connection each frame while driving.
class GyroControllerControl : public GyroControllerBase {
 public:
  // The link; empty: the game's one.
  engine::Ref<ZbUDPNetworkServer> link;
  int samplesSent = 0;

  void Update() override;

 protected:
  engine::Quaternion CurrentAttitude() const override;
  int CurrentOrientation() const override { return 1; }
  bool GyroState() const override;
  void OnToggleGyro() override;
  void OnToggleController() override;
};
