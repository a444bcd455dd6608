#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "progression/career/PlayerCareerStageDefinition.h"

// The career asset "PlayerCareerStages": the main line of stages in map order, the optional side
// stages and the group markers. Init numbers each list from 0 and marks the optional stages.
class PlayerCareerStages : public AssetSingleton<PlayerCareerStages> {
 public:
  static constexpr const char* kTypeName = "PlayerCareerStages";

  using StageDefinition = PlayerCareerStageDefinition::StageDefinition;
  using StageGroupDefinition = PlayerCareerStageDefinition::StageGroupDefinition;
  using PlayerCareerStageId = PlayerCareerStageDefinition::PlayerCareerStageId;
  using StageGroupId = PlayerCareerStageDefinition::StageGroupId;

  std::vector<std::shared_ptr<StageDefinition>> stages;
  std::vector<std::shared_ptr<StageDefinition>> optionalStages;
  std::vector<StageGroupDefinition> stageGroups;

  void Init() override;
  // The stage at maxStageReached, the last one once all are passed; null without stages.
  std::shared_ptr<StageDefinition> CurrentStage() const;
  // Career stages only (from the asset in force); nothing for an unknown list.
  const std::vector<std::shared_ptr<StageDefinition>>& List(PlayerCareerStageId::ListType type) const {
    return type == PlayerCareerStageId::ListType::OptionalStages ? optionalStages : stages;
  }
};

void from_json(const nlohmann::json& j, PlayerCareerStages& stages);
