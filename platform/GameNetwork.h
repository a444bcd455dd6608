#pragma once

#include "core/Singleton.h"

// The games platform: leaderboard scores.
class GameNetwork : public Singleton<GameNetwork> {
 public:
  // Reports the score to the leaderboard named in the configuration (its games-platform category).
  void reportScore(int score);
  int lastReportedScore() const { return lastScore_; }

 private:
  int lastScore_ = 0;
};
