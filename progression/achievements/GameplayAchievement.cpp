/*
 * Measures progress towards staged goals and reports stages that the player has not been shown
 * yet. A match result or a collection enters through UpdateAchievement; the counting kinds add it
 * to the score in the shared record, while the others read skills, level, team count or owned
 * items at the moment they are asked. Either way gives a number of stages reached, which is
 * compared with the number the record holds as shown. A surplus is passed to the controller, and
 * OnShowAchievementStageCompleted later closes the gap. Init has to supply controller and record
 * first: without a record no score is kept and nothing is announced.
 */
#include "progression/achievements/GameplayAchievement.h"

#include <algorithm>
#include <limits>

#include "progression/ZbPlayerSettings.h"
#include "progression/achievements/ZbStoryAchivementsController.h"
#include "progression/career/PlayerCareerStageDefinition.h"
#include "progression/character/LevelSystem.h"
#include "progression/character/PlayerStats.h"
#include "progression/store/StoreItemsConfig.h"
#include "save/records/AchievementRecords.h"
#include "services/login/ZbUser.h"

// Overwrites an id that is already set, so references copied out earlier by GetReference keep the
// old one.
void ReferencableObject::CreateId() { id = ZarboGames::GameServices::ZbUser::NewGuid(); }

ReferencableObject GameplayAchievement::GetReference() const {
  ReferencableObject reference;
  reference.id = id;
  reference.referenceName = name;
  return reference;
}

void GameplayAchievement::Init(ZbStoryAchivementsController* controller, GameplayAchievementDAO* record, int position) {
  achivementController = controller;
  model = record;
  index = position;
}

void GameplayAchievement::Save() const {
  if (achivementController != nullptr) achivementController->Save();
}

// With 1 stage shown and 3 reached this holds until the shown count is raised to 3. It stays false
// when the reached count drops below the shown one, as it can after a lost streak.
bool GameplayAchievement::shouldShowAchievementStageCompleted() const {
  return model != nullptr && model->stageReported < achievedStagesCount();
}

// Stores the count as given, even a lower one, and saves last so that the new count and whatever
// ApplyRewards changes go out together.
void GameplayAchievement::OnShowAchievementStageCompleted(int count) {
  if (model == nullptr) return;
  // A stage's reward is paid (were there one) only when the shown count grows.
  const bool grew = count > model->stageReported;
  model->stageReported = count;
  if (grew) ApplyRewards();
  Save();
}

// Treats stages as reached in order: with 2 reached, stages 0 and 1 are complete. A kind whose
// stages can be reached out of order has to override this.
bool GameplayAchievement::HasCompletedStage(int stage) const {
  return stage >= 0 && stage < totalStages() && stage < achievedStagesCount();
}

void GameplayAchievement::UpdateAchievement(const UpdateAchievementParams*) { Announce(); }

// Changes nothing in the record, so each further call notifies again until the stage is marked as
// shown.
void GameplayAchievement::Announce() {
  if (achivementController != nullptr && shouldShowAchievementStageCompleted()) {
    achivementController->AchievementAccomplishedNotify(*this);
  }
}

int32_t GameplayAchievement::scoreAchieved() const { return model != nullptr ? model->scoreAchieved : 0; }

void GameplayAchievement::AddScore(int32_t amount) {
  if (model == nullptr) return;
  // The sum is made in 64 bits because it could overflow 32: 2147483640 + 100 is held at
  // 2147483647 instead of wrapping to a negative score.
  const int64_t sum = static_cast<int64_t>(model->scoreAchieved) + amount;
  model->scoreAchieved = static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  Save();
}

void GameplayAchievement::SetScore(int32_t value) {
  if (model == nullptr) return;
  model->scoreAchieved = value;
  Save();
}

// Thresholds must be authored in ascending order. With 10, 20, 5 and a value of 12 the walk counts
// the 10, stops at the 20 and does not look at the 5, so the result is 1. A value equal to a
// threshold reaches it.
int CountStagesReached(const std::vector<AchievementStage>& stages, double value) {
  int count = 0;
  for (const AchievementStage& stage : stages) {
    if (value < static_cast<double>(stage.stageValue)) break;
    ++count;
  }
  return count;
}

std::string ThresholdAchievement::GetStageText(int stage) const {
  // The range is checked before the cast, since a negative stage would become a huge unsigned
  // index.
  if (stage < 0 || stage >= totalStages()) return "";
  return std::to_string(stages[static_cast<size_t>(stage)].stageValue);
}

// Reads the skill afresh on each call; while the stats or the player are absent it gives 0, which
// leaves thresholds above 0 unreached.
double SkillAchievement::CurrentValue() const {
  PlayerStatsManager* stats = ZbPlayerSettings::instance().statsManager();
  PlayerStats* player = stats != nullptr ? stats->playerStats() : nullptr;
  return player != nullptr ? player->GetSkillValue(skillType) : 0.0;
}

void MatchAchievement::UpdateAchievement(const UpdateAchievementParams* params) {
  // The cast gives null for a null pointer and for another kind of params, so a collection event
  // neither counts here nor announces.
  const auto* result = dynamic_cast<const UpdateAchievementOnMatchResultParams*>(params);
  if (result == nullptr) return;
  ReportMatchCompleted(*result);
  Announce();
}

bool MatchAchievement::IsRoomEligible(const MatchParameters::MatchParams& params) const {
  const MatchParameters::MatchParams::MultiplayerParams& mp = params.multiplayerParams;
  return mp.useRoomParams && std::find(multiplayerRoomsEligible.begin(), multiplayerRoomsEligible.end(), mp.roomType) !=
                                 multiplayerRoomsEligible.end();
}

// Each test can only reject; a match that passes them all adds exactly one to the score, whatever
// its margin.
void MatchAchievement::ReportMatchCompleted(const UpdateAchievementOnMatchResultParams& result) {
  if (result.matchParams == nullptr) return;
  const MatchParameters::MatchParams& params = *result.matchParams;
  // An equality, not a test for winning: with shouldWin false it is the lost matches that count,
  // and the margin below is then the opponent's.
  if (result.isPlayerWinner != shouldWin) return;
  if (result.scoreDifference < minimumScoreDifference) return;
  if (careerMatchesOnly && params.matchType != MatchType::SinglePlayer) return;
  if (multiplayerMatchesOnly) {
    if (params.matchType != MatchType::MultiPlayer) return;
    // The room list matters only when not every room is allowed; an empty list then rejects all
    // matches.
    if (!canUseAnyMultiplayerRoom && !IsRoomEligible(params)) return;
  }
  AddScore(1);
}

bool OwnedItemsAchievement::IsOwned(const Stage& stage) const {
  const std::shared_ptr<StoreItemsConfig> catalogue = StoreItemsConfig::instance();
  const StoreItemsConfig::StoreItem* item = catalogue ? catalogue->FindItemWithId(stage.itemId) : nullptr;
  // An id the catalogue does not know is never owned.
  return item != nullptr && item->IsOwned();
}

// Counts owned items wherever they stand in the list, and reads ownership anew each time, so
// nothing has to be counted in the record.
int OwnedItemsAchievement::achievedStagesCount() const {
  return static_cast<int>(
      std::count_if(eligibleItems.begin(), eligibleItems.end(), [this](const Stage& stage) { return IsOwned(stage); }));
}

// Asks about the one item instead of the count: owning only the second of three items completes
// stage 1 and not stage 0, although the count is 1.
bool OwnedItemsAchievement::HasCompletedStage(int stage) const {
  return stage >= 0 && stage < totalStages() && IsOwned(eligibleItems[static_cast<size_t>(stage)]);
}

std::string OwnedItemsAchievement::GetStageText(int stage) const {
  if (stage < 0 || stage >= totalStages()) return "";
  const std::shared_ptr<StoreItemsConfig> catalogue = StoreItemsConfig::instance();
  const StoreItemsConfig::StoreItem* item =
      catalogue ? catalogue->FindItemWithId(eligibleItems[static_cast<size_t>(stage)].itemId) : nullptr;
  return item != nullptr ? item->name : "";
}

void OwnedItemsAchievement::OnShowAchievementStageCompleted(int count) {
  if (model != nullptr) {
    // The list is rebuilt from what is owned now, so repeated calls add no duplicates. It has to
    // be filled before the base call below, because that call does the saving.
    model->items.clear();
    for (const Stage& stage : eligibleItems) {
      if (IsOwned(stage)) model->items.push_back(stage.itemId);
    }
  }
  GameplayAchievement::OnShowAchievementStageCompleted(count);
}

void CollectorAchievement::UpdateAchievement(const UpdateAchievementParams* params) {
  const auto* collected = dynamic_cast<const UpdateAchievementResourceCollected*>(params);
  if (collected == nullptr) return;
  ReportMatchCompleted(*collected);
  Announce();
}

bool CollectorAchievement::IsMatchEligible(const MatchParameters::MatchParams& params) const {
  return std::find(eligibleMatchTypes.begin(), eligibleMatchTypes.end(), params.matchType) != eligibleMatchTypes.end();
}

void CollectorAchievement::ReportMatchCompleted(const UpdateAchievementResourceCollected& collected) {
  if (collected.collectionType != collectionType) return;
  // The null test must stay ahead of IsMatchEligible, which gets a dereferenced pointer. Missing
  // match parameters are accepted only when the match type is ignored.
  if (!ignoreMatchType && (collected.matchParams == nullptr || !IsMatchEligible(*collected.matchParams))) return;
  AddScore(collected.scoreEarned);
}

void SuccessInARowAchievement::UpdateAchievement(const UpdateAchievementParams* params) {
  const auto* result = dynamic_cast<const UpdateAchievementOnMatchResultParams*>(params);
  if (result == nullptr) return;
  ReportMatchCompleted(*result);
  Announce();
}

bool SuccessInARowAchievement::ContainsMyWinType(const std::vector<WinType>& types) const {
  return std::find(types.begin(), types.end(), winType) != types.end();
}

// A result without this win type leaves the streak as it is; one with it either extends the streak
// or ends it. With thresholds 3 and 5, a first stage already marked as shown and then a loss, a
// new run of 3 is not announced again, while a run of 5 is.
void SuccessInARowAchievement::ReportMatchCompleted(const UpdateAchievementOnMatchResultParams& result) {
  if (!ContainsMyWinType(result.winTypes)) return;
  if (result.isPlayerWinner) {
    AddScore(1);
  } else {
    SetScore(0);
  }
}

double LevelAchievement::CurrentValue() const { return ZbPlayerSettings::instance().Level(); }

// Turns each stage's name into a level and stops at the first one above the player's, so the names
// must be listed from the lowest level to the highest.
int LevelNameAchievement::achievedStagesCount() const {
  const int level = ZbPlayerSettings::instance().Level();
  const std::shared_ptr<LevelSystem> levels = LevelSystem::instance();
  int count = 0;
  for (const Stage& stage : stages) {
    const int threshold = levels ? levels->GetLevelForName(stage.levelName) : -1;
    if (level < threshold) break;
    ++count;
  }
  return count;
}

std::string LevelNameAchievement::GetStageText(int stage) const {
  if (stage < 0 || stage >= totalStages()) return "";
  return stages[static_cast<size_t>(stage)].levelName;
}

double FacebookFriendsAchievement::CurrentValue() const {
  return PlayerCareerStageDefinition::StageDefinition::teamCount();
}
