#pragma once

#include <memory>

#include "core/Bridge.h"

// The realtime room service shared by the lobbies and the online match. The backend is chosen at
// start-up (RegisterMultiplayerModule).
class ZbNetwork : public Bridge<ZbNetwork> {
 public:
  virtual ~ZbNetwork() = default;

  // Puts a backend in engine::Services (tests); null goes back to the one chosen at start-up.
  static void SetInstance(std::unique_ptr<ZbNetwork> network);

  virtual bool isConnected() const = 0;
  // Ends the room connection when one is open.
  virtual void StopServer() = 0;
};
