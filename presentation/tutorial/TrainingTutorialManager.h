#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "match/setup/MenuParameters.h"
#include "progression/character/PlayerStatsManager.h"

class ProfileLayer;
class SkillDisplayButton;
class TrainingAspectLayer;
class TrainingButton;

// The menu's guided training lesson, run whenever its scene object becomes active: the trainer
// leads the player through the Attack and then the Defence training, highlighting each button to
// press, and finally sends the player to the career screen with the lesson saved as shown. At
// each point it waits for the menu to report progress through AdvanceTutorial.
class TrainingTutorialManager : public engine::Component {
 public:
  struct TutorialPart {
    PlayerStatsManager::SkillType skillType = PlayerStatsManager::SkillType::Attack;
    std::string trainerMessage;
  };

  engine::Ref<ProfileLayer> profileLayer;
  engine::Ref<TrainingAspectLayer> trainingLayer;
  // The career screen pushed at the end (the menu's navigation sets it).
  engine::Ref<engine::GameObject> careerLayer;
  // Set by AdvanceTutorial and by the dialogs; the lesson waits on it at each point.
  bool shouldAdvanceTutorial = false;

  // Lets the lesson go on to its next point.
  void AdvanceTutorial() { shouldAdvanceTutorial = true; }
  // The first skill button of the profile screen for the skill; none without one.
  engine::Ref<SkillDisplayButton> GetButtonForSkill(PlayerStatsManager::SkillType skillType) const;
  // The first training button of the training screen while it is active and shows the skill.
  engine::Ref<TrainingButton> GetTrainingForSkill(PlayerStatsManager::SkillType skillType) const;
  // Ends in the first frame in which an advance is set, clearing it.
  engine::Routine WaitOnAdvanceTutorial();

  void OnEnable() override;
  // A lesson left before its end (the menu closes, or its object is switched off) is no longer
  // due: the flag of the menu parameters it ran under is cleared, so it does not hold back the
  // cloud exchanges for the rest of the run. The next lost match makes it due again.
  void OnDisable() override;

 private:
  engine::Routine DoShowTrainingTutorial();
  engine::Routine Say(std::string text);
  engine::Routine WaitForSkillButton(PlayerStatsManager::SkillType skillType);
  engine::Routine WaitForTraining(PlayerStatsManager::SkillType skillType);
  engine::Routine HighlightTraining(PlayerStatsManager::SkillType skillType);
  engine::Routine HighlightSkillButton(PlayerStatsManager::SkillType skillType);

  std::weak_ptr<MenuParameters::MenuParams> lessonParams_;
};
