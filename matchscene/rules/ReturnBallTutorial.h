#pragma once

#include "matchscene/rules/ReturnPromptTutorial.h"

// The first step: the coach serves and the player returns with topspin towards the coach's half.
class ReturnBallTutorial : public ReturnPromptTutorial {
 public:
  enum class TutorialStep : int { None = 0, ReturnShotStep = 1, StepSuccess = 2, StepFailed = 3 };

  static constexpr engine::Vector3 kServeAim{-0.42f, 0.795f, -0.9f};

  TutorialStep step = TutorialStep::None;

  engine::Routine DoRunTutorial() override;
  void Init(engine::Ref<TutorialGameType> newGameType) override { ReturnPromptTutorial::Init(newGameType); }
  // A point won by the player, or lost from the third hit on, is a success.
  void AwardPointTo(TableTennisPlayerBase& player, bool isTimeOut) override;
  void ShouldRepeatServe(TableTennisPlayerBase& /*player*/) override { step = TutorialStep::StepFailed; }
  void StartServe(TableTennisPlayerBase& player);
  engine::Routine ShowReturnShot();

 protected:
  void HandPath(engine::Vector3 b, engine::Vector3& from, engine::Vector3& to) const override;

 private:
  void ServeWithNewPrompt();
};
