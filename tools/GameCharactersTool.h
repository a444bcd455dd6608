#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "tools/GameCharactersDB.h"

// The game characters tool scene's data, the asset "GameCharactersDB": the characters its
// database component holds.
class GameCharactersSettings : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "GameCharactersDB";
  std::vector<GameCharactersDB::CharacterDefinition> characters;
};
void from_json(const nlohmann::json& j, GameCharactersSettings& settings);

// The tool scene "GameCharactersTool" (`tabletennis-tools characters`): the characters database
// with the asset's characters; on its first frame the report lists each character with its flag
// and starting skills, then the run quits.
class GameCharactersTool : public engine::Component {
 public:
  static constexpr const char* kScene = "GameCharactersTool";
  static void Register();

  engine::Ref<GameCharactersDB> database;

  void Start() override;
};
