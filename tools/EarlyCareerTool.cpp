/*
 * Registers a scene that starts one tournament from the tool's settings and logs what came of it.
 * Start loads the settings and the tournament definitions, picks the entry named by the
 * "definition" option, has the Tournament component build its stages, and lists these and then the
 * defined players. All of it happens within Start, which ends by quitting: status 0 when done, 1
 * without the assets and 2 without a usable option.
 */
#include "tools/EarlyCareerTool.h"

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "tools/Career.h"
#include "tools/ToolOptions.h"
#include "tools/Tournament.h"

namespace {
std::string SkillName(int index) {
  static const char* const kNames[] = {"Attack", "Defence", "Racket", "Speed", "Topspin", "Backspin", "Serve"};
  // The bound of 7 has to match the number of names above. Other indices still get a readable
  // label, such as "skill 7".
  return index >= 0 && index < 7 ? kNames[index] : "skill " + std::to_string(index);
}
}  // namespace

void from_json(const nlohmann::json& j, EarlyCareerToolSettings& settings) {
  using S = EarlyCareerToolSettings;
  static const engine::json::Fields<S> fields = engine::json::Fields<S>().Add("tournaments", &S::tournaments);
  fields.Read(j, settings);
  // Start takes the last valid position as the count less one, so a list without entries must not
  // get that far.
  if (settings.tournaments.empty()) {
    throw engine::json::SchemaError("tournaments", "the tool needs at least one tournament definition");
  }
}

// Has to run before the scene is loaded, as Start loads both asset types by name.
void EarlyCareerTool::Register() {
  engine::Resources::RegisterAssetType<TournamentDefinitions>(TournamentDefinitions::kTypeName);
  engine::Resources::RegisterAssetType<EarlyCareerToolSettings>(EarlyCareerToolSettings::kTypeName);
  engine::SceneManager::RegisterScene(kScene, [] {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
    engine::Ref<EarlyCareerTool> tool = root->AddComponent<EarlyCareerTool>();
    tool->tournament = engine::GameObject::Create("Tournament", root->transform())->AddComponent<Tournament>();
    tool->career = engine::GameObject::Create("Career", root->transform())->AddComponent<Career>();
  });
}

void EarlyCareerTool::Start() {
  const std::shared_ptr<EarlyCareerToolSettings> settings =
      engine::Resources::Load<EarlyCareerToolSettings>(EarlyCareerToolSettings::kTypeName);
  const std::shared_ptr<TournamentDefinitions> definitions = TournamentDefinitions::instance();
  if (!settings || !definitions || !tournament) {
    engine::Log::Error("The early career tool cannot start without its assets");
    engine::Application::Quit(1);
    return;
  }
  const auto count = static_cast<std::int64_t>(settings->tournaments.size());
  const std::optional<std::int64_t> index = ToolOptions::Integer("definition", 0, 0, count - 1);
  if (!index) {
    engine::Application::Quit(2);
    return;
  }
  // The stages read below are those this call leaves in the tournament, so it comes before any
  // report.
  tournament->StartNewTournament(settings->tournaments[static_cast<size_t>(*index)]);
  engine::Log::Report("Tournament " + std::to_string(*index) + ": " + std::to_string(tournament->stages.size()) +
                      " stages");
  for (size_t i = 0; i < tournament->stages.size(); ++i) {
    const Tournament::TournamentStage& stage = tournament->stages[i];
    const auto& d = stage.definition;
    // Stages are numbered from 1 in the report, while the tournament keeps its position from 0,
    // the number the option takes.
    engine::Log::Report("Stage " + std::to_string(i + 1) + ": opponent levels " +
                        ToolOptions::Fixed(d.minOpponentLevel, 1) + " to " + ToolOptions::Fixed(d.maxOpponentLevel, 1) +
                        ", level difference " + ToolOptions::Fixed(d.desiredLevelDifferenceForOpponent.min, 1) +
                        " to " + ToolOptions::Fixed(d.desiredLevelDifferenceForOpponent.max, 1) + ", " +
                        (stage.opponent ? "opponent " + stage.opponent->name : std::string("no opponent")) + ", " +
                        (stage.passed ? "passed" : "not passed"));
  }
  engine::Log::Report("Tournament players: " + std::to_string(definitions->players.size()));
  for (const TournamentDefinitions::Player& player : definitions->players) {
    std::string skills;
    for (const TournamentDefinitions::Skill& skill : player.skils) {
      // Each skill brings its own leading comma, so the text can follow the tuning number directly
      // and a player without skills adds nothing.
      skills += ", " + SkillName(skill.skillTypeIndex) + " " + ToolOptions::Fixed(skill.skillValue);
    }
    engine::Log::Report("Player " + player.name + ": computer tuning " + std::to_string(player.playerAIDefinition) +
                        skills);
  }
  engine::Application::Quit(0);
}
