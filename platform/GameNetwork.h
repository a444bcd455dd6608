#pragma once

#include "core/Bridge.h"

// The games platform: leaderboard scores. The backend is chosen at start-up
// (RegisterPlatformModule).
class GameNetwork : public Bridge<GameNetwork> {
 public:
  virtual ~GameNetwork() = default;

  // Reports the score to the leaderboard named in the configuration (its games-platform category).
  virtual void reportScore(int score) = 0;
};
