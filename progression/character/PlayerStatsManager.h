#pragma once

#include <functional>
#include <memory>

#include "match/shot/PlayerSkillType.h"

struct PlayerModel;
class PlayerMood;
class PlayerStats;
class PlayerTraining;

// Ties the player's stats, mood and timed training to one save record and one save callback. A
// training whose boosts still wait is handed to the wall-clock scheduler again at creation.
class PlayerStatsManager {
 public:
  using SkillType = ::PlayerSkillType;
  enum class AttributeType : int { None = 0, Strength = 1, Speed = 2, Popularity = 3 };

  using OnSave = std::function<void()>;

  // The record must outlive the manager or be replaced through ReloadModel first.
  PlayerStatsManager(PlayerModel& model, OnSave onSave);
  virtual ~PlayerStatsManager();

  // Points stats, mood and training at a new record.
  virtual void ReloadModel(PlayerModel& model);

  PlayerModel& model() const { return *model_; }

  // The saved player's skills, over the same record and save callback.
  PlayerStats* playerStats() const { return playerStats_.get(); }
  void SetPlayerStats(std::unique_ptr<PlayerStats> stats);
  PlayerMood* playerMood() const { return playerMood_.get(); }
  void SetPlayerMood(std::unique_ptr<PlayerMood> mood);
  PlayerTraining* playerTraining() const { return playerTraining_.get(); }

 protected:
  // Calls the save callback when there is one.
  void DoOnSave() const;

 private:
  PlayerModel* model_;
  OnSave onSave_;
  std::unique_ptr<PlayerStats> playerStats_;
  std::unique_ptr<PlayerMood> playerMood_;
  std::unique_ptr<PlayerTraining> playerTraining_;
};

// The stats manager the player-settings accessor creates.
class PlayerCharacterManager : public PlayerStatsManager {
 public:
  PlayerCharacterManager(PlayerModel& model, OnSave onSave) : PlayerStatsManager(model, std::move(onSave)) {}
};
