#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/math/FloatRange.h"

// The early career's tournament records, the asset "TournamentDefinitions": the tournament
// opponents with their skills and computer tuning. The tournament and stage definitions are
// records of their own, which a tool scene's settings carry. Nothing of the game's career reads
// them; the current career, seasons and tournaments have records of their own.
class TournamentDefinitions : public AssetSingleton<TournamentDefinitions> {
 public:
  static constexpr const char* kTypeName = "TournamentDefinitions";

  struct Skill {
    int skillTypeIndex = 0;  // a PlayerSkillType
    float skillValue = 0;
  };
  struct Player {
    std::string name;
    std::vector<Skill> skils;
    int playerAIDefinition = 0;  // index of a computer player tuning
  };
  struct TournamentStageDefinition {
    float minOpponentLevel = 0;
    float maxOpponentLevel = 0;
    FloatRange desiredLevelDifferenceForOpponent;
  };
  struct TournamentDefinition {
    std::vector<TournamentStageDefinition> stages;
  };

  std::vector<Player> players;
};

// Refuse a skill kind outside the player's skills, a player without a name or with a negative
// tuning index, and a stage whose level limits are reversed.
void from_json(const nlohmann::json& j, TournamentDefinitions::Skill& skill);
void from_json(const nlohmann::json& j, TournamentDefinitions::Player& player);
void from_json(const nlohmann::json& j, TournamentDefinitions::TournamentStageDefinition& stage);
void from_json(const nlohmann::json& j, TournamentDefinitions::TournamentDefinition& definition);
void from_json(const nlohmann::json& j, TournamentDefinitions& definitions);
