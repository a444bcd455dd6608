#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "matchscene/rules/Tutorial.h"

// The last step: a dialog of three reminders; confirming it (its Ok, tapped) ends the step. A
// headless run taps it after a few seconds of reading.
class SummaryTutorial : public Tutorial {
 public:
  enum class TutorialStep : int { None = 0, StepSuccess = 1, StepFailed = 2 };

  static constexpr float kAutopilotReadSeconds = 3.0f;

  TutorialStep step = TutorialStep::None;  // nothing sets it
  engine::Ref<TutorialPlayer> tutorialPlayer;
  engine::Ref<TableTennisHumanPlayer> humanPlayer;

  engine::Routine DoRunTutorial() override;
  // Also stops both players from hitting.
  void Init(engine::Ref<TutorialGameType> newGameType) override;
  // Closes the dialog and ends the step.
  void OnDialogComplete(bool success);
};
