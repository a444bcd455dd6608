/*
 * Turns the points in the player's record into levels with a fraction, and writes changes back.
 * Skills and attributes sit in two lists searched by the number of their enum, and a lookup that
 * finds nothing adds a record and calls DoOnSave, so even the const getters can change the model.
 * LevelSystem converts points to levels, while the projected racket and speed values come from the
 * equipped gear.
 */
#include "progression/character/PlayerStats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "progression/character/LevelSystem.h"
#include "progression/store/StoreItemsConfig.h"
#include "save/records/PlayerModel.h"
#include "save/records/PlayerModelRecords.h"

namespace {

// The equipped (or default) item's place among the items of its type; 0 without one.
float GearValue(StoreItemsConfig::ItemType type) {
  auto config = StoreItemsConfig::instance();
  const StoreItemsConfig::StoreItem* item = config ? config->GetUsedItem(type) : nullptr;
  return item ? item->NormalizedVisualSpeed() : 0.0f;
}

std::string NumberText(float value) {
  // std::to_chars writes no terminating zero, so the text is cut at the returned end.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

PlayerStats::PlayerStats(PlayerModel& model, OnSave onSave, SkillConfig config)
    : model_(&model), onSave_(std::move(onSave)) {
  skillConfig = std::move(config);
}

float PlayerStats::GetProjectedSkillValue(SkillType type, float xpToAdd) const {
  if (type == SkillType::Racket) {
    const float value = GearValue(StoreItemsConfig::ItemType::Racket);
    engine::Log::Info("Racket visual speed " + NumberText(value));
    return value;
  }
  if (type == SkillType::Speed) return GearValue(StoreItemsConfig::ItemType::Shoe);
  const float points = GetOrAddSkill(type).level + xpToAdd;
  auto levels = LevelSystem::instance();
  if (!levels) return 0.0f;
  const auto info = levels->GetSkillLevelInfo(type, points);
  // With steps of 3 and 4, 6 points give level 1 and progress 0.75, so 1.75.
  return static_cast<float>(info.levelIndex) + info.subLevelProgress;
}

// The reference points into a vector, so adding another skill or calling ResetAllStats can
// invalidate it.
SkillLevel& PlayerStats::GetOrAddSkill(SkillType type) const {
  const int32_t key = static_cast<int32_t>(type);
  for (SkillLevel& record : model_->skills) {
    if (record.skillTypeInt == key) return record;
  }
  SkillLevel& added = model_->skills.emplace_back();
  added.skillTypeInt = key;
  DoOnSave();
  return added;
}

// For a skill not yet recorded DoOnSave runs twice, once for the new record and once for the
// change.
void PlayerStats::UpdateSkill(float skillChange, SkillType type) {
  GetOrAddSkill(type).level += skillChange;
  DoOnSave();
}

LevelSystem::LevelInfo PlayerStats::GetLevelInfo(SkillType type) const {
  const float points = GetOrAddSkill(type).level;
  auto levels = LevelSystem::instance();
  return levels ? levels->GetSkillLevelInfo(type, points) : LevelSystem::LevelInfo{};
}

// Attributes reuse the SkillLevel record, so skillTypeInt holds an AttributeType number here.
SkillLevel& PlayerStats::GetOrAddAttribute(AttributeType type) const {
  const int32_t key = static_cast<int32_t>(type);
  for (SkillLevel& record : model_->attributes) {
    if (record.skillTypeInt == key) return record;
  }
  SkillLevel& added = model_->attributes.emplace_back();
  added.skillTypeInt = key;
  DoOnSave();
  return added;
}

void PlayerStats::UpdateAttribute(float attributeChange, AttributeType type) {
  GetOrAddAttribute(type).level += attributeChange;
  DoOnSave();
}

// On a curve through 64 points at level 7, 30 points are level 4, which starts at 21; level 5
// starts at 33, so the progress is 9 / 12 = 0.75.
float PlayerStats::GetAttributeProgress(AttributeType type, float xpToAdd) const {
  const float points = GetOrAddAttribute(type).level + xpToAdd;
  auto levels = LevelSystem::instance();
  const int level = levels ? levels->GetAttributeValue(type, points) : 0;
  const float a = levels ? static_cast<float>(levels->GetAttrPointsValForLevel(type, level)) : 0.0f;
  const float b = levels ? static_cast<float>(levels->GetAttrPointsValForLevel(type, level + 1)) : 0.0f;
  // The top of the curve, or a type without one.
  if (b == a) return points > a ? 1.0f : 0.0f;
  // Level starts are rounded up, so on that curve 1.5 points read as level 1 although it starts at
  // 2; the clamp turns the negative share into 0.
  return std::clamp((points - a) / (b - a), 0.0f, 1.0f);
}

float PlayerStats::GetProjectedAttributeValue(AttributeType type, float xpToAdd) const {
  const float points = GetOrAddAttribute(type).level + xpToAdd;
  auto levels = LevelSystem::instance();
  const int level = levels ? levels->GetAttributeValue(type, points) : 0;
  return static_cast<float>(level) + GetAttributeProgress(type, xpToAdd);
}

// Clearing is enough, because the next lookup adds a record again.
void PlayerStats::ResetAllStats() {
  model_->attributes.clear();
  model_->skills.clear();
  DoOnSave();
}

// Returns copies in stored order, and adds no record for a skill that is missing.
std::vector<SkillLevel> PlayerStats::GetOriginalSkillsList() const {
  std::vector<SkillLevel> original;
  for (const SkillLevel& record : model_->skills) {
    if (record.skillTypeInt == static_cast<int32_t>(SkillType::Attack) ||
        record.skillTypeInt == static_cast<int32_t>(SkillType::Defence)) {
      original.push_back(record);
    }
  }
  return original;
}
