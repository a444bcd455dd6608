#include "social/profile/SkillDisplayButton.h"

#include "engine/Log.h"
#include "progression/character/SkillTrainingLayer.h"

void SkillDisplayButton::OnClick() {
  if (lessonHook_) lessonHook_();
  if (!trainingLayer) {
    engine::Log::Warning("SkillDisplayButton: no training screen to open");
    return;
  }
  trainingLayer->Show(skillType);
}
