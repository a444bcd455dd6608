#pragma once

#include <functional>

#include "progression/character/PlayerStatsManager.h"

// What a press on a shown stat opens: a skill's training (racket and speed: the equipment shop),
// an attribute's training or the special skills screen. A seam the shell fills at start-up; empty,
// a press only logs a warning.
struct StatTraining {
  std::function<void(PlayerStatsManager::SkillType)> skill;
  std::function<void(PlayerStatsManager::AttributeType)> attribute;
  std::function<void()> specialSkills;

  static void OpenSkill(PlayerStatsManager::SkillType type);
  static void OpenAttribute(PlayerStatsManager::AttributeType type);
  static void OpenSpecialSkills();
};
