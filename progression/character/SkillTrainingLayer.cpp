#include "progression/character/SkillTrainingLayer.h"

#include "engine/Log.h"
#include "screens/navigation/NavigationManager.h"

bool TrainingAspectLayer::Show(PlayerStatsManager::SkillType type) {
  skillType = type;
  auto navigation = NavigationManager::instance();
  if (!navigation) {
    engine::Log::Error("TrainingAspectLayer.Show: no navigation");
    return false;
  }
  navigation->Push(gameObject(), true);
  return true;
}
