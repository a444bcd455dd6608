#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "progression/character/PlayerStatsManager.h"

// The level asset "LevelSystem": the player's level curve over the career's star total, the
// level steps of the skills and the quadratic curves of attributes and skills. The player's level
// is never stored; every request works it out again from the current star total.
class LevelSystem : public AssetSingleton<LevelSystem> {
 public:
  static constexpr const char* kTypeName = "LevelSystem";

  using SkillType = PlayerStatsManager::SkillType;
  using AttributeType = PlayerStatsManager::AttributeType;

  // One player level.
  struct DefinedPoints {
    // The level's number as authored.
    int level = 0;
    std::string levelName;
    int starsNeededToNextLevel = 0;

    // Stars needed from 0 to reach this level; set by the asset's Init.
    int totalStars() const { return _totalStars; }
    void Init(int totalStars) { _totalStars = totalStars; }

   private:
    int _totalStars = 0;
  };

  // A quadratic curve through totalXPAtLevel points at level.
  struct QuadraticReferencePoint {
    int totalXPAtLevel = 0;
    int level = 0;
  };

  // The size of one skill level step.
  struct LevelDefinition {
    float skillPointsToNextLevel = 5;
  };

  // Level index, the fraction toward the next level, and the step the points lie in (null in the
  // zero record).
  struct LevelInfo {
    int levelIndex = 0;
    float subLevelProgress = 0;
    const LevelDefinition* definition = nullptr;
  };

  struct SkillLevelDefinition {
    SkillType skillType = SkillType::Attack;
    std::vector<LevelDefinition> levels;

    // Past the last step its size repeats without end.
    LevelInfo GetLevelForSkillPoints(float skillPoints) const;
    // The points from 0 to the start of level floor(levelCount).
    float GetPointsToGetToLevel(float levelCount) const;
  };

  struct AttributeLevelReferenceInfo {
    QuadraticReferencePoint referencePoint;
    AttributeType attrType = AttributeType::None;
  };

  struct SkillLevelReferenceInfo {
    QuadraticReferencePoint referencePoint;
    SkillType skillType = SkillType::Attack;
  };

  // The level point a star total reaches. definedPoint points into this asset (null only when the
  // asset has no level points) and stays valid while the asset is held.
  struct CurrentDefinedPointLevelInfo {
    int levelIndex = 0;
    const DefinedPoints* definedPoint = nullptr;
    float subProgress = 0;
    int totalCollectedStars = 0;
  };

  // Player levels in ascending order.
  std::vector<DefinedPoints> points;
  QuadraticReferencePoint maxPlayerLevel;
  std::vector<SkillLevelDefinition> levelDefinitions;
  // Experience for one match; 0 or less hides the level progress at the end of a match.
  int xpPerMatch = 5;
  int xpPerAttributeTraining = 3;
  int xpPerMinigame = 4;
  int xpPerSocial = 2;
  std::vector<AttributeLevelReferenceInfo> attributeRefencePoints;
  std::vector<SkillLevelReferenceInfo> skillReferencePoints;

  // Sets every point's cumulative star total; runs once after loading.
  void Init() override;

  // The level of the career's current star total (asked anew on every call).
  CurrentDefinedPointLevelInfo CurrentPlayerLevel() const;
  CurrentDefinedPointLevelInfo PlayerLevelForXP(int totalStars) const;
  int FindLevelForXP(int xp) const;
  // The authored level of the first point with that name; -1 when none has it.
  int GetLevelForName(std::string_view levelName) const;
  bool IsMaxLevelReached(int xp) const;
  // The star total of the point at level, the index clamped to the list.
  int GetXPForLevel(int level) const;

  // The zero record when the skill type has no level steps.
  LevelInfo GetSkillLevelInfo(SkillType skillType, float currentSkillPoints) const;
  const SkillLevelDefinition* GetSkillLevelDefinition(SkillType skillType) const;

  // Whole level on the attribute's curve; 0 without a curve.
  int GetAttributeValue(AttributeType attrType, float currentAttrPoints) const;
  // Points at which the level starts, never above the curve's total; 0 without a curve.
  int GetAttrPointsValForLevel(AttributeType attrType, int level) const;
  int GetSkillPointsValForLevel(SkillType skillType, int level) const;
  const AttributeLevelReferenceInfo* GetAttributeReferencePoint(AttributeType attrType) const;
  const SkillLevelReferenceInfo* GetSkillReferencePoint(SkillType skillType) const;
  static float GetQuadraticParametrisationFactor(const QuadraticReferencePoint& referencePoint);

  // The level point of an experience total on the maxPlayerLevel curve, and its name.
  int GetLevelPointDefinitionIndex(int xp) const;
  std::string FindLevelName(int xp) const;
};

void from_json(const nlohmann::json& j, LevelSystem::DefinedPoints& point);
void from_json(const nlohmann::json& j, LevelSystem::QuadraticReferencePoint& point);
void from_json(const nlohmann::json& j, LevelSystem::LevelDefinition& step);
void from_json(const nlohmann::json& j, LevelSystem::SkillLevelDefinition& definition);
void from_json(const nlohmann::json& j, LevelSystem::AttributeLevelReferenceInfo& info);
void from_json(const nlohmann::json& j, LevelSystem::SkillLevelReferenceInfo& info);
void from_json(const nlohmann::json& j, LevelSystem& levels);
