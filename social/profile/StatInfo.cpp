/*
 * Opens training screens through callbacks and shows a single stat of the player. The StatTraining
 * functions look up the registered callbacks at each call, so this code needs no link to the
 * screens themselves. StatInfo writes the whole level in OnEnable and the bar in the next Update,
 * while its subclasses supply the value and the screen to open.
 */
#include "social/profile/StatInfo.h"

#include <cmath>
#include <string>

#include "core/Seam.h"
#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "screens/UITools.h"
#include "social/profile/StatTraining.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

const PlayerStats* Stats() {
  const PlayerStatsManager* manager = ZbPlayerSettings::instance().statsManager();
  return manager != nullptr ? manager->playerStats() : nullptr;
}

}  // namespace

void StatTraining::OpenSkill(PlayerStatsManager::SkillType type) {
  const StatTraining* training = Seam<StatTraining>::Find();
  // Both the registered object and this callback must be present; otherwise the press only logs a
  // warning.
  if (training && training->skill) {
    training->skill(type);
  } else {
    engine::Log::Warning("No training screen to open");
  }
}

void StatTraining::OpenAttribute(PlayerStatsManager::AttributeType type) {
  const StatTraining* training = Seam<StatTraining>::Find();
  if (training && training->attribute) {
    training->attribute(type);
  } else {
    engine::Log::Warning("No training screen to open");
  }
}

void StatTraining::OpenSpecialSkills() {
  const StatTraining* training = Seam<StatTraining>::Find();
  if (training && training->specialSkills) {
    training->specialSkills();
  } else {
    engine::Log::Warning("No special skills screen to open");
  }
}

void StatInfo::OnEnable() {
  // Only whole levels are written: 3.5 shows "3", and the bar takes the remaining 0.5.
  UITools::ChangeText(level, std::to_string(static_cast<int>(std::floor(Value()))));
  hasUpdatedSlider = false;
}

void StatInfo::Update() {
  if (hasUpdatedSlider) return;
  const float value = Value();
  if (trainingSlider && trainingSlider->slider) trainingSlider->slider->SetFillAmount(value - std::floor(value));
  // Set even when there was no slider, so one assigned later is filled only after the next
  // OnEnable.
  hasUpdatedSlider = true;
}

// Without stats the value is 0, which shows level "0" and an empty bar.
float AttributeInfo::Value() const {
  const PlayerStats* stats = Stats();
  return stats != nullptr ? stats->GetAttributeValue(attrType) : 0.0f;
}

void AttributeInfo::OnSelectTraining() { StatTraining::OpenAttribute(attrType); }

float SkillInfo::Value() const {
  const PlayerStats* stats = Stats();
  return stats != nullptr ? stats->GetSkillValue(skillType) : 0.0f;
}

void SkillInfo::OnSelectTraining() { StatTraining::OpenSkill(skillType); }
