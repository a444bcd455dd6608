#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "matchscene/rules/Tutorial.h"

// What the return steps share: the two players, the return prompt (time stops at the player's
// ideal hitting moment, the hand draws the swipe, the instruction bubble says what to do; after
// half a second of real time the swipe is taken and time runs again) and the swipe hand's loop.
class ReturnPromptTutorial : public Tutorial {
 public:
  struct PromptVariant {
    std::string title;
    std::string text;
    bool defence = false;  // the coach may not hit during the prompt; backward swipes are recorded
    bool aiming = false;   // the aiming step: its log lines, and the human may hit after the swipe
  };

  engine::Ref<TutorialPlayer> tutorialPlayer;
  engine::Ref<TableTennisHumanPlayer> humanPlayer;
  int swipePromptCount = 0;
  engine::RoutineHandle currentReturnShot;
  bool hitDefensiveShot = false;  // a prompt's swipe ran back towards the player

  void Init(engine::Ref<TutorialGameType> newGameType) override;
  // Lets the coach hit and aims its shots at position (spin 0) until a step sets another aim.
  void SetServeToAPoint(engine::Vector3 position);
  // Points the hand for the prompt; each finished sweep counts and starts the next.
  void DoShowSwipePrompt();
  void OnSwipeComplete() { DoShowSwipePrompt(); }

 protected:
  // Start and end of the hand's sweep for the ball at b.
  virtual void HandPath(engine::Vector3 b, engine::Vector3& from, engine::Vector3& to) const = 0;
  engine::Routine ReturnPrompt(PromptVariant variant);
  // The hand's sweep away from target: 1.25 m from b, straight back from the target.
  static void AwayFrom(engine::Vector3 b, engine::Vector3 target, engine::Vector3& from, engine::Vector3& to);

 private:
  bool promptSwiped_ = false;
};
