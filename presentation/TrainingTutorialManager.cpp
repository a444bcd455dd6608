#include "presentation/TrainingTutorialManager.h"

#include "engine/Log.h"

void TrainingTutorialManager::OnEnable() {
  shouldAdvanceTutorial = false;
  StartCoroutine(DoShowTrainingTutorial());
}

engine::Routine TrainingTutorialManager::DoShowTrainingTutorial() {
  engine::Log::Info("DoShowTrainingTutorial");
  co_return;
}
