#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/ScriptableObject.h"
#include "progression/seasons/PlayerDB.h"
#include "social/looks/CustomisationConfig.h"

// The computer opponents' looks: the asset "CharacterCustomisation/AILooksDB". Each entry holds
// look records of its own, as a rule one per look-set type.
class AILooksDB : public engine::ScriptableObject, public LoadedSingleton<AILooksDB> {
 public:
  static constexpr const char* kAssetName = "CharacterCustomisation/AILooksDB";

  struct AIPlayerLook {
    std::string lookName;
    PersonaGender gender = PersonaGender::Male;
    std::vector<CustomisationConfig::Look> lookComponents;

    // The first component of the type, or null.
    const CustomisationConfig::Look* GetLook(CustomisationConfig::LookSetType setType) const;
  };

  std::vector<AIPlayerLook> looks;

  // The asset in force is its LoadedSingleton (instance(): loaded on first use, and again once
  // unloaded; null while it cannot be loaded). SetInstance and ResetInstance for tests.

  // The first look of that name, or null.
  const AIPlayerLook* GetAiLook(const std::string& aiLookName) const;
  // An opponent definition's look: the one it names, else the table's first; null for an empty
  // table.
  const AIPlayerLook* LookOf(const PlayerDB::AiLookDefinition& definition) const;
};

void from_json(const nlohmann::json& j, AILooksDB::AIPlayerLook& look);
void from_json(const nlohmann::json& j, AILooksDB& db);
