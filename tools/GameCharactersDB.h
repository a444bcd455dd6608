#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "match/shot/PlayerSkillType.h"

// Authored playing characters with their starting skills, a scene component of the game
// characters tool scene (its values from the asset "GameCharactersDB"). Data only: no code of the
// game reads it; players and opponents have records of their own.
class GameCharactersDB : public engine::Component {
 public:
  struct Skill {
    PlayerSkillType skillType = PlayerSkillType::Attack;
    float startSkill = 0;
  };
  struct SkillsDefinition {
    std::vector<Skill> skills;
  };
  struct CharacterDefinition {
    std::string name;
    int flag = 0;
    SkillsDefinition skills;
  };

  std::vector<CharacterDefinition> characters;
};

// Refuse a skill kind outside the player's skills and a character without a name.
void from_json(const nlohmann::json& j, GameCharactersDB::Skill& skill);
void from_json(const nlohmann::json& j, GameCharactersDB::SkillsDefinition& skills);
void from_json(const nlohmann::json& j, GameCharactersDB::CharacterDefinition& character);
