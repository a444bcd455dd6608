#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "progression/character/TrainingConfig.h"

struct PlayerModel;
class PlayerStats;

// The player's timed training over the save record: a start charges the price and the energy,
// stores the boosts as waiting records and sets the finish time (local wall clock); the
// wall-clock scheduler applies the records to the stats when that time is reached.
class PlayerTraining {
 public:
  using OnSave = std::function<void()>;
  using OnTrainingFinished = std::function<void()>;
  using TimeSpan = TrainingConfig::TimeSpan;

  // The record and the stats must outlive the training or be replaced through ReloadModel.
  PlayerTraining(PlayerModel& model, OnSave onSave, PlayerStats& playerStats);

  // Charges, stores and schedules the training. Refused (false, logged, nothing charged) while
  // another training runs, and for a diamond price the wallet cannot pay; funds of the other
  // currencies, energy and locks are its callers' checks.
  bool StartTraining(const TrainingConfig::Training& training);
  TimeSpan GetTrainingDurationForPlayer(TimeSpan baseDuration) const;
  // Appends the training's boosts (multiplier taken now) to the waiting records and saves.
  void SaveNewTraining(const TrainingConfig::Training& training);
  // A scheduler trigger at the finish time that applies the training.
  void AddTrainingToScheduler();
  // When finished and records wait: adds them to the stats, empties them, saves, tells listeners.
  void ApplyTrainingIfFinished();
  // Local now at or after the finish time (true when no training ever ran).
  bool isTrainingFinished() const;
  TimeSpan TimeTillTrainingFinished() const;
  // Whether boosts wait to be applied.
  bool HasWaitingBoosts() const;

  void ReloadModel(PlayerModel& model) { model_ = &model; }
  void DoOnSave() const {
    if (onSave_) onSave_();
  }

  // Subscribers of the end of a training; the id removes one.
  int AddOnTrainingFinished(OnTrainingFinished callback);
  void RemoveOnTrainingFinished(int id);

 private:
  PlayerModel* model_;
  OnSave onSave_;
  PlayerStats* playerStats_;
  std::vector<std::pair<int, OnTrainingFinished>> onTrainingFinished_;
  int nextListenerId_ = 1;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};
