#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "match/table/HitObjectTag.h"

class TableTennisHumanPlayer;
class TableTennisPlayerBase;
class TrainingDisplay;
class TutorialGameType;
class TutorialPlayer;

// One step of the tutorial match: a scene component, inactive until the game type's chain starts
// it. The game type forwards hits, contacts, points and lets to the running step; the step talks
// through the coach bubble, the instruction bubble and the swipe hand, serves the ball itself and
// calls TutorialGameType::AdvanceTutorial once its exercise is done.
class Tutorial : public engine::Component {
 public:
  enum class TutorialType : int {
    ReturnBallFirst = 0,
    ReturnBallMultiple = 1,
    ShowTiming = 2,
    DefenseShotReturn = 3,
    DefenseAndAttackAimShots = 4,
    ShowServe = 5,
  };

  TutorialType type = TutorialType::ReturnBallFirst;  // a label; nothing reads it
  bool skipInitMessage = false;                       // nothing reads it
  engine::Ref<TutorialGameType> gameType;

  // The step's main routine.
  virtual engine::Routine DoRunTutorial() = 0;
  virtual void Init(engine::Ref<TutorialGameType> newGameType) { gameType = newGameType; }
  virtual void OnPlayerHitBall(TableTennisPlayerBase& /*player*/) {}
  virtual void AwardPointTo(TableTennisPlayerBase& /*player*/, bool /*isTimeOut*/) {}
  virtual void ShouldRepeatServe(TableTennisPlayerBase& /*player*/) {}
  virtual void OnBallHitObject(const engine::Vector3& /*pos*/, const engine::Vector3& /*vel*/,
                               HitObjectTag /*hitObjectTag*/) {}

  // The coach says text in its bubble, hidden time seconds after it has scaled in; the routine
  // ends when the bubble hides (an empty handle without a bubble or a coach).
  engine::RoutineHandle ShowTutorialNotification(const std::string& text, float time);
  // The instruction bubble with a title, in white, at the game type's instruction point; it
  // stays until a step hides it.
  void ShowInstructionBubble(const std::string& title, const std::string& text);
  engine::RoutineHandle RunTutorial() { return StartCoroutine(DoRunTutorial()); }

 protected:
  // The trainings' side of the in-match display; null without one.
  TrainingDisplay* display() const;
  // The player of team tag 0 when it is the human player, of tag 1 when it is the coach.
  engine::Ref<TableTennisHumanPlayer> FindHumanPlayer() const;
  engine::Ref<TutorialPlayer> FindTutorialPlayer() const;
  // The player of a team tag, whatever its kind.
  engine::Ref<TableTennisPlayerBase> PlayerOf(int teamTag) const;
  // Waits until a bubble's routine has ended (at once for an empty handle).
  static engine::Routine WaitFor(engine::RoutineHandle handle);
};
