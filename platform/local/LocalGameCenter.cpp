/*
 * Stands in for a leaderboard service by remembering the last score, counting the views and
 * logging both; the category appears only in the log.
 */
#include "platform/local/LocalGameCenter.h"

#include <string>

#include "engine/Log.h"

void LocalGameCenter::reportScore(int score, const std::string& category) {
  lastScore_ = score;
  engine::Log::Info("Score " + std::to_string(score) + " reported to leaderboard '" + category + "'");
}

void LocalGameCenter::showLeaderboard(const std::string& category) {
  ++leaderboardViews_;
  engine::Log::Info("Leaderboard '" + category + "' shown");
}
