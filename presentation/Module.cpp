#include "presentation/Module.h"

#include "core/Seam.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "match/setup/MenuParameters.h"
#include "presentation/camera/CameraBehavioursDB.h"
#include "presentation/camera/CameraSettings.h"
#include "presentation/looks/ArenaCustomizations.h"
#include "presentation/tutorial/TrainingTutorialManager.h"
#include "progression/character/TrainingButton.h"
#include "screens/navigation/NavigationManager.h"
#include "social/profile/SkillDisplayButton.h"

void RegisterPresentationModule() {
  SeamRegistry::OpenLevel("presentation");
  engine::Resources::RegisterAssetType<ArenaCustomizations>("ArenaCustomizations");
  engine::Resources::RegisterAssetType<CameraBehavioursDB>("CameraBehavioursDB");
  engine::Resources::RegisterAssetType<CameraSettings>("CameraSettings");
  // The menu's training lesson: the buttons below it hear whether it is due and advance it.
  Seam<TrainingButton::LessonDueSource>::Emplace([] { return MenuParameters::InitParameters()->showTrainingTutorial; });
  Seam<SkillDisplayButton::LessonHook>::Emplace([] {
    if (!MenuParameters::InitParameters()->showTrainingTutorial) return;
    if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(false, true);
    if (const engine::Ref<TrainingTutorialManager> lesson =
            engine::Object::FindObjectOfType<TrainingTutorialManager>()) {
      lesson->AdvanceTutorial();
    }
  });
}
