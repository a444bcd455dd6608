#pragma once

// The player's energy as the trainings and the training lesson read and set it.
//
// A stand-in: it does not regenerate energy over time yet (the current value is the stored one)
// and has no maximum of its own.
class EnergyManager {
 public:
  // The stored energy of the saved player.
  static float GetCurrentEnergyValue();
  // Stores energy, keeping the regeneration clock, and saves the player record.
  static void SetEnergy(float energy);
};
