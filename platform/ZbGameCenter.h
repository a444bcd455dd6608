#pragma once

#include <string>

#include "core/Bridge.h"

// The plain leaderboard service of GameNetwork. This platform has none: every operation does
// nothing. The backend is chosen at start-up (RegisterPlatformModule).
class ZbGameCenter : public Bridge<ZbGameCenter> {
 public:
  virtual ~ZbGameCenter() = default;

  virtual void authenticate() {}
  virtual void reportScore(int /*score*/, const std::string& /*category*/) {}
  virtual void showLeaderboard(const std::string& /*category*/) {}
};
