#pragma once

#include <cstdint>
#include <functional>

struct PlayerModel;

// The player's mood, 0 to 1: it falls by 0.5 a day (local time) and rises with gifts. Reading it
// writes nothing: the value read is the stored mood less the loss since its stamp, floored at 0
// (so it is the same however often it is read); the loss is committed, the mood stamped and the
// player saved only when the mood changes.
class PlayerMood {
 public:
  using OnSave = std::function<void()>;

  static constexpr float maxMood = 1.0f;
  static constexpr float minMood = 0.0f;
  static constexpr float moodLossRatePerDay = 0.5f;

  // The record must outlive the mood or be replaced through ReloadModel first.
  PlayerMood(PlayerModel& model, OnSave onSave) : model_(&model), onSave_(std::move(onSave)) {}

  // The mood now; writes nothing.
  float GetMood() const;
  // Commits the loss since the stamp, adds (the result kept within 0 and 1), stamps now and saves.
  void UpdateMood(float moodToAdd);
  // Commits the loss since the stamp into the stored mood, without stamping or saving.
  void LooseMoodWithTime();
  // The mood of a stored value and stamp at a local instant.
  static float MoodAt(float mood, int64_t lastTimeMoodBoost, int64_t localNowTicks);

  void ReloadModel(PlayerModel& model) { model_ = &model; }
  void DoOnSave() const {
    if (onSave_) onSave_();
  }

 private:
  PlayerModel* model_;
  OnSave onSave_;
};
