#pragma once

#include "matchscene/rules/ReturnPromptTutorial.h"

// The backspin return: the player is to swipe back towards itself; a forward swipe misses.
class DefenseShotReturnTutorial : public ReturnPromptTutorial {
 public:
  enum class TutorialStep : int { None = 0, ReturnDefensiveShotStep = 1, StepSuccess = 2, StepFailed = 3 };

  static constexpr engine::Vector3 kServeAim{0.42f, 0.795f, -0.9f};

  TutorialStep step = TutorialStep::None;

  engine::Routine DoRunTutorial() override;
  void Init(engine::Ref<TutorialGameType> newGameType) override { ReturnPromptTutorial::Init(newGameType); }
  // A success once a backward swipe was made and the point is the player's or passed 2 hits.
  void AwardPointTo(TableTennisPlayerBase& player, bool isTimeOut) override;
  void ShouldRepeatServe(TableTennisPlayerBase& player) override;
  void StartServe(TableTennisPlayerBase& player);
  engine::Routine ShowDefensiveReturnShot();

 protected:
  void HandPath(engine::Vector3 b, engine::Vector3& from, engine::Vector3& to) const override;

 private:
  void ServeWithNewPrompt();
};
