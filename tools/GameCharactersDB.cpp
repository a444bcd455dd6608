/*
 * Reads authored characters from JSON, where a character holds a skill list and the list holds
 * skills. The checks run after the fields are read and throw a SchemaError that names the key at
 * fault.
 */
#include "tools/GameCharactersDB.h"

#include "engine/JsonFields.h"

void from_json(const nlohmann::json& j, GameCharactersDB::Skill& skill) {
  using S = GameCharactersDB::Skill;
  // The field table is static, so it is built on the first call and shared by later ones.
  static const engine::json::Fields<S> fields =
      engine::json::Fields<S>().Add("skillType", &S::skillType).Add("startSkill", &S::startSkill);
  fields.Read(j, skill);
  // After the read the enum can hold a number that has no named kind, so it is compared as an int:
  // 6 passes, while 7 and -1 are refused.
  const int kind = static_cast<int>(skill.skillType);
  if (kind < static_cast<int>(PlayerSkillType::Attack) || kind > static_cast<int>(PlayerSkillType::Serve)) {
    throw engine::json::SchemaError("skillType", "a skill kind is 0 (Attack) to 6 (Serve)");
  }
}

void from_json(const nlohmann::json& j, GameCharactersDB::SkillsDefinition& skills) {
  using S = GameCharactersDB::SkillsDefinition;
  static const engine::json::Fields<S> fields = engine::json::Fields<S>().Add("skills", &S::skills);
  fields.Read(j, skills);
}

void from_json(const nlohmann::json& j, GameCharactersDB::CharacterDefinition& character) {
  using C = GameCharactersDB::CharacterDefinition;
  static const engine::json::Fields<C> fields =
      engine::json::Fields<C>().Add("name", &C::name).Add("flag", &C::flag).Add("skills", &C::skills);
  fields.Read(j, character);
  if (character.name.empty()) throw engine::json::SchemaError("name", "a character needs a name");
}
