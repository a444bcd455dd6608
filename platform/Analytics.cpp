#include "platform/Analytics.h"

namespace {
std::function<int()>& LevelSource() {
  static std::function<int()> source;
  return source;
}
}  // namespace

void Analytics::SetLevelSource(std::function<int()> source) { LevelSource() = std::move(source); }

void Analytics::PlayerReachedNewLevel() { PlayerReachedNewLevel(LevelSource() ? LevelSource()() : 0); }

void Analytics::PlayerReachedNewLevel(int level) { NewDesignEvent("User:Share:Level:" + std::to_string(level)); }

void Analytics::ReportMessageSent(const std::string& message, bool rematch) {
  NewDesignEvent("Multiplayer:MessageSent:" + message + (rematch ? ":rematch" : ":ingame"));
}

void Analytics::NewDesignEvent(const std::string& name) { composed_.push_back(name); }

void Analytics::NewDesignEvent(const std::string& name, float /*value*/) { composed_.push_back(name); }
