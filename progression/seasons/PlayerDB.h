#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/config/GameConstants.h"
#include "engine/ScriptableObject.h"
#include "match/setup/MatchOpponent.h"
#include "match/setup/MatchParameters.h"
#include "progression/character/SkillProvider.h"

// The roster of career and tournament opponents: the asset "TournamentsDefinitions/PlayerDB".
class PlayerDB : public engine::ScriptableObject, public LoadedSingleton<PlayerDB> {
 public:
  // Which computer-player behaviour drives an opponent.
  using AiPlayerDefinition = AiBehaviourIndex;

  // The name of a look in the computer players' looks.
  struct AiLookDefinition {
    std::string lookName;
  };

  class TournamentPlayer : public SkillProvider, public MatchOpponent {
   public:
    // The tournament opponent a match's set-up carries, or null.
    static const TournamentPlayer* Of(const MatchParameters::MatchParams& params) {
      return dynamic_cast<const TournamentPlayer*>(params.opponentDefinition.get());
    }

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

    int AiDefinitionIndex() const override { return aiPlalyerDefinition.index; }
    float SkillValue(SkillType type) const override { return GetSkillValue(type); }
    const std::string& RacketId() const override { return racketId; }
    const std::string& ShoeId() const override { return shoeId; }
    float SpeedMult() const override { return speedMult; }
    float EnduranceMult() const override { return enduranceMult; }
  };

  std::vector<TournamentPlayer> players;

  static constexpr const char* kAssetName = "TournamentsDefinitions/PlayerDB";
  // The asset in force is its LoadedSingleton (instance(): loaded on first use, and again once
  // unloaded; null while it cannot be loaded). SetInstance and ResetInstance for tests.

  // Numbers the players by position.
  void Init();
  // Every table put in force is numbered.
  void OnSetInstance() { Init(); }
  // The player at the index clamped to the list; null for an empty list.
  const TournamentPlayer* GetPlayer(int playerIndex) const;
};

void from_json(const nlohmann::json& j, PlayerDB::AiPlayerDefinition& d);
void from_json(const nlohmann::json& j, PlayerDB::AiLookDefinition& look);
void from_json(const nlohmann::json& j, PlayerDB::TournamentPlayer& p);
void from_json(const nlohmann::json& j, PlayerDB& db);
