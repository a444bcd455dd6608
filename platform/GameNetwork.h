#pragma once

#include "core/Bridge.h"

// The games platform: leaderboard scores. The backend is chosen at start-up
// (RegisterPlatformModule).
class GameNetwork : public Bridge<GameNetwork> {
 public:
  virtual ~GameNetwork() = default;

  // Reports the score to the leaderboard named in the configuration (its games-platform category).
  virtual void reportScore(int score) = 0;

  // A games-platform leaderboard is configured (ConfigBase.leaderboardId is set).
  bool isPlatformSupported() const;
  // Opens the platform's own view of the configured leaderboard.
  virtual void showLeaderboard() = 0;
};
