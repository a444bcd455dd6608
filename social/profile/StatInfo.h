#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/character/PlayerStatsManager.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// A progress bar: the slider sprite's fill amount (0..1) is the progress.
class BarSliderControl : public engine::Component {
 public:
  engine::Ref<ui::Sprite> slider;
};

// A stat of the saved player shown where a screen wants it: the whole level in a label and, on the
// first frame after each showing, the part-level on a bar. A press opens the stat's training.
class StatInfo : public engine::Component {
 public:
  engine::Ref<ui::Label> level;
  engine::Ref<BarSliderControl> trainingSlider;
  bool hasUpdatedSlider = false;

  void OnEnable() override;
  void Update() override;
  virtual void OnSelectTraining() = 0;

 protected:
  // The stat's value now: its whole level plus the part reached.
  virtual float Value() const = 0;
};

class AttributeInfo : public StatInfo {
 public:
  PlayerStatsManager::AttributeType attrType = PlayerStatsManager::AttributeType::None;
  void OnSelectTraining() override;

 protected:
  float Value() const override;
};

class SkillInfo : public StatInfo {
 public:
  PlayerStatsManager::SkillType skillType = PlayerStatsManager::SkillType::Attack;
  void OnSelectTraining() override;

 protected:
  float Value() const override;
};
