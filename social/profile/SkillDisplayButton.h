#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "core/Seam.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "progression/character/PlayerStatsManager.h"

class SkillProvider;
class StarsTable;
class TrainingAspectLayer;
namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui

// A skill's button on the profile screen: the skill's name, its level with a fill bar of the
// part-level and a row of whole-level stars (racket and speed: the equipped racket's or shoe's
// name and its speed); a press opens that skill's training screen.
class SkillDisplayButton : public engine::Component {
 public:
  PlayerStatsManager::SkillType skillType = PlayerStatsManager::SkillType::Attack;
  engine::Ref<ui::Widget> plusSprite;
  // The training screen it opens; unset: the menu's training of the skill (StatTraining).
  engine::Ref<TrainingAspectLayer> trainingLayer;
  engine::Ref<ui::Label> nameLabel;
  engine::Ref<ui::Label> levelLabel;
  engine::Ref<ui::Sprite> skillSprite;
  engine::Ref<StarsTable> starsTable;
  bool specialSkills = false;
  // The level label shows the value in hundredths.
  bool useNumbersForLevel = false;

  // A button with its labels, bar and stars under parent.
  static engine::Ref<SkillDisplayButton> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);
  // The bars' fill of a progress: never empty (lo for a negative progress), full from 1 on.
  static float Fill(float progress, float lo) {
    return progress < 0.0f ? lo : lo + (1.0f - lo) * std::min(progress, 1.0f);
  }

  // Shows the saved player's value of the skill.
  void Init(PlayerStatsManager::SkillType type);
  // The same from the skills given (none: value 0).
  void Init(PlayerStatsManager::SkillType type, const SkillProvider* skills);
  void InitForSpecialSkill();

  // The lesson's hook first (it removes the highlight and advances the lesson while the lesson is
  // due), then the skill's training screen.
  void OnClick();

  // The seam a module above fills: what a press does for the training lesson (empty: nothing).
  struct LessonHook : SeamCall<void()> {
    using SeamCall::SeamCall;
  };
};
