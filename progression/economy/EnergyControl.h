#pragma once

#include <climits>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/economy/BarSliderControl.h"
#include "progression/economy/PanelLayerControl.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

// The header's energy bar: the current energy cut to a whole number over the maximum ("22/50")
// and a fill that eases toward the energy's share of the maximum. The label is written only when
// the whole number changes. Its buttons open the energy dialog, the refill list of owned food and
// the item shop's food tab.
class EnergyControl : public engine::Component {
 public:
  using Completion = std::function<void()>;

  engine::Ref<BarSliderControl> energyBar;
  engine::Ref<ui::Label> energyValues;
  engine::Ref<PanelLayerControl> panelControl;
  int prevEnergiValue = INT_MIN;
  engine::Ref<ui::Sprite> energySprite;
  bool canUpdate = true;

  // "{0}/" and the maximum in its shortest form.
  static std::string TextTemplate();
  void UpdateEnergy(bool force);
  void AnimateChangeEnergy(engine::Ref<ui::Widget> widget, float from, float to, Completion completion, float duration);
  // Before the spend: from the energy now to that less the amount (not below 0).
  void AnimateSpendEnergy(engine::Ref<ui::Widget> widget, float energyToSpend, Completion completion, float duration);
  // After the spend: from the energy now plus the amount to the energy now.
  void AnimateSpendEnergyAlreadySpent(engine::Ref<ui::Widget> widget, float energySpent, Completion completion,
                                      float duration);
  void OnClickAddEnergy();
  void PushRefillMenu();
  void PushShop();

  void OnEnable() override;
  void Update() override;

 private:
  std::string template_;
};
