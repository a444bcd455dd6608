/*
 * Numbers the stages of the career asset, picks the stage the player stands at and reads the asset
 * from JSON.
 */
#include "progression/career/PlayerCareerStages.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Json.h"

void PlayerCareerStages::Init() {
  for (size_t i = 0; i < stages.size(); ++i) stages[i]->Init(static_cast<int>(i));
  for (size_t i = 0; i < optionalStages.size(); ++i) {
    optionalStages[i]->Init(static_cast<int>(i));
    optionalStages[i]->isOptional = true;
  }
}

std::shared_ptr<PlayerCareerStages::StageDefinition> PlayerCareerStages::CurrentStage() const {
  if (stages.empty()) return nullptr;
  const int last = static_cast<int>(stages.size()) - 1;
  // The empty check above must come first, since clamp needs 0 <= last. With four stages a
  // maxStageReached of 4 gives index 3.
  return stages[static_cast<size_t>(std::clamp(PlayerCareer::instance().maxStageReached, 0, last))];
}

namespace {

void ReadStages(const nlohmann::json& v, std::vector<std::shared_ptr<PlayerCareerStages::StageDefinition>>& list) {
  // A second read replaces the list instead of adding to it.
  list.clear();
  for (const nlohmann::json& item : v) {
    auto stage = std::make_shared<PlayerCareerStages::StageDefinition>();
    engine::json::ReadValue(item, *stage);
    list.push_back(std::move(stage));
  }
}

}  // namespace

void from_json(const nlohmann::json& j, PlayerCareerStages& s) {
  // The field table is built on the first call and reused; both stage lists need Custom because
  // their entries are created behind shared pointers.
  static const engine::json::Fields<PlayerCareerStages> fields =
      engine::json::Fields<PlayerCareerStages>()
          .Custom("stages", [](const nlohmann::json& v, PlayerCareerStages& a) { ReadStages(v, a.stages); })
          .Custom("optionalStages",
                  [](const nlohmann::json& v, PlayerCareerStages& a) { ReadStages(v, a.optionalStages); })
          .Add("stageGroups", &PlayerCareerStages::stageGroups);
  fields.Read(j, s);
}
