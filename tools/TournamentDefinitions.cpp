#include "tools/TournamentDefinitions.h"

#include "engine/JsonFields.h"
#include "match/shot/PlayerSkillType.h"

void from_json(const nlohmann::json& j, TournamentDefinitions::Skill& skill) {
  using S = TournamentDefinitions::Skill;
  static const engine::json::Fields<S> fields =
      engine::json::Fields<S>().Add("skillTypeIndex", &S::skillTypeIndex).Add("skillValue", &S::skillValue);
  fields.Read(j, skill);
  if (skill.skillTypeIndex < static_cast<int>(PlayerSkillType::Attack) ||
      skill.skillTypeIndex > static_cast<int>(PlayerSkillType::Serve)) {
    throw engine::json::SchemaError("skillTypeIndex", "a skill kind is 0 (Attack) to 6 (Serve)");
  }
}

void from_json(const nlohmann::json& j, TournamentDefinitions::Player& player) {
  using P = TournamentDefinitions::Player;
  static const engine::json::Fields<P> fields = engine::json::Fields<P>()
                                                    .Add("name", &P::name)
                                                    .Add("skils", &P::skils)
                                                    .Add("playerAIDefinition", &P::playerAIDefinition);
  fields.Read(j, player);
  if (player.name.empty()) throw engine::json::SchemaError("name", "a tournament player needs a name");
  if (player.playerAIDefinition < 0) {
    throw engine::json::SchemaError("playerAIDefinition", "a computer tuning index is 0 or more");
  }
}

void from_json(const nlohmann::json& j, TournamentDefinitions::TournamentStageDefinition& stage) {
  using S = TournamentDefinitions::TournamentStageDefinition;
  static const engine::json::Fields<S> fields =
      engine::json::Fields<S>()
          .Add("minOpponentLevel", &S::minOpponentLevel)
          .Add("maxOpponentLevel", &S::maxOpponentLevel)
          .Add("desiredLevelDifferenceForOpponent", &S::desiredLevelDifferenceForOpponent);
  fields.Read(j, stage);
  if (stage.minOpponentLevel > stage.maxOpponentLevel) {
    throw engine::json::SchemaError("maxOpponentLevel", "the highest opponent level is below the lowest");
  }
}

void from_json(const nlohmann::json& j, TournamentDefinitions::TournamentDefinition& definition) {
  using D = TournamentDefinitions::TournamentDefinition;
  static const engine::json::Fields<D> fields = engine::json::Fields<D>().Add("stages", &D::stages);
  fields.Read(j, definition);
}

void from_json(const nlohmann::json& j, TournamentDefinitions& definitions) {
  using D = TournamentDefinitions;
  static const engine::json::Fields<D> fields = engine::json::Fields<D>().Add("players", &D::players);
  fields.Read(j, definitions);
}
