#pragma once

#include "engine/Component.h"

// Counts how often each side left an online match.
class DisconnectHandler : public engine::Component {
 public:
  int exits = 0;
  int opponentExits = 0;

  // Disconnects of one match after which a reconnect is still tried (the configuration's maxDisconnects).
  static int maxExits();
};
