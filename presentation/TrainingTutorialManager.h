#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

// The menu's guided training lesson; it starts whenever its scene object becomes active.
class TrainingTutorialManager : public engine::Component {
 public:
  // Set by AdvanceTutorial; the lesson waits on it at each point.
  bool shouldAdvanceTutorial = false;

  // Lets the lesson go on to its next point.
  void AdvanceTutorial() { shouldAdvanceTutorial = true; }

  void OnEnable() override;

 private:
  engine::Routine DoShowTrainingTutorial();
};
