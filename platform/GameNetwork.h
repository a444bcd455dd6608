#pragma once

#include "core/Singleton.h"

// The plain leaderboard facade: passes each call on to ZbGameCenter with the configured category
// (ConfigBase::gameCenterCategory). Made on first use.
class GameNetwork : public Singleton<GameNetwork> {
 public:
  void authenticate();
  void showLeaderboard();
  void reportScore(int score);
};
