#pragma once

#include <functional>
#include <vector>

#include "progression/character/LevelSystem.h"
#include "progression/character/SkillProvider.h"

struct PlayerModel;
struct SkillLevel;

// The saved player's skills and attributes: Racket and Speed from the equipped gear, the other
// skills from the stored skill points turned into levels by the level system; the attributes
// (Strength, Speed, Popularity) from their stored points on the level system's curves.
class PlayerStats : public SkillProvider {
 public:
  using OnSave = std::function<void()>;
  using AttributeType = PlayerStatsManager::AttributeType;

  // The record must outlive the stats or be replaced through ReloadModel first.
  PlayerStats(PlayerModel& model, OnSave onSave, SkillConfig config);

  float DoGetSkillValue(SkillType type) const override { return GetProjectedSkillValue(type, 0.0f); }
  // The skill's level index plus the fraction reached, with xpToAdd more points (gear skills
  // ignore it).
  float GetProjectedSkillValue(SkillType type, float xpToAdd) const;
  // The stored record of the skill; a missing one is appended with 0 points and saved.
  SkillLevel& GetOrAddSkill(SkillType type) const;
  // Adds to the skill's points and saves.
  void UpdateSkill(float skillChange, SkillType type);
  // The level system's level record of the skill's stored points (the zero record without one).
  LevelSystem::LevelInfo GetLevelInfo(SkillType type) const;

  // The stored record of the attribute; a missing one is appended with 0 points and saved.
  SkillLevel& GetOrAddAttribute(AttributeType type) const;
  // Adds to the attribute's points and saves.
  void UpdateAttribute(float attributeChange, AttributeType type);
  // The whole level plus the progress toward the next, with xpToAdd more points.
  float GetProjectedAttributeValue(AttributeType type, float xpToAdd) const;
  float GetAttributeValue(AttributeType type) const { return GetProjectedAttributeValue(type, 0.0f); }
  // The progress 0..1 from the attribute's whole level toward the next, with xpToAdd more points.
  float GetAttributeProgress(AttributeType type, float xpToAdd) const;
  // Empties the attribute and skill lists, then saves.
  void ResetAllStats();
  // Copies of the stored Attack and Defence records, in stored order (what the online lobby sends).
  std::vector<SkillLevel> GetOriginalSkillsList() const;

  void ReloadModel(PlayerModel& model) { model_ = &model; }
  PlayerModel& model() const { return *model_; }

 private:
  void DoOnSave() const {
    if (onSave_) onSave_();
  }

  PlayerModel* model_;
  OnSave onSave_;
};
