#include "progression/character/PlayerStats.h"

#include <charconv>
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
  return static_cast<float>(info.levelIndex) + info.subLevelProgress;
}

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

void PlayerStats::UpdateSkill(float skillChange, SkillType type) {
  GetOrAddSkill(type).level += skillChange;
  DoOnSave();
}
