#include "progression/character/PlayerStatsManager.h"

#include "progression/character/PlayerMood.h"
#include "progression/character/PlayerStats.h"

PlayerStatsManager::PlayerStatsManager(PlayerModel& model, OnSave onSave) : model_(&model), onSave_(std::move(onSave)) {
  playerStats_ = std::make_unique<PlayerStats>(model, onSave_, SkillConfig::OriginalPlayerConfig());
  playerMood_ = std::make_unique<PlayerMood>(model, onSave_);
}

PlayerStatsManager::~PlayerStatsManager() = default;

void PlayerStatsManager::ReloadModel(PlayerModel& model) {
  model_ = &model;
  if (playerStats_) playerStats_->ReloadModel(model);
  if (playerMood_) playerMood_->ReloadModel(model);
}

void PlayerStatsManager::SetPlayerStats(std::unique_ptr<PlayerStats> stats) { playerStats_ = std::move(stats); }
void PlayerStatsManager::SetPlayerMood(std::unique_ptr<PlayerMood> mood) { playerMood_ = std::move(mood); }

void PlayerStatsManager::DoOnSave() const {
  if (onSave_) onSave_();
}
