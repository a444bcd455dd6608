#pragma once

#include <functional>

#include "progression/character/SkillProvider.h"

struct PlayerModel;
struct SkillLevel;

// The saved player's skills: Racket and Speed from the equipped gear, the others from the stored
// skill points turned into levels by the level system.
class PlayerStats : public SkillProvider {
 public:
  using OnSave = std::function<void()>;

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

  void ReloadModel(PlayerModel& model) { model_ = &model; }
  PlayerModel& model() const { return *model_; }

 private:
  void DoOnSave() const {
    if (onSave_) onSave_();
  }

  PlayerModel* model_;
  OnSave onSave_;
};
