#pragma once

#include <string>

#include "platform/ZbGameCenter.h"

// Has no leaderboard service: a reported score is kept and logged with its category; no
// leaderboard sees it.
class LocalGameCenter : public ZbGameCenter {
 public:
  void reportScore(int score, const std::string& category) override;
  // The last reported score, 0 before the first.
  int lastReportedScore() const { return lastScore_; }
  // Logs the view it would open; counts the views asked for.
  void showLeaderboard(const std::string& category) override;
  int leaderboardViews() const { return leaderboardViews_; }

 private:
  int lastScore_ = 0;
  int leaderboardViews_ = 0;
};
