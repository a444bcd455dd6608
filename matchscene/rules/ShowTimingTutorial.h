#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "matchscene/rules/Tutorial.h"

// Free rallies in which each of the player's shots is rated for its timing; the step passes on
// enough well-timed shots or enough shots in all, once the point in play has ended.
class ShowTimingTutorial : public Tutorial {
 public:
  enum class TutorialStep : int { None = 0, TimingLearnStep = 1, StepSuccess = 2, StepFailed = 3 };

  static constexpr int numGoodShotsToPass = 7;
  static constexpr int numAllShotsToPass = 20;

  TutorialStep step = TutorialStep::None;
  engine::Ref<TutorialPlayer> tutorialPlayer;
  engine::Ref<TableTennisHumanPlayer> humanPlayer;
  int goodShots = 0;  // 2 per great, 1 per good shot
  int allShots = 0;   // the player's rated shots
  float minForGreat = 0;
  float minForGood = 0;

  engine::Routine DoRunTutorial() override;
  // Also lets both players hit and reads the thresholds from the shot database's timing bands.
  void Init(engine::Ref<TutorialGameType> newGameType) override;
  // Rates the player's shot.
  void OnPlayerHitBall(TableTennisPlayerBase& player) override;
  void AwardPointTo(TableTennisPlayerBase& player, bool isTimeOut) override;
  void ShouldRepeatServe(TableTennisPlayerBase& /*player*/) override { step = TutorialStep::StepFailed; }
  void StartServe(TableTennisPlayerBase& player);
  void ShowTimingHighlight(const std::string& text, engine::Color colour, float time);

  // The words and colour of a shot of quality q and timing message; adds to goodShots.
  struct Rating {
    const char* text;
    engine::Color colour;
    int points;
  };
  Rating Rate(float quality, const std::string& timingMessage) const;
};
