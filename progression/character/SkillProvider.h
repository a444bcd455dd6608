#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "progression/character/PlayerStatsManager.h"

// Names of the skills and which skills are the average of others.
struct SkillDescription {
  std::string name;
  std::vector<PlayerStatsManager::SkillType> compositeList;
  bool isComposite() const { return !compositeList.empty(); }
};

class SkillConfig {
 public:
  using SkillType = PlayerStatsManager::SkillType;

  std::map<SkillType, SkillDescription> config;
  std::vector<SkillType> displaySkills;

  // Topspin, backspin and serve are composed of attack.
  static SkillConfig OriginalPlayerConfig();
  // Attack is composed of topspin, backspin and serve.
  static SkillConfig ExtendedPlayerConfig();
  const SkillDescription* GetSkillDescrption(SkillType type) const;
};

// Base of everything with skill values: the player, tournament opponents, the online opponent.
class SkillProvider {
 public:
  using SkillType = PlayerStatsManager::SkillType;

  SkillProvider() : skillConfig(SkillConfig::OriginalPlayerConfig()) {}
  virtual ~SkillProvider() = default;

  SkillConfig skillConfig;

  const std::vector<SkillType>& displaySkills() const { return skillConfig.displaySkills; }
  // The own value; for a composite skill the larger of it and the average of its parts.
  virtual float GetSkillValue(SkillType type) const;
  virtual float GetCompositeSkillValue(const SkillDescription& description) const;
  virtual float DoGetSkillValue(SkillType) const { return 0.0f; }
  // floor((value + gain) * 100) as text.
  std::string GetSkillValueCountString(SkillType type, float gain) const;
  // (value + gain) / 60, not clamped.
  float GetFillProgress(SkillType type, float gain) const;
};
