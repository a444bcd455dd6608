#include "progression/economy/EnergyManager.h"

#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"

float EnergyManager::GetCurrentEnergyValue() { return ZbPlayerSettings::instance().Model().energy; }

void EnergyManager::SetEnergy(float energy) {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  settings.SetEnergy(energy, settings.Model().lastTimeTookEnergy);
}
