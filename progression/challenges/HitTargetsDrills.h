#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/ScriptableObject.h"
#include "match/rules/HitTargetsDefinition.h"
#include "progression/career/PlayerCareerStageDefinition.h"

// The authored hit-targets drills, the asset "HitTargetsDrills": each a name, the stage's game
// parameters (balls, star thresholds in targets hit) and the drill's definition.
class HitTargetsDrills : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "HitTargetsDrills";

  struct Drill {
    std::string name;
    std::shared_ptr<PlayerCareerStageDefinition::GameParameters> gameParams =
        std::make_shared<PlayerCareerStageDefinition::GameParameters>();
    std::shared_ptr<HitTargetsDefinition> definition = std::make_shared<HitTargetsDefinition>();
  };

  std::vector<Drill> drills;

  // The drill of that name, or null.
  const Drill* Find(const std::string& name) const;
};

void from_json(const nlohmann::json& j, HitTargetsDrills::Drill& d);
void from_json(const nlohmann::json& j, HitTargetsDrills& d);
