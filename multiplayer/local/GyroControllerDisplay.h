#pragma once

#include <optional>

#include "engine/Ref.h"
#include "multiplayer/local/GyroControllerBase.h"
#include "multiplayer/local/UDPMessageBase.h"

class ZbUDPNetworkServer;

// The older stand-alone display: turns its object with the newest sample of the link's first
// connection each frame; without a connection the object stays as it is.
class GyroControllerDisplay : public GyroControllerBase {
 public:
  engine::Ref<ZbUDPNetworkServer> link;
  std::optional<ControllerData> lastControlMessage;

  void Update() override;

 protected:
  engine::Quaternion CurrentAttitude() const override;
  int CurrentOrientation() const override { return lastControlMessage ? lastControlMessage->screenOrientation : 1; }
  bool GyroState() const override { return lastControlMessage.has_value(); }
};
