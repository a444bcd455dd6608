#pragma once

#include "platform/GameNetwork.h"

// Has no games platform: a reported score is kept and logged with its leaderboard; no
// leaderboard sees it.
class LocalGameNetwork : public GameNetwork {
 public:
  void reportScore(int score) override;
  // The last reported score, 0 before the first.
  int lastReportedScore() const { return lastScore_; }
  // Logs the view it would open; counts the views asked for.
  void showLeaderboard() override;
  int leaderboardViews() const { return leaderboardViews_; }

  // The backend in use when it is this one, else null (a test put its own in).
  static LocalGameNetwork* Current() { return dynamic_cast<LocalGameNetwork*>(&GameNetwork::instance()); }

 private:
  int lastScore_ = 0;
  int leaderboardViews_ = 0;
};
