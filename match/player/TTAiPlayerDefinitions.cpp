#include "match/player/TTAiPlayerDefinitions.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Json.h"

const TTAiPlayerDefinition* TTAiPlayerDefinitions::GetDefinition(int index) {
  if (players.empty()) return nullptr;
  for (size_t i = 0; i < players.size(); ++i) players[i].index_ = static_cast<int>(i);
  const int last = static_cast<int>(players.size()) - 1;
  return &players[static_cast<size_t>(std::clamp(index, 0, last))];
}

int TTAiPlayerDefinitions::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < players.size(); ++i) {
    if (players[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void from_json(const nlohmann::json& j, TTAiPlayerDefinition& d) {
  using D = TTAiPlayerDefinition;
  static const engine::json::Fields<D> fields = engine::json::Fields<D>()
                                                    .Add("name", &D::name)
                                                    .Add("speedRange", &D::speedRange)
                                                    .Add("jumpSpeedRange", &D::jumpSpeedRange)
                                                    .Add("shotsToMinSpeed", &D::shotsToMinSpeed)
                                                    .Add("speedMult", &D::speedMult)
                                                    .Add("realTimeTiming", &D::realTimeTiming)
                                                    .Add("timing", &D::timing)
                                                    .Add("xRange", &D::xRange)
                                                    .Add("xDefenseRange", &D::xDefenseRange)
                                                    .Add("shotHeightMult", &D::shotHeightMult)
                                                    .Add("maxSkillDifference", &D::maxSkillDifference)
                                                    .Add("skillDifferenceReduction", &D::skillDifferenceReduction)
                                                    .Add("aim", &D::aim)
                                                    .Add("aimRange", &D::aimRange)
                                                    .Add("power", &D::power)
                                                    .Add("attackWeight", &D::attackWeight)
                                                    .Add("attackXWeight", &D::attackXWeight)
                                                    .Add("attackZWeight", &D::attackZWeight)
                                                    .Add("defenseWeight", &D::defenseWeight)
                                                    .Add("defenseXWeight", &D::defenseXWeight)
                                                    .Add("defenseZWeight", &D::defenseZWeight)
                                                    .Add("heightAboveNetMult", &D::heightAboveNetMult)
                                                    .Add("spinMult", &D::spinMult)
                                                    .Add("spinAdd", &D::spinAdd);
  fields.Read(j, d);
}

void from_json(const nlohmann::json& j, TTAiPlayerDefinitions& d) {
  static const engine::json::Fields<TTAiPlayerDefinitions> fields =
      engine::json::Fields<TTAiPlayerDefinitions>().Add("players", &TTAiPlayerDefinitions::players);
  fields.Read(j, d);
}
