#pragma once

#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"

namespace match_testing {

template <class T>
engine::Ref<T> AddGameType(const MatchScene& scene, MatchType type, bool isDefault, bool isTestMatch) {
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("GameType");
  engine::Ref<T> gameType = go->AddComponent<T>();
  TableTennisGameStartScript::GameTypeConfig config;
  config.gameType = gameType;
  config.matchType = type;
  config.isDefault = isDefault;
  config.isTestMatch = isTestMatch;
  scene.starter->gameTypes.push_back(config);
  return gameType;
}

}  // namespace match_testing
