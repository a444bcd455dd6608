#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/economy/BarSliderControl.h"
#include "ui/Label.h"

// One skill line of a competitor card: the skill's name, its whole value and a bar of the rest.
class StatsLabel : public engine::Component {
 public:
  engine::Ref<ui::Label> nameLabel;
  engine::Ref<ui::Label> valueLabel;
  engine::Ref<BarSliderControl> skillProgress;
};
