#include "services/Analytics.h"

#include "save/store/ZbPlayerSettings.h"

void Analytics::PlayerReachedNewLevel() { PlayerReachedNewLevel(ZbPlayerSettings::instance().Level()); }

void Analytics::PlayerReachedNewLevel(int level) { NewDesignEvent("User:Share:Level:" + std::to_string(level)); }

void Analytics::NewDesignEvent(const std::string& name) { composed_.push_back(name); }

void Analytics::NewDesignEvent(const std::string& name, float /*value*/) { composed_.push_back(name); }
