#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/config/GameConstants.h"
#include "engine/ScriptableObject.h"
#include "progression/character/SkillProvider.h"

// The roster of career and tournament opponents: the asset "TournamentsDefinitions/PlayerDB".
class PlayerDB : public engine::ScriptableObject {
 public:
  // Which computer-player behaviour drives an opponent.
  struct AiPlayerDefinition {
    int index = 0;
  };

  // The name of a look in the computer players' looks.
  struct AiLookDefinition {
    std::string lookName;
  };

  class TournamentPlayer : public SkillProvider {
   public:
    std::string playerName;
    GameConstants::Flags flag = GameConstants::Flags::Czech;
    AiLookDefinition lookName;
    AiPlayerDefinition aiPlalyerDefinition;
    float forehand = 0.0f;
    float backspin = 0.0f;
    float serve = 0.0f;
    int playerIndex = 0;
    std::string shoeId = "shoe1";
    std::string racketId = "paddle1";
    float speedMult = 1.0f;
    float enduranceMult = 1.0f;

    // Attack is the forehand, defence the backspin; racket and speed the gear's visual speed.
    float DoGetSkillValue(SkillType type) const override;
  };

  std::vector<TournamentPlayer> players;

  // Loaded on first use, numbered and kept in engine::Services; null while the asset is missing.
  static std::shared_ptr<PlayerDB> instance();
  static void SetInstance(std::shared_ptr<PlayerDB> db);
  static void ResetInstance();

  // Numbers the players by position.
  void Init();
  // The player at the index clamped to the list; null for an empty list.
  const TournamentPlayer* GetPlayer(int playerIndex) const;
};

void from_json(const nlohmann::json& j, PlayerDB::AiPlayerDefinition& d);
void from_json(const nlohmann::json& j, PlayerDB::AiLookDefinition& look);
void from_json(const nlohmann::json& j, PlayerDB::TournamentPlayer& p);
void from_json(const nlohmann::json& j, PlayerDB& db);
