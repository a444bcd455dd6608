#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/setup/MatchParameters.h"
#include "match/setup/MatchType.h"
#include "match/setup/MultiplayerRoomType.h"
#include "progression/achievements/ReferencableObject.h"
#include "progression/character/PlayerStatsManager.h"

struct GameplayAchievementDAO;
class ZbStoryAchivementsController;

// What a match or a collection hands to the achievements.
struct UpdateAchievementParams {
  virtual ~UpdateAchievementParams() = default;
};

// How a match was won.
enum class WinType { games = 0, tournaments = 1 };
// What a collector achievement collects.
enum class CollectionType { Stars = 0, Coins = 1, Tokens = 2, ZbDollars = 3, Medals = 4, SentEnergy = 5 };

// The match parameters are the caller's, for the length of the call.
struct UpdateAchievementOnMatchResultParams : UpdateAchievementParams {
  const MatchParameters::MatchParams* matchParams = nullptr;
  bool isPlayerWinner = false;
  // The winner's margin of points (not below 0).
  int32_t scoreDifference = 0;
  std::vector<WinType> winTypes;
};

struct UpdateAchievementResourceCollected : UpdateAchievementParams {
  const MatchParameters::MatchParams* matchParams = nullptr;
  int32_t scoreEarned = 0;
  CollectionType collectionType = CollectionType::Stars;
};

// One gameplay achievement: ordered stages reached by a value that the kind measures. The record
// (found by name) keeps the kind's count and how many stages the player has been shown; a stage
// reached and not shown yet is announced (the pop-up shows it, then marks it shown).
class GameplayAchievement : public ReferencableObject {
 public:
  enum class AchievementType {
    SkillAchievement = 0,
    MatchAchievement = 1,
    ItemAchievement = 2,
    CollectorAchievement = 3,
    SuccessInARowAchievement = 4,
    LevelAchievement = 5,
    LevelNameAchievement = 6,
    FacebookFriendsAchievement = 7,
  };

  GameplayAchievement() = default;
  GameplayAchievement(const GameplayAchievement&) = default;
  GameplayAchievement& operator=(const GameplayAchievement&) = default;
  GameplayAchievement(GameplayAchievement&&) = default;
  GameplayAchievement& operator=(GameplayAchievement&&) = default;
  virtual ~GameplayAchievement() = default;

  std::string name;
  std::string description;
  std::string androidId;
  std::string iosId;
  int index = 0;
  GameplayAchievementDAO* model = nullptr;
  ZbStoryAchivementsController* achivementController = nullptr;

  virtual AchievementType achievementType() const = 0;
  ReferencableObject GetReference() const;
  virtual std::string GetDescription() const { return description; }
  const std::string& achivementId() const { return androidId; }
  virtual void Init(ZbStoryAchivementsController* controller, GameplayAchievementDAO* record, int position);
  void Save() const;

  // A stage is reached and not yet shown.
  virtual bool shouldShowAchievementStageCompleted() const;
  virtual int achievedStagesCount() const { return 0; }
  virtual int totalStages() const { return 0; }
  // Marks `count` stages as shown and saves.
  virtual void OnShowAchievementStageCompleted(int count);
  // The stages' rewards are texts only: nothing is paid.
  virtual void ApplyRewards() {}
  virtual bool HasCompletedStage(int stage) const;
  virtual std::string GetStageText(int) const { return ""; }
  // Counts what the record concerns (the counting kinds), then announces a stage not yet shown.
  virtual void UpdateAchievement(const UpdateAchievementParams* params);

 protected:
  // The stored count (0 without a record).
  int32_t scoreAchieved() const;
  void AddScore(int32_t amount);
  void SetScore(int32_t value);
  void Announce();
};

// The stages of most kinds: a threshold and an authored reward text.
struct AchievementStage {
  int32_t stageValue = 0;
  std::string reward;
};

// Stages reached by a value: the walk stops at the first threshold above it.
int CountStagesReached(const std::vector<AchievementStage>& stages, double value);

// A kind measured against thresholds.
class ThresholdAchievement : public GameplayAchievement {
 public:
  std::vector<AchievementStage> stages;

  int achievedStagesCount() const override { return CountStagesReached(stages, CurrentValue()); }
  int totalStages() const override { return static_cast<int>(stages.size()); }
  std::string GetStageText(int stage) const override;

 protected:
  virtual double CurrentValue() const = 0;
};

class SkillAchievement : public ThresholdAchievement {
 public:
  PlayerStatsManager::SkillType skillType = PlayerStatsManager::SkillType::Attack;
  AchievementType achievementType() const override { return AchievementType::SkillAchievement; }

 protected:
  double CurrentValue() const override;
};

class MatchAchievement : public ThresholdAchievement {
 public:
  bool shouldWin = true;
  int32_t minimumScoreDifference = 0;
  bool careerMatchesOnly = false;
  bool multiplayerMatchesOnly = false;
  bool canUseAnyMultiplayerRoom = true;
  std::vector<MultiplayerRoomType> multiplayerRoomsEligible;

  AchievementType achievementType() const override { return AchievementType::MatchAchievement; }
  void UpdateAchievement(const UpdateAchievementParams* params) override;
  void ReportMatchCompleted(const UpdateAchievementOnMatchResultParams& result);
  bool IsRoomEligible(const MatchParameters::MatchParams& params) const;

 protected:
  double CurrentValue() const override { return scoreAchieved(); }
};

class OwnedItemsAchievement : public GameplayAchievement {
 public:
  struct Stage {
    std::string itemId;
    std::string reward;
  };
  std::vector<Stage> eligibleItems;

  AchievementType achievementType() const override { return AchievementType::ItemAchievement; }
  int achievedStagesCount() const override;
  int totalStages() const override { return static_cast<int>(eligibleItems.size()); }
  bool HasCompletedStage(int stage) const override;
  std::string GetStageText(int stage) const override;
  void OnShowAchievementStageCompleted(int count) override;

 private:
  bool IsOwned(const Stage& stage) const;
};

class CollectorAchievement : public ThresholdAchievement {
 public:
  CollectionType collectionType = CollectionType::Stars;
  bool ignoreMatchType = false;
  std::vector<MatchType> eligibleMatchTypes;

  AchievementType achievementType() const override { return AchievementType::CollectorAchievement; }
  void UpdateAchievement(const UpdateAchievementParams* params) override;
  void ReportMatchCompleted(const UpdateAchievementResourceCollected& collected);
  bool IsMatchEligible(const MatchParameters::MatchParams& params) const;

 protected:
  double CurrentValue() const override { return scoreAchieved(); }
};

class SuccessInARowAchievement : public ThresholdAchievement {
 public:
  WinType winType = WinType::games;

  AchievementType achievementType() const override { return AchievementType::SuccessInARowAchievement; }
  void UpdateAchievement(const UpdateAchievementParams* params) override;
  void ReportMatchCompleted(const UpdateAchievementOnMatchResultParams& result);
  bool ContainsMyWinType(const std::vector<WinType>& types) const;

 protected:
  double CurrentValue() const override { return scoreAchieved(); }
};

class LevelAchievement : public ThresholdAchievement {
 public:
  AchievementType achievementType() const override { return AchievementType::LevelAchievement; }

 protected:
  double CurrentValue() const override;
};

class LevelNameAchievement : public GameplayAchievement {
 public:
  struct Stage {
    std::string levelName;
    std::string reward;
  };
  std::vector<Stage> stages;

  AchievementType achievementType() const override { return AchievementType::LevelNameAchievement; }
  int achievedStagesCount() const override;
  int totalStages() const override { return static_cast<int>(stages.size()); }
  std::string GetStageText(int stage) const override;
};

class FacebookFriendsAchievement : public ThresholdAchievement {
 public:
  AchievementType achievementType() const override { return AchievementType::FacebookFriendsAchievement; }

 protected:
  double CurrentValue() const override;
};
