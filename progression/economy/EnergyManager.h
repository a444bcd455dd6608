#pragma once

#include <cstdint>

#include "core/BehaviourSingleton.h"

class EnergyControlConfig;
struct PlayerModel;

// The player's energy: what career stages, season matches, trainings and challenges cost. It comes
// back by itself, one point every secondsToRefreshPoint seconds of local time up to maxEnergy
// ("EnergyControlConfig"), and food, gifts and the energy dialog add to it. The stored value and
// the instance regeneration is counted from live in the saved player; the manager holds no state
// and every change saves the player at once. Reads write nothing.
//
// Callers test HasEnoughEnergy before SpendEnergy: the spend subtracts without a floor (an
// overspend is logged and leaves the stored energy negative). Gains have no cap. A spend, gain or
// set that is not a finite number, or a negative spend or gain, is refused and logged.
class EnergyManager : public BehaviourSingleton<EnergyManager> {
 public:
  // The energy now, regeneration included.
  float GetCurrentEnergyValue() const;
  // The energy now over the maximum, not clamped (above 1 after gains beyond it).
  float GetCurrentEnergyPercent() const;
  bool HasEnoughEnergy(float energyCost) const { return energyCost <= GetCurrentEnergyValue(); }
  // Commits the regeneration so far into the stored energy.
  void RefreshEnergy();
  // From a full (or over-full) bar the regeneration clock restarts now; otherwise the time already
  // counted toward the next point is kept.
  void SpendEnergy(float energyToSpend);
  void GainEnergy(float energyToGain);
  // Replaces the stored energy, keeping the regeneration clock.
  void SetEnergy(float energy);

  // The config in force, or the constructor defaults while the asset cannot be loaded.
  static const EnergyControlConfig& Config();
  // The energy of a stored value and clock at a local instant.
  static float EnergyAt(const PlayerModel& model, const EnergyControlConfig& config, int64_t localNowTicks);
};
