#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "matchscene/rules/Tutorial.h"

// The serve in two swipes: one throws the ball up, the second (with time stopped) hits it.
class ShowServeTutorial : public Tutorial {
 public:
  enum class TutorialStep : int { None = 0, ServeStep = 1, StepSuccess = 2, StepFailed = 3 };

  TutorialStep step = TutorialStep::None;
  engine::Ref<TutorialPlayer> tutorialPlayer;
  engine::Ref<TableTennisHumanPlayer> humanPlayer;
  int swipePromptCount = 0;      // finished sweeps of the hit prompt; picks the end line's point
  engine::Vector3 serveBallPos;  // where the ball was at the throw prompt; nothing reads it
  float timeToHit = 0;           // game time since the throw
  engine::RoutineHandle currentServeShot;
  int hitsInPoint = 0;
  int maxHits = 6;

  engine::Routine DoRunTutorial() override;
  void Init(engine::Ref<TutorialGameType> newGameType) override;
  // After maxHits hits in a point the coach stops reaching the ball.
  void OnPlayerHitBall(TableTennisPlayerBase& player) override;
  // Won by the player, or lost from the second hit on (the coach returned the serve): success.
  void AwardPointTo(TableTennisPlayerBase& player, bool isTimeOut) override;
  void ShouldRepeatServe(TableTennisPlayerBase& /*player*/) override { step = TutorialStep::StepFailed; }
  void StartServe(TableTennisPlayerBase& player);
  engine::Routine ServeTutorial();
  void DoShowSwipePrompt();
  void OnSwipeComplete() { DoShowSwipePrompt(); }

 private:
  void RestartServe();
  bool serveSwiped_ = false;
};
