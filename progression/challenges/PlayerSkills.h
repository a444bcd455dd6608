#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"

struct LoopParams;

// The skill-challenge asset "PlayerSkills": the levels of each skill group and what they unlock.
class PlayerSkills : public AssetSingleton<PlayerSkills> {
 public:
  static constexpr const char* kTypeName = "PlayerSkills";

  enum class SkillGroup { SidespinServe = 0, LoopShot = 1 };

  struct SkillGroupLevel {
    SkillGroup skillGroup = SkillGroup::SidespinServe;
    // Rank of the level within its group.
    int index = 0;
    // Loop-shot parameters of the level; null when it has none.
    std::shared_ptr<const LoopParams> loopParams;
  };

  std::vector<SkillGroupLevel> skillLevels;

  // The level reached through the highest passed skill item of the group, or null when no item
  // of the group is passed.
  const SkillGroupLevel* CurrentSkillGroupLevel(SkillGroup skillGroup) const;
};

void from_json(const nlohmann::json& j, PlayerSkills::SkillGroupLevel& level);
void from_json(const nlohmann::json& j, PlayerSkills& skills);
