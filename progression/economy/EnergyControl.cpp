/*
 * Shows the player's energy in the header and animates changes to it. OnEnable builds the label
 * template and snaps label and bar to the current energy; Update then rewrites the label when the
 * whole number moves and eases the bar. AnimateChangeEnergy switches canUpdate off so that Update
 * does not write over the running animation, and its completion switches it on again. The two
 * spend animations only choose the start and end values for it, and nothing here changes the
 * stored energy.
 */
#include "progression/economy/EnergyControl.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/Time.h"
#include "progression/economy/EnergyControlConfig.h"
#include "progression/economy/EnergyDialog.h"
#include "progression/economy/EnergyManager.h"
#include "progression/economy/EnergyRefillDialog.h"
#include "progression/economy/HeaderNavigation.h"
#include "screens/UIAnimTools.h"

namespace {

float CurrentEnergy() {
  const engine::Ref<EnergyManager> energy = EnergyManager::instance();
  return energy ? energy->GetCurrentEnergyValue() : 0.0f;
}

// NaN and the infinities give 0. The upper bound is the largest float below 2^31, so the cast
// cannot overflow. 22.9 gives 22, and -0.5 gives 0.
int Whole(float value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), -2147483648.0f, 2147483520.0f));
}

}  // namespace

std::string EnergyControl::TextTemplate() {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, EnergyManager::Config().maxEnergy);
  return "{0}/" + std::string(buffer, result.ptr);
}

void EnergyControl::UpdateEnergy(bool force) {
  const int value = Whole(CurrentEnergy());
  // force gets past this test when the number is the same but the label may not be, after a new
  // template or an animation that wrote to it.
  if (!force && value == prevEnergiValue) return;
  prevEnergiValue = value;
  if (energyValues) energyValues->SetText(UIAnimTools::FormatTemplate(template_, value));
}

void EnergyControl::OnEnable() {
  template_ = TextTemplate();
  UpdateEnergy(true);
  if (energyBar) energyBar->UpdateSlider(std::min(CurrentEnergy() / EnergyManager::Config().maxEnergy, 1.0f));
}

void EnergyControl::Update() {
  if (!canUpdate) return;
  UpdateEnergy(false);
  if (!energyBar) return;
  const float target = std::min(CurrentEnergy() / EnergyManager::Config().maxEnergy, 1.0f);
  const float fill = energyBar->fillAmount();
  // The share of the remaining gap closed in this frame. At 1/60 s it is 1/12, so a fill of 0.5
  // heading for 1.0 goes to about 0.542. The clamp keeps a frame longer than 0.2 s from
  // overshooting the target.
  const float step = std::clamp(engine::Time::unscaledDeltaTime() * 5.0f, 0.0f, 1.0f);
  energyBar->UpdateSlider(fill + (target - fill) * step);
}

void EnergyControl::AnimateChangeEnergy(engine::Ref<ui::Widget> widget, float from, float to, Completion completion,
                                        float duration) {
  canUpdate = false;
  const float maxEnergy = EnergyManager::Config().maxEnergy;
  engine::Ref<EnergyControl> self(this);
  // completion runs even when self tests null, so a caller waiting on it is not left hanging.
  auto done = [self, completion = std::move(completion)] {
    if (self) {
      self->canUpdate = true;
      self->UpdateEnergy(true);
    }
    if (completion) completion();
  };
  // Without a panel there is nothing to animate, and completion runs before this call returns.
  if (!panelControl) {
    done();
    return;
  }
  panelControl->ShowParticlesOnFill(std::move(widget), energySprite,
                                    energyBar ? energyBar->slider : engine::Ref<ui::Sprite>(), energyValues,
                                    Whole(from), Whole(to), template_, from / maxEnergy, to / maxEnergy, duration,
                                    energySprite ? energySprite->spriteName() : std::string(), std::move(done));
}

void EnergyControl::AnimateSpendEnergy(engine::Ref<ui::Widget> widget, float energyToSpend, Completion completion,
                                       float duration) {
  const float current = CurrentEnergy();
  AnimateChangeEnergy(std::move(widget), current, std::max(0.0f, current - energyToSpend), std::move(completion),
                      duration);
}

void EnergyControl::AnimateSpendEnergyAlreadySpent(engine::Ref<ui::Widget> widget, float energySpent,
                                                   Completion completion, float duration) {
  // The energy read here is already reduced: with 30 left after spending 10, the animation runs
  // from 40 to 30.
  const float current = CurrentEnergy();
  AnimateChangeEnergy(std::move(widget), current + energySpent, current, std::move(completion), duration);
}

void EnergyControl::OnClickAddEnergy() {
  if (const engine::Ref<EnergyDialog> dialog = EnergyDialog::instance()) dialog->Show(std::nullopt);
}

void EnergyControl::PushRefillMenu() {
  if (const engine::Ref<EnergyRefillDialog> dialog = EnergyRefillDialog::instance()) {
    dialog->ShowOwnedEnergyRefills(false);
  }
}

void EnergyControl::PushShop() { HeaderNavigation::OpenItemShop(StoreItemsConfig::ItemType::Food); }
