#pragma once

#include <functional>
#include <memory>

#include "core/BehaviourSingleton.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "multiplayer/lobby/MultiplayerRooms.h"

// The one place that changes scenes: it fades the loading overlay in, then loads the named scene,
// leaving in MatchParameters and MenuParameters what the next scene needs.
class ScreenNavigation : public BehaviourSingleton<ScreenNavigation> {
 public:
  static constexpr const char* kMenuScene = "MenuSceneDemo";
  static constexpr const char* kMultiplayerMenuScene = "NewMenuScene";
  static constexpr const char* kServerDetectionScene = "ServerDetectionDemo";
  static constexpr const char* kMatchScene = "TableTennisMatch";

  void LoadMain(MenuParameters::MenuParams::ShowScreen screenToShow);
  void LoadMainMultiplayer(bool multiplayerPush);
  void LoadServerDetectionDemo();
  // The record becomes the match to play when the fade has ended.
  void LoadMatch(std::shared_ptr<MatchParameters::MatchParams> params);
  void LoadTableTennisMatch(std::shared_ptr<MatchParameters::MatchParams> params) { LoadMatch(std::move(params)); }
  void LoadMultiplayerMatch(const MatchParameters::MatchParams::MultiplayerParams& mp,
                            const MultiplayerRooms::RoomInfo* room);
  // Fades the loaded scene's overlay in, then calls onDone (at once without an overlay). A later
  // call during a fade replaces the earlier callback.
  void Load(std::function<void()> onDone);
};
