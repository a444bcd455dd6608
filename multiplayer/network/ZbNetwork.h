#pragma once

#include <memory>

#include "core/Bridge.h"

// The realtime room service shared by the lobbies and the online match. The backend is chosen at
// start-up (RegisterMultiplayerModule); a test puts its own with SetInstance (null goes back to
// the one chosen at start-up).
class ZbNetwork : public Bridge<ZbNetwork> {
 public:
  virtual ~ZbNetwork() = default;

  virtual bool isConnected() const = 0;
  // Ends the room connection when one is open.
  virtual void StopServer() = 0;
};
