#include "matchscene/rules/Tutorial.h"

#include "engine/Transform.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/TutorialPlayer.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/TutorialGameType.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/tutorial/MessageBubble.h"

MatchUI* Tutorial::ui() const { return gameType && gameType->ui() ? gameType->ui().get() : nullptr; }

engine::Ref<TableTennisPlayerBase> Tutorial::PlayerOf(int teamTag) const {
  if (!gameType || !gameType->match) return {};
  return gameType->match->GetPlayer(teamTag);
}

engine::Ref<TableTennisHumanPlayer> Tutorial::FindHumanPlayer() const {
  return PlayerOf(0).As<TableTennisHumanPlayer>();
}

engine::Ref<TutorialPlayer> Tutorial::FindTutorialPlayer() const { return PlayerOf(1).As<TutorialPlayer>(); }

engine::RoutineHandle Tutorial::ShowTutorialNotification(const std::string& text, float time) {
  MatchUI* hub = ui();
  const engine::Ref<TableTennisPlayerBase> coach = PlayerOf(1);
  if (hub == nullptr || !hub->msgBubble || !coach || !gameType) return {};
  engine::Ref<engine::Transform> tracked = coach->transform();
  if (tracked->childCount() > 0) tracked = tracked->GetChild(0);
  return hub->msgBubble->Read(text, tracked, gameType->msgBubbleOffset, nullptr, time);
}

void Tutorial::ShowInstructionBubble(const std::string& title, const std::string& text) {
  MatchUI* hub = ui();
  if (hub == nullptr || !hub->instructionsBubble || !gameType) return;
  hub->instructionsBubble->Show(title, text, engine::Color(1, 1, 1, 1), {}, gameType->instructionBubbleOffset, nullptr,
                                9999.0f);
}

engine::Routine Tutorial::WaitFor(engine::RoutineHandle handle) {
  if (handle.IsRunning()) co_await handle;
}
