/*
 * Answers skill queries for the online opponent from what the constructor was given.
 * DoGetSkillValue has three sources: the racket adapter, the stored visual speed, or the level
 * curve fed by GetOrAddSkill. The inherited GetSkillValue then applies the composite rule on top.
 */
#include "progression/character/RemoteStats.h"

#include "engine/Log.h"
#include "progression/character/LevelSystem.h"
#include "progression/store/StoreItemsConfig.h"

RemoteStats::RemoteStats(std::vector<SkillLevel> skillList, float visualSpeed, const std::string& racketId)
    : skills(std::move(skillList)), normalizedVisualSpeed(visualSpeed) {
  const auto catalogue = StoreItemsConfig::instance();
  racket = std::make_unique<StoreItemAdapter::StoreRacket>(catalogue ? catalogue->FindItemWithId(racketId) : nullptr);
}

SkillLevel RemoteStats::GetOrAddSkill(SkillType skillTypeIndex) const {
  // With duplicate types the first entry in the list wins.
  for (const SkillLevel& s : skills) {
    if (s.skillTypeInt == static_cast<int32_t>(skillTypeIndex)) return s;
  }
  SkillLevel none;
  none.skillTypeInt = static_cast<int32_t>(skillTypeIndex);
  return none;
}

float RemoteStats::DoGetSkillValue(SkillType skillTypeIndex) const {
  if (skillTypeIndex == SkillType::Racket) {
    const float speed = racket ? racket->normalizedVisualSpeed() : 0.0f;
    engine::Log::Info("Racket visual speed " + std::to_string(speed));
    return speed;
  }
  if (skillTypeIndex == SkillType::Speed) return normalizedVisualSpeed;
  const SkillLevel skill = GetOrAddSkill(skillTypeIndex);
  const auto levels = LevelSystem::instance();
  if (!levels) return 0.0f;
  const LevelSystem::LevelInfo info = levels->GetSkillLevelInfo(skillTypeIndex, skill.level);
  // Level index 3 with progress 0.25 reads as 3.25.
  return static_cast<float>(info.levelIndex) + info.subLevelProgress;
}

const RemoteStats* RemoteStats::Of(const MatchParameters::MatchParams& params) {
  // The checked cast gives null both for an empty pointer and for a record of another type.
  return dynamic_cast<const RemoteStats*>(params.multiplayerParams.remoteSkills.get());
}
