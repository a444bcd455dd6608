/*
 * Looks up ZbGameCenter and, where needed, the category on each call, so a replaced config applies
 * from the next call.
 */
#include "platform/GameNetwork.h"

#include "core/config/ConfigBase.h"
#include "platform/ZbGameCenter.h"

void GameNetwork::authenticate() { ZbGameCenter::instance().authenticate(); }

void GameNetwork::showLeaderboard() {
  ZbGameCenter::instance().showLeaderboard(ConfigBase::instance().gameCenterCategory);
}

void GameNetwork::reportScore(int score) {
  ZbGameCenter::instance().reportScore(score, ConfigBase::instance().gameCenterCategory);
}
