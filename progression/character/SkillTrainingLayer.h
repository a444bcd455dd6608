#pragma once

#include <vector>

#include "engine/Ref.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/character/TrainingButton.h"
#include "screens/navigation/UILayer.h"

// The training screen of one skill.
class TrainingAspectLayer : public UILayer {
 public:
  // The skill shown.
  PlayerStatsManager::SkillType skillType = PlayerStatsManager::SkillType::Attack;
  std::vector<engine::Ref<TrainingButton>> buttons;  // the training offers, in screen order

  // Stores the skill and pushes this screen, activated. False when no navigation is current.
  bool Show(PlayerStatsManager::SkillType type);
};
