#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/economy/EnergyControl.h"

// The menu header above the screens: coins, the second currency and the energy bar.
class HeaderControl : public engine::Component {
 public:
  engine::Ref<EnergyControl> energy;
};
