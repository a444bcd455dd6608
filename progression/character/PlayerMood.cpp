/*
 * Derives the current mood from the stored one and the time since its stamp; MoodAt holds the
 * arithmetic, and the other methods differ in what they write back.
 */
#include "progression/character/PlayerMood.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "save/records/PlayerModel.h"

namespace {

constexpr double kTicksPerDay = 86400.0 * static_cast<double>(engine::WallClock::kTicksPerSecond);

}  // namespace

float PlayerMood::MoodAt(float mood, int64_t lastTimeMoodBoost, int64_t localNowTicks) {
  // Ticks are subtracted as integers and divided as doubles, because a float is too coarse for
  // such counts. Twelve hours make 0.5 days, which costs 0.25.
  const auto days = static_cast<float>(static_cast<double>(localNowTicks - lastTimeMoodBoost) / kTicksPerDay);
  // A clock set back raises the mood, never above the maximum.
  return std::min(std::max(mood - moodLossRatePerDay * days, minMood), maxMood);
}

float PlayerMood::GetMood() const {
  return MoodAt(model_->mood, model_->lastTimeMoodBoost, engine::WallClock::LocalNowTicks());
}

void PlayerMood::LooseMoodWithTime() {
  model_->mood = MoodAt(model_->mood, model_->lastTimeMoodBoost, engine::WallClock::LocalNowTicks());
}

void PlayerMood::UpdateMood(float moodToAdd) {
  // A NaN would pass through std::clamp unchanged and be stored.
  if (!std::isfinite(moodToAdd)) {
    engine::Log::Error("Refused a mood change that is not a number");
    return;
  }
  // One clock reading serves both loss and stamp, so no time is lost between them.
  const int64_t now = engine::WallClock::LocalNowTicks();
  const float mood = MoodAt(model_->mood, model_->lastTimeMoodBoost, now);
  model_->mood = std::clamp(mood + moodToAdd, minMood, maxMood);
  model_->lastTimeMoodBoost = now;
  DoOnSave();
}
