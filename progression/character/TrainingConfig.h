#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "core/CurrencyType.h"
#include "progression/career/PlayerCareerStageDefinition.h"
#include "progression/character/PlayerStatsManager.h"
#include "save/records/PlayerModelRecords.h"

// The authored trainings, the asset "TrainingConfig": the skill and attribute trainings on offer
// and the short training games the game screen plays after a training starts.
class TrainingConfig : public AssetSingleton<TrainingConfig> {
 public:
  static constexpr const char* kTypeName = "TrainingConfig";
  using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  using SkillType = PlayerStatsManager::SkillType;
  using AttributeType = PlayerStatsManager::AttributeType;

  // One boost of a training.
  struct StatUpdateInfo {
    TrainingType trainingType = TrainingType::Attribute;
    AttributeType attrType = AttributeType::None;
    SkillType skillType = SkillType::Attack;
    float boost = 0;

    // 2 while the player owns the trainer, else 1; read anew on every use.
    float multiplier() const;
    float totalBoost() const { return boost * multiplier(); }
    // The member name of the skill for a skill boost, of the attribute otherwise.
    std::string GetStatName() const;
  };

  struct TrainingGameDefinitionId {
    std::string gameDefinitionName;
  };

  // A training game: its title and text shown before it, and its match settings and stars.
  struct TrainingGameDefinition {
    std::string name;
    std::string title;
    std::string description;
    std::shared_ptr<PlayerCareerStageDefinition::GameParameters> gameParameters =
        std::make_shared<PlayerCareerStageDefinition::GameParameters>();
  };

  struct Training {
    struct AttributePrerequisite {
      AttributeType attrType = AttributeType::None;
      int32_t attrVal = 0;
    };

    std::string trainingName;
    std::string text;
    int32_t levelRequired = 0;
    int32_t price = 0;
    CurrencyType currencyType = CurrencyType::coins;
    int32_t durationInMinutes = 0;
    float energyCost = 10;
    std::vector<AttributePrerequisite> attrPrerequisites;
    std::vector<StatUpdateInfo> statUpdateInfo;
    std::vector<TrainingGameDefinitionId> availableTrainings;

    TimeSpan GetTrainingDuration() const { return std::chrono::minutes(durationInMinutes); }
    // The value of the first prerequisite of that attribute, 0 without one.
    int32_t GetAttrPrereq(AttributeType attrType) const;
    // The largest multiplier among the boosts, at least 1.
    float maxMultiplier() const;
    // The next training game of this training's list (one counter for all trainings), or the
    // first definition of the asset; null when the asset has none.
    const TrainingGameDefinition* GetTrainingGameDefinition() const;

    // Picks the next training game; counts up from 0 on every run, never saved.
    static inline int32_t trainingInt = 0;
  };

  std::vector<Training> skillTrainings;
  std::vector<Training> attributeTrainings;
  std::vector<TrainingGameDefinition> trainingGameDefinitions;

  // The skill trainings with at least one boost of that skill, each once, in list order.
  std::vector<const Training*> GetTrainingsForSkill(SkillType skillType) const;
  // The definition of that name, else the first; null when there is none.
  const TrainingGameDefinition* GetTrainingGameDefinition(const std::string& name) const;
  // The training of that name in either list, or null.
  const Training* FindTraining(const std::string& name) const;

  // The member names of the types ("Topspin", "Strength").
  static std::string NameOf(SkillType type);
  static std::string NameOf(AttributeType type);
};

void from_json(const nlohmann::json& j, TrainingConfig::StatUpdateInfo& s);
void from_json(const nlohmann::json& j, TrainingConfig::TrainingGameDefinitionId& id);
void from_json(const nlohmann::json& j, TrainingConfig::TrainingGameDefinition& d);
void from_json(const nlohmann::json& j, TrainingConfig::Training::AttributePrerequisite& p);
void from_json(const nlohmann::json& j, TrainingConfig::Training& t);
void from_json(const nlohmann::json& j, TrainingConfig& c);
