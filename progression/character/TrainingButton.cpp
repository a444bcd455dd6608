#include "progression/character/TrainingButton.h"

#include "engine/Log.h"
#include "screens/navigation/NavigationManager.h"

void TrainingButton::OnClick() {
  if (lessonDue_ && lessonDue_()) {
    if (const engine::Ref<NavigationManager> navigation = NavigationManager::instance()) navigation->Pop(false, true);
  }
  engine::Log::Info("Training " + training.name + " chosen");
}
