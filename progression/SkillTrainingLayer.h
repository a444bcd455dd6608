#pragma once

#include "core/navigation/UILayer.h"
#include "progression/PlayerStatsManager.h"

// The training screen of one skill.
class TrainingAspectLayer : public UILayer {
 public:
  // The skill shown.
  PlayerStatsManager::SkillType skillType = PlayerStatsManager::SkillType::Attack;

  // Stores the skill and pushes this screen, activated. False when no navigation is current.
  bool Show(PlayerStatsManager::SkillType type);
};
