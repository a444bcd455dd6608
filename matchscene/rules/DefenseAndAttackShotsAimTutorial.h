#pragma once

#include <vector>

#include "match/table/HighlightDefinition.h"
#include "matchscene/rules/ReturnPromptTutorial.h"

// Aiming: the player returns onto a sequence of yellow target areas on the coach's half; a
// player who keeps missing a short area gets a backspin lesson.
class DefenseAndAttackShotsAimTutorial : public ReturnPromptTutorial {
 public:
  enum class TutorialStep : int { None = 0, AccuracyLearnStep = 1, StepSuccess = 2, StepFailed = 3 };

  static constexpr engine::Vector3 kBackspinAim{0.0f, 0.795f, -0.9f};

  TutorialStep step = TutorialStep::None;
  int markerSetupIndex = 0;
  std::vector<HighlightDefinition> markerSetups;  // scene data
  int numShotsReturned = 0;                       // hits by either player since this step's last serve
  int missedTargets = 0;                          // the player's hits since the last target hit
  int maxMissedTargets = 2;

  engine::Routine DoRunTutorial() override;
  // Also lets both players hit.
  void Init(engine::Ref<TutorialGameType> newGameType) override;
  void OnPlayerHitBall(TableTennisPlayerBase& player) override;
  // Judges the first and second table contact of the player's shot against the area in play.
  void OnBallHitObject(const engine::Vector3& pos, const engine::Vector3& vel, HitObjectTag hitObjectTag) override;
  void AwardPointTo(TableTennisPlayerBase& /*player*/, bool /*isTimeOut*/) override { step = TutorialStep::StepFailed; }
  void ShouldRepeatServe(TableTennisPlayerBase& player) override;
  // The coach always hits and hits now, then serves.
  void StartServe(TableTennisPlayerBase& player);
  engine::Routine ShowDefensiveReturnShot();
  // Due when the player has missed maxMissedTargets times and the area in play ends short.
  bool ShouldShowBackSpinTutorial() const;
  engine::Routine DoChangeHitMarker();

 protected:
  void HandPath(engine::Vector3 b, engine::Vector3& from, engine::Vector3& to) const override;

 private:
  void ShowAreaInPlay();
  void AimAutopilotAtArea();
  void ServeFromCoach();
};
