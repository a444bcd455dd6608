#include "match/player/AiPlayerDefinitions.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

const AiPlayerDefinition* AiPlayerDefinitions::GetDefinition(int index) {
  if (players.empty()) return nullptr;
  for (size_t i = 0; i < players.size(); ++i) players[i].index_ = static_cast<int>(i);
  const int last = static_cast<int>(players.size()) - 1;
  return &players[static_cast<size_t>(std::clamp(index, 0, last))];
}

void from_json(const nlohmann::json& j, AiPlayerDefinition& d) {
  using D = AiPlayerDefinition;
  static const engine::json::Fields<D> fields = engine::json::Fields<D>()
                                                    .Add("name", &D::name)
                                                    .Add("moveSpeed", &D::moveSpeed)
                                                    .Add("tiredNumShotsRange", &D::tiredNumShotsRange)
                                                    .Add("tiredSpeedMult", &D::tiredSpeedMult)
                                                    .Add("returnPosition", &D::returnPosition)
                                                    .Add("shotSpeed", &D::shotSpeed)
                                                    .Add("shotHeightMult", &D::shotHeightMult)
                                                    .Add("timeToLandMult", &D::timeToLandMult)
                                                    .Add("aim", &D::aim)
                                                    .Add("aimRange", &D::aimRange)
                                                    .Add("spinx", &D::spinx);
  fields.Read(j, d);
}

void from_json(const nlohmann::json& j, AiPlayerDefinitions& d) {
  static const engine::json::Fields<AiPlayerDefinitions> fields =
      engine::json::Fields<AiPlayerDefinitions>().Add("players", &AiPlayerDefinitions::players);
  fields.Read(j, d);
}
