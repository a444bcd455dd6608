/*
 * Gives the tutorial's steps their shared helpers, which reach the players and the display through
 * the step's gameType. Until Init sets it they give back null or an empty reference, so a step has
 * to cope with having no coach, no player and no bubble.
 */
#include "matchscene/rules/Tutorial.h"

#include "engine/Transform.h"
#include "match/controller/TrainingDisplay.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/TutorialPlayer.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/TutorialGameType.h"

TrainingDisplay* Tutorial::display() const { return gameType ? gameType->trainingDisplay() : nullptr; }

engine::Ref<TableTennisPlayerBase> Tutorial::PlayerOf(int teamTag) const {
  if (!gameType || !gameType->match) return {};
  return gameType->match->GetPlayer(teamTag);
}

engine::Ref<TableTennisHumanPlayer> Tutorial::FindHumanPlayer() const {
  return PlayerOf(0).As<TableTennisHumanPlayer>();
}

engine::Ref<TutorialPlayer> Tutorial::FindTutorialPlayer() const { return PlayerOf(1).As<TutorialPlayer>(); }

engine::RoutineHandle Tutorial::ShowTutorialNotification(const std::string& text, float time) {
  TrainingDisplay* shown = display();
  const engine::Ref<TableTennisPlayerBase> coach = PlayerOf(1);
  if (shown == nullptr || !shown->hasCoachBubble() || !coach || !gameType) return {};
  engine::Ref<engine::Transform> tracked = coach->transform();
  // The bubble follows the coach's first child where there is one, and the coach's own transform
  // otherwise.
  if (tracked->childCount() > 0) tracked = tracked->GetChild(0);
  return shown->ReadCoachBubble(text, tracked, gameType->msgBubbleOffset, time);
}

void Tutorial::ShowInstructionBubble(const std::string& title, const std::string& text) {
  TrainingDisplay* shown = display();
  if (shown == nullptr || !gameType) return;
  shown->ShowInstruction(title, text, gameType->instructionBubbleOffset);
}

engine::Routine Tutorial::WaitFor(engine::RoutineHandle handle) {
  // A handle that is empty or already finished is not awaited, so callers can pass on a
  // notification's result unchecked.
  if (handle.IsRunning()) co_await handle;
}
