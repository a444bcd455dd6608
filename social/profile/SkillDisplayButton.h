#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/character/PlayerStatsManager.h"

class TrainingAspectLayer;
namespace ui {
class Widget;
}

// A skill's button on the profile screen: opens that skill's training screen.
//
// A stand-in: it shows no skill value or level yet.
class SkillDisplayButton : public engine::Component {
 public:
  PlayerStatsManager::SkillType skillType = PlayerStatsManager::SkillType::Attack;
  engine::Ref<ui::Widget> plusSprite;
  engine::Ref<TrainingAspectLayer> trainingLayer;  // the training screen it opens

  // The lesson's hook first (it removes the highlight and advances the lesson while the lesson is
  // due), then the skill's training screen.
  void OnClick();

  // Set by a module above: what a press does for the training lesson (none: nothing).
  static void SetLessonHook(std::function<void()> hook) { lessonHook_ = std::move(hook); }

 private:
  static inline std::function<void()> lessonHook_;
};
