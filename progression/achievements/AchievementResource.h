#pragma once

#include <string>
#include <utility>

#include "progression/achievements/GameplayAchievement.h"

// A named reference to a gameplay achievement: its kind and its position in that kind's list of
// the achievements asset.
struct AchievementResource {
  using AchievementType = GameplayAchievement::AchievementType;

  std::string name;
  AchievementType achievementType = AchievementType::SkillAchievement;
  int achievementIndex = 0;

  AchievementResource() = default;
  AchievementResource(AchievementType type, int index, std::string resourceName)
      : name(std::move(resourceName)), achievementType(type), achievementIndex(index) {}

  // The achievement of the controller's instance, or null when the index is outside its kind's list.
  GameplayAchievement* achievement() const;
};
