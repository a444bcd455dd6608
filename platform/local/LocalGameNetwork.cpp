/*
 * Records scores and leaderboard views and logs them. The two log lines name the leaderboard from
 * different settings: gameCenterCategory for a score, leaderboardId for a view.
 */
#include "platform/local/LocalGameNetwork.h"

#include <string>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"

void LocalGameNetwork::reportScore(int score) {
  lastScore_ = score;
  engine::Log::Info("Score " + std::to_string(score) + " reported to leaderboard '" +
                    ConfigBase::instance().gameCenterCategory + "'");
}

void LocalGameNetwork::showLeaderboard() {
  ++leaderboardViews_;
  engine::Log::Info("Leaderboard '" + ConfigBase::instance().leaderboardId + "' shown");
}
