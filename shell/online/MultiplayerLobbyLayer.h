#pragma once

#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "multiplayer/lobby/RankedMatchmaker.h"
#include "screens/navigation/UILayer.h"

class LeaderboardPositionDisplay;
class TriviaController;
class UISpinner;
namespace engine {
class Cutscene;
}
namespace ui {
class Label;
class Sprite;
}  // namespace ui

// The ranked lobby's screen in the menu scene: the player's and the opponent's boards with the
// opponent's flag spinner and both leaderboard places, the room's fee and prize, and the opening
// and versus cut-scenes. Opening it runs the search (RankedMatchmaker); once the opponent's intro
// is accepted the spinner stops on the opponent's flag, the versus cut-scene of a paid or free
// room plays, and when it has ended and the player id is known the online match loads.
//
// Not here yet: the warm-up hit-targets match in the menu's game view, the boards' moves aside
// and the profile picture of the player's own board.
class MultiplayerLobbyLayer : public UILayer {
 public:
  enum class GameType { Server = 0, Client = 1, FindMatch = 2 };

  MultiplayerRoomType roomType = MultiplayerRoomType::PeeWee;
  std::optional<MultiplayerRooms::RoomInfo> info;
  GameType gameType = GameType::FindMatch;
  bool isCutsceneFinished = false;
  bool introAnimFinished = false;
  engine::Ref<RankedMatchmaker> matchmaker;
  engine::Ref<UISpinner> spinner;
  engine::Ref<LeaderboardPositionDisplay> display1, display2;
  engine::Ref<engine::Cutscene> introAnim, potAnim, freePotAnim;
  engine::Ref<ui::Label> text, titleLabel, name, wins, score, level, opponentName, opponentLevel, fee, win, vsLabel;
  engine::Ref<ui::Sprite> myFlag;
  engine::Ref<engine::GameObject> backButton, pot;
  engine::Ref<ui::Label> potLabel;
  // The place for a panel the lobby shows while it searches (empty until one is added).
  engine::Ref<engine::GameObject> questionsPanelSlot;
  // The trivia panel the lobby holds, and whether it is meant to show; nothing opens the panel.
  engine::Ref<TriviaController> trivia;
  bool showTrivia = true;

  // The screen under the root, hidden.
  static engine::Ref<MultiplayerLobbyLayer> Build(const engine::Ref<engine::GameObject>& root);

  // Stores the room and pushes the lobby, activated.
  void FindMatch(const MultiplayerRooms::RoomInfo& room);
  void FindMatch(MultiplayerRoomType type);
  const MultiplayerRooms::RoomInfo* GetRoomInfo() const;
  std::string RoomName() const { return RankedMatchmaker::RoomName(roomType); }
  bool isConnected() const;
  // Leaves the lobby: the connection stops, one screen is popped, the time and quit reported.
  void OnBack();
  // Places the panel in the lobby's slot.
  void SetQuestionsPanel(const engine::Ref<engine::GameObject>& panel);
  const std::string& pid() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void SetUp();
  void OnMatched();
  void StartPotAnim();
  void RequestPid();
  bool open_ = false;
  std::vector<engine::ScopedConnection> cutsceneEnds_;
};
