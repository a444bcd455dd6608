#pragma once

#include "multiplayer/network/ZbNetwork.h"

// Has no room service: never connected, so no room is ever joined; StopServer does nothing.
class LocalNetwork : public ZbNetwork {
 public:
  bool isConnected() const override { return false; }
  void StopServer() override {}
};
