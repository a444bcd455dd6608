/*
 * Builds a scene whose database component is filled from an asset, then reports its characters and
 * quits. The characters are copied into the component while the scene is built, and Start reads
 * them from there. A missing asset does not stop the build; Start finds it out and quits with
 * status 1.
 */
#include "tools/GameCharactersTool.h"

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "tools/ToolOptions.h"

namespace {
// The names stand in the order of PlayerSkillType's values, so a change to the enum needs the same
// change here. A value outside the list is still printed, 9 as "skill 9".
std::string SkillName(PlayerSkillType type) {
  static const char* const kNames[] = {"Attack", "Defence", "Racket", "Speed", "Topspin", "Backspin", "Serve"};
  const int index = static_cast<int>(type);
  return index >= 0 && index < 7 ? kNames[index] : "skill " + std::to_string(index);
}
}  // namespace

void from_json(const nlohmann::json& j, GameCharactersSettings& settings) {
  using S = GameCharactersSettings;
  static const engine::json::Fields<S> fields = engine::json::Fields<S>().Add("characters", &S::characters);
  fields.Read(j, settings);
}

// Registers the asset type and the scene's builder. The builder runs when the scene is loaded, by
// which time the type is known to the Load inside it.
void GameCharactersTool::Register() {
  engine::Resources::RegisterAssetType<GameCharactersSettings>(GameCharactersSettings::kTypeName);
  engine::SceneManager::RegisterScene(kScene, [] {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    engine::Ref<GameCharactersTool> tool = root->AddComponent<GameCharactersTool>();
    tool->database =
        engine::GameObject::Create("GameCharactersDB", root->transform())->AddComponent<GameCharactersDB>();
    if (const auto settings = engine::Resources::Load<GameCharactersSettings>(GameCharactersSettings::kTypeName)) {
      tool->database->characters = settings->characters;
    }
  });
}

void GameCharactersTool::Start() {
  // The asset is looked up again because an empty database alone could also mean an asset that
  // lists no characters, which is a valid report of 0.
  if (!database || !engine::Resources::Load<GameCharactersSettings>(GameCharactersSettings::kTypeName)) {
    engine::Log::Error("The game characters tool cannot start without its database");
    engine::Application::Quit(1);
    return;
  }
  engine::Log::Report("Game characters: " + std::to_string(database->characters.size()));
  for (const GameCharactersDB::CharacterDefinition& character : database->characters) {
    std::string skills;
    for (const GameCharactersDB::Skill& skill : character.skills.skills) {
      // Each skill brings its own leading comma, so the list joins straight onto the flag, as in
      // "flag 7, Defence 0.40".
      skills += ", " + SkillName(skill.skillType) + " " + ToolOptions::Fixed(skill.startSkill);
    }
    engine::Log::Report("Character " + character.name + ": flag " + std::to_string(character.flag) +
                        (skills.empty() ? ", no skills" : skills));
  }
  engine::Application::Quit(0);
}
