#include "presentation/Module.h"

#include "core/navigation/NavigationManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "match/MenuParameters.h"
#include "presentation/ArenaCustomizations.h"
#include "presentation/CameraBehavioursDB.h"
#include "presentation/CameraSettings.h"
#include "presentation/TrainingTutorialManager.h"
#include "progression/TrainingButton.h"
#include "social/SkillDisplayButton.h"

void RegisterPresentationModule() {
  engine::Resources::RegisterAssetType<ArenaCustomizations>("ArenaCustomizations");
  engine::Resources::RegisterAssetType<CameraBehavioursDB>("CameraBehavioursDB");
  engine::Resources::RegisterAssetType<CameraSettings>("CameraSettings");
  // The menu's training lesson: the buttons below it hear whether it is due and advance it.
  TrainingButton::SetLessonDueSource([] { return MenuParameters::InitParameters()->showTrainingTutorial; });
  SkillDisplayButton::SetLessonHook([] {
    if (!MenuParameters::InitParameters()->showTrainingTutorial) return;
    if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(false, true);
    if (const engine::Ref<TrainingTutorialManager> lesson = engine::Object::FindObjectOfType<TrainingTutorialManager>()) {
      lesson->AdvanceTutorial();
    }
  });
}
