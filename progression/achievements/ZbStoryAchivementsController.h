#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/ScriptableObject.h"
#include "engine/Signal.h"
#include "progression/achievements/AchievementResource.h"
#include "progression/achievements/GameplayAchievement.h"
#include "progression/achievements/ReferencableObject.h"
#include "progression/achievements/ZbStoryAchivementBase.h"
#include "save/records/AchievementRecords.h"

// The achievements asset "StoryAchivements": every gameplay achievement by kind, the ordered
// references that list them, and their progress in "storyachivements.bytes" and
// "gameplayachievements.bytes" (through the cloud-sync file layer). It tells listeners when an
// achievement has a stage reached that the player has not been shown yet. A progress file that
// exists but does not decode is kept aside (logged) before an empty record is written.
//
// It holds no story achievement: nothing binds one to a record, so activeStoryAchivement is
// always none and the story progress file is loaded and saved unchanged.
class ZbStoryAchivementsController : public engine::ScriptableObject,
                                     public LoadedSingleton<ZbStoryAchivementsController> {
 public:
  using AchievementType = GameplayAchievement::AchievementType;

  static constexpr const char* kAssetName = "StoryAchivements";
  static constexpr const char* storyAchievementFilename = "storyachivements.bytes";
  static constexpr const char* gameplayAchievementFilename = "gameplayachievements.bytes";

  // Raised with each achievement accomplished.
  engine::Sink<GameplayAchievement&> onAchievementAccomplished() { return onAchievementAccomplished_.sink(); }
  std::optional<AchivementsDAO> storyModel;
  std::optional<GameplayAchievementsDAO> gameplayModel;
  std::vector<SkillAchievement> skillAchievements;
  std::vector<MatchAchievement> matchAchievements;
  std::vector<OwnedItemsAchievement> itemAchievements;
  std::vector<CollectorAchievement> collectorAchievements;
  std::vector<SuccessInARowAchievement> successInARowAchievements;
  std::vector<LevelAchievement> levelAchievements;
  std::vector<LevelNameAchievement> levelNameAchievements;
  std::vector<FacebookFriendsAchievement> facebookFriendAchievements;
  // Authored; nothing reads them.
  std::vector<AchievementResource> achievementResources;
  // Id to achievement, in the order MarkDirty added them (kind order, then authored order).
  std::map<std::string, GameplayAchievement*> achievementsMap;
  std::vector<GameplayAchievement*> achievementsInOrder;
  // The ordered references: a reference's position is its achievement's index and row.
  std::vector<ReferencableObject> achievements;

  // Loads the asset on first use and runs Init (LoadInstance).
  static std::shared_ptr<ZbStoryAchivementsController> LoadInstance();
  // The controller when loaded, without loading it.
  static std::shared_ptr<ZbStoryAchivementsController> keptInstance();

  virtual void Init();
  void MarkDirty();
  void ReloadModel();
  // Writes both progress files; while a batch is open, once when the last batch closes.
  void Save();
  // Holds the controller's saves for its life, so that a report reaching many achievements
  // writes the files once.
  class SaveBatch {
   public:
    explicit SaveBatch(ZbStoryAchivementsController& controller);
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

   private:
    ZbStoryAchivementsController& controller_;
  };
  const std::map<AchievementType, std::vector<GameplayAchievement*>>& gameplayAchievements();
  const std::vector<GameplayAchievement*>* GetAchievementsForType(AchievementType type);
  static GameplayAchievementDAO& GetOrCreateGameplayAchievementForName(GameplayAchievementsDAO& record,
                                                                       const std::string& name);
  // Every achievement handles the record.
  void UpdateAchievements(const UpdateAchievementParams& params);
  void AchievementAccomplishedNotify(GameplayAchievement& achievement);
  ZbStoryAchivementBase* activeStoryAchivement() const { return nullptr; }
  // The achievement of the reference at that position of `achievements`, or null.
  GameplayAchievement* AchievementAt(size_t position) const;

  // A finished match, as the match's end reports it: its result to the match and streak kinds,
  // and the coins won to the coin collectors.
  static void ReportMatchResult(const MatchParameters::MatchParams& params, bool isPlayerWinner,
                                int32_t scoreDifference, int32_t coinsWon);

 private:
  // Init drops every connection.
  engine::Signal<GameplayAchievement&> onAchievementAccomplished_;
  void BuildKindMap();
  std::map<AchievementType, std::vector<GameplayAchievement*>> kindMap_;
  bool kindMapBuilt_ = false;
  int savesHeld_ = 0;
  bool savePending_ = false;
};

void from_json(const nlohmann::json& j, AchievementResource& resource);
void from_json(const nlohmann::json& j, ZbStoryAchivementsController& controller);
