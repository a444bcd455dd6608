#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The run-time record of one playing character: experience, level and skill levels. Data only;
// nothing makes one from a GameCharactersDB definition yet.
struct GameCharacter {
  struct SkillData {
    int skillId = 0;  // a PlayerSkillType's value
    float skillLevel = 0;
  };
  struct Skills {
    std::vector<SkillData> skills;
  };

  std::string name;
  int flag = 0;
  std::int64_t experience = 0;
  int level = 0;
  Skills skills;
};
