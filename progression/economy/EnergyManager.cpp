/*
 * Derives the energy from a stored value and a regeneration clock, both kept in the saved player.
 * EnergyAt computes the current energy without writing, while RefreshEnergy adds the points earned
 * to the stored value and moves the clock by the time they took. Spending, gaining and setting
 * check their argument, refresh, and only then write, so they work on a stored value that includes
 * the whole points earned so far.
 */
#include "progression/economy/EnergyManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/EnergyControlConfig.h"
#include "save/records/PlayerModel.h"

namespace {

std::string Text(float value) { return std::to_string(value); }

int64_t SecondsToTicks(double seconds) {
  return static_cast<int64_t>(std::llround(seconds * static_cast<double>(engine::WallClock::kTicksPerSecond)));
}

}  // namespace

const EnergyControlConfig& EnergyManager::Config() {
  // The slot keeps the asset alive after the share taken here ends.
  if (const std::shared_ptr<EnergyControlConfig> loaded = EnergyControlConfig::instance()) return *loaded;
  // Static because callers receive a reference that has to outlive this call.
  static const EnergyControlConfig defaults;
  return defaults;
}

float EnergyManager::EnergyAt(const PlayerModel& model, const EnergyControlConfig& config, int64_t localNowTicks) {
  const float stored = model.energy;
  if (stored >= config.maxEnergy) return stored;
  const EnergyControlConfig::TimeSpan elapsed(localNowTicks - model.lastTimeTookEnergy);
  // A clock set back gives a negative span, which regenerates nothing.
  if (elapsed < std::chrono::seconds(config.secondsToRefreshPoint)) return stored;
  // With 20 stored, 30 s a point and 45 s elapsed, this gives 21.5; after 29 s the test above
  // still returns 20. With 49 stored and a maximum of 50, the gain is capped at 1.
  return stored + std::min(config.GetEnergyForTimespan(elapsed), config.maxEnergy - stored);
}

float EnergyManager::GetCurrentEnergyValue() const {
  return EnergyAt(ZbPlayerSettings::instance().Model(), Config(), engine::WallClock::LocalNowTicks());
}

float EnergyManager::GetCurrentEnergyPercent() const { return GetCurrentEnergyValue() / Config().maxEnergy; }

void EnergyManager::RefreshEnergy() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  const PlayerModel& model = settings.Model();
  const EnergyControlConfig& config = Config();
  const float stored = model.energy;
  if (stored >= config.maxEnergy) return;
  const EnergyControlConfig::TimeSpan elapsed(engine::WallClock::LocalNowTicks() - model.lastTimeTookEnergy);
  if (elapsed < std::chrono::seconds(config.secondsToRefreshPoint)) return;
  const float points = config.GetEnergyForTimespan(elapsed);
  const float room = config.maxEnergy - stored;
  // With 49 of 50 stored and 90 s elapsed, 3 points meet room for 1, so the clock moves 30 s and
  // not up to now.
  if (points >= room) {
    // The bar fills: the clock moves by the time the rest of the bar took.
    settings.SetEnergy(config.maxEnergy, model.lastTimeTookEnergy +
                                             SecondsToTicks(static_cast<double>(room) * config.secondsToRefreshPoint));
    return;
  }
  // Whole points only: the time toward the next point stays on the clock.
  const float whole = std::floor(points);
  // UpdateEnergy takes an amount to add, SetEnergy the new value. With 20 stored and 45 s elapsed
  // at 30 s a point, 1 point is added, the clock moves 30 s, and 15 s still count toward the next
  // point.
  settings.UpdateEnergy(
      whole, model.lastTimeTookEnergy + SecondsToTicks(static_cast<double>(whole) * config.secondsToRefreshPoint));
}

void EnergyManager::SpendEnergy(float energyToSpend) {
  // NaN needs the isfinite test, because it would pass the comparison with 0.
  if (!std::isfinite(energyToSpend) || energyToSpend < 0.0f) {
    engine::Log::Error("Refused to spend energy " + Text(energyToSpend) + ": not a cost");
    return;
  }
  RefreshEnergy();
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  const PlayerModel& model = settings.Model();
  if (energyToSpend > model.energy) {
    engine::Log::Warning("Spending energy " + Text(energyToSpend) + " with only " + Text(model.energy) + " stored");
  }
  // A bar that filled by itself can have a clock well in the past. Keeping it would pay back the
  // spend at once with time that passed while the bar was full.
  const int64_t clock =
      model.energy >= Config().maxEnergy ? engine::WallClock::LocalNowTicks() : model.lastTimeTookEnergy;
  settings.UpdateEnergy(-energyToSpend, clock);
}

void EnergyManager::GainEnergy(float energyToGain) {
  if (!std::isfinite(energyToGain) || energyToGain < 0.0f) {
    engine::Log::Error("Refused to gain energy " + Text(energyToGain) + ": not a gain");
    return;
  }
  // Refreshing after the gain could lose points, since a stored value at the maximum no longer
  // regenerates. With 40 of 50 stored and 2 points earned, a gain of 10 gives 52 in this order,
  // but 50 in the other.
  RefreshEnergy();
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.UpdateEnergy(energyToGain, settings.Model().lastTimeTookEnergy);
}

void EnergyManager::SetEnergy(float energy) {
  if (!std::isfinite(energy)) {
    engine::Log::Error("Refused to set energy " + Text(energy) + ": not a number");
    return;
  }
  // Moves the clock past the points already earned, which would otherwise be added on top of the
  // new value. The value itself is not limited to the range from 0 to the maximum.
  RefreshEnergy();
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.SetEnergy(energy, settings.Model().lastTimeTookEnergy);
}
