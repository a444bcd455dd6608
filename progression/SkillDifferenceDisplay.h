#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "progression/PlayerStatsManager.h"

class SkillProvider;
namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One row of two facing skill bars: the left provider's value against the right one's, each
// as a share of the larger (at least 2 for speed, 10 for the others). The bars start empty and
// grow on real time towards their targets once StartFilling is called.
//
// Stand-in: it does not adjust an online match's values by the match's skill scale or the room's
// shoe and racket influence yet.
class SkillDifferenceDisplay : public engine::Component {
 public:
  using SkillType = PlayerStatsManager::SkillType;

  engine::Ref<ui::Label> nameLabel;
  engine::Ref<ui::Sprite> leftFill;
  engine::Ref<ui::Sprite> rightFill;
  engine::Color minColor{0.6f, 0.6f, 0.6f, 1};
  engine::Color maxColor{0.2f, 0.8f, 0.2f, 1};
  float speed = 5;

  SkillType skillType = SkillType::Attack;
  float leftTarget = 0;
  float rightTarget = 0;
  bool filling = false;

  // Name, empty bars, targets and colours (the smaller side gets minColor; on a tie the right).
  void Init(SkillType type, const SkillProvider& left, const SkillProvider& right, bool canFill);
  void StartFilling() { filling = true; }

  void Update() override;
};
