/*
 * Builds stats, mood and training over one shared record and save callback, and repoints the three
 * together when the record is replaced.
 */
#include "progression/character/PlayerStatsManager.h"

#include "progression/character/PlayerMood.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/PlayerTraining.h"

PlayerStatsManager::PlayerStatsManager(PlayerModel& model, OnSave onSave) : model_(&model), onSave_(std::move(onSave)) {
  // The parameter was moved from above, so the parts copy the member; the stats come first because
  // the training takes a reference to them.
  playerStats_ = std::make_unique<PlayerStats>(model, onSave_, SkillConfig::OriginalPlayerConfig());
  playerMood_ = std::make_unique<PlayerMood>(model, onSave_);
  playerTraining_ = std::make_unique<PlayerTraining>(model, onSave_, *playerStats_);
  if (playerTraining_->HasWaitingBoosts()) playerTraining_->AddTrainingToScheduler();
}

// Defined here, where the three part types are complete, as the header only forward-declares them.
PlayerStatsManager::~PlayerStatsManager() = default;

void PlayerStatsManager::ReloadModel(PlayerModel& model) {
  model_ = &model;
  if (playerStats_) playerStats_->ReloadModel(model);
  if (playerMood_) playerMood_->ReloadModel(model);
  if (playerTraining_) {
    playerTraining_->ReloadModel(model);
    // The new record brings its own finish time, so its waiting boosts need their own trigger.
    if (playerTraining_->HasWaitingBoosts()) playerTraining_->AddTrainingToScheduler();
  }
}

void PlayerStatsManager::SetPlayerStats(std::unique_ptr<PlayerStats> stats) {
  playerStats_ = std::move(stats);
  if (playerStats_) playerTraining_ = std::make_unique<PlayerTraining>(*model_, onSave_, *playerStats_);
}
void PlayerStatsManager::SetPlayerMood(std::unique_ptr<PlayerMood> mood) { playerMood_ = std::move(mood); }

void PlayerStatsManager::DoOnSave() const {
  if (onSave_) onSave_();
}
